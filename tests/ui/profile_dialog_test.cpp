// The profile dialog: stations typed in its table give the section a club file holds, a
// section read from a file comes back unchanged, mistakes are named in the dialog, the side
// view draws the pieces where they lie in their strain's colour, and New profile section
// appends the section to a club file and opens it.
#include "club/club_file.h"
#include "club/profile_sections.h"
#include "core/number_text.h"
#include "ui/application.h"
#include "ui/club_append.h"
#include "ui/club_window.h"
#include "ui/main_shell.h"
#include "ui/profile_dialog.h"
#include "ui/profile_view.h"
#include "ui/settings.h"
#include "ui_tests.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// Types stations into the profile dialog and checks what comes out: the section as text and as
// data, the message that goes with OK being on or off, and the picture the side view paints. The
// dialog follows its table as it changes, so the tests read the message and the picture straight
// after fill(), without pressing anything. The later tests go through the main shell instead, with
// lambdas in place of the editor and the file chooser, and then read the club file in a temporary
// folder. Numbers are typed with a decimal comma, while the expected JSON has the point.
const QLocale Comma(QLocale::German, QLocale::Germany);
const QString CurvedExample = QStringLiteral(CLUBDECO_SOURCE_DIR "/examples/curved-club.json");
const QString Example = QStringLiteral(CLUBDECO_SOURCE_DIR "/examples/club.json");

// Stations written one a string: "d 3,1 s 2" is a diameter of 3,1 placed 2 along the surface,
// "c 9 z 4" a circumference placed 4 along the axis; the first has no place.
void fill(TProfileDialog& dialog, const QStringList& stations) {
    // Emptying first lets one dialog be filled several times, and makes row below the index of the
    // row that addStation() has just added. removeStation() works on the current row, so a cell
    // has to be made current each time.
    while (dialog.stations().rowCount() > 0) {
        dialog.stations().setCurrentCell(0, 0);
        dialog.removeStation();
    }
    for (int row = 0; row < stations.size(); ++row) {
        dialog.addStation();
        // Parts may be missing: value() gives an empty string beyond the end, so "d" is a station
        // without a size and "d 4 s" one whose place is empty. Letters other than c and z mean
        // diameter and distance.
        const QStringList parts = stations[row].split(' ');
        const auto size = parts.value(0) == "c" ? TProfileDialog::TSizeKind::Circumference
                                                : TProfileDialog::TSizeKind::Diameter;
        const auto place = parts.value(2) == "z" ? TProfileDialog::TPlaceKind::Z
                                                 : TProfileDialog::TPlaceKind::Distance;
        dialog.setStation(row, size, parts.value(1), place, parts.value(3));
    }
}

// A half ball of radius 3 cm from its tip, placed along the axis every 0,5 cm.
QStringList halfBall() {
    QStringList out{"d 0"};
    for (int k = 1; k <= 6; ++k) {
        // From r² = 9 - (3 - z)², with z measured from the tip: z 0.5 gives r 1.6583 and the
        // station "d 3.3166 z 0.5", z 3 the full diameter of 6. QString::number writes a point
        // whatever the locale, and the dialog takes that beside the comma.
        const double z = 0.5 * k, r = std::sqrt(9 - (3 - z) * (3 - z));
        out << QString("d %1 z %2").arg(QString::number(2 * r, 'f', 4), QString::number(z));
    }
    return out;
}

QImage paintedView(const TProfileView& view, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    view.paint(painter, size);
    return image;
}

// The hue (degrees) of the pixel, -1 for a grey one.
int hueAt(const QImage& image, QPointF at) {
    return image.pixelColor(at.toPoint()).hsvHue();
}

} // namespace

void TestProfileDialog::init() {
    failures_.clear();
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setLocaleSource([] { return Comma; });
}

void TestProfileDialog::cleanup() {
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

void TestProfileDialog::tableGivesTheSection_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("strain");
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<QString>("json");
    // The method column is the index in the dialog's combo box: 0 bands, 1 gores, 2 auto, as the
    // expected JSON shows. The first station has no place because measuring starts there.
    QTest::newRow("diameters along the surface, the window's comma")
        << "body" << 3 << 0 << "0,01" << QStringList{"d 2,6", "d 3,1 s 2", "d 4 s 2"}
        << R"({"name": "body", "copies": 3, "method": "bands", "strain": 0.01,
 "profile": [{"diameter": 2.6}, {"diameter": 3.1, "distance": 2}, {"diameter": 4, "distance": 2}]})";
    // An empty strain leaves the member out altogether; it is not written as zero, so the default
    // of the club reader applies.
    QTest::newRow("a point under a comma, circumferences along the axis, no strain")
        << "knob" << 1 << 1 << "" << QStringList{"c 9.5", "c 12,25 z 1.5", "c 13 z 3,0"}
        << R"({"name": "knob", "copies": 1, "method": "gores",
 "profile": [{"circumference": 9.5}, {"circumference": 12.25, "z": 1.5}, {"circumference": 13, "z": 3.0}]})";
    // JSON allows no plus sign, no leading zeros and no bare separator, so +4 becomes 4, 005,50
    // becomes 5.50, "3," becomes 3 and ,05 becomes 0.05. The last zero of 5.50 stays, because the
    // digits are kept as typed and not only their value. Blanks round the name go, and its quotes
    // are escaped.
    QTest::newRow("entries in shapes a JSON number does not take")
        << "  belly \"2\" " << 1 << 2 << " ,05 "
        << QStringList{"d +4", "d 005,50 s 3,", "d 7 s 3E0"}
        << R"({"name": "belly \"2\"", "copies": 1, "method": "auto", "strain": 0.05,
 "profile": [{"diameter": 4}, {"diameter": 5.50, "distance": 3}, {"diameter": 7, "distance": 3e0}]})";
}

void TestProfileDialog::tableGivesTheSection() {
    QFETCH(QString, name);
    QFETCH(int, copies);
    QFETCH(int, method);
    QFETCH(QString, strain);
    QFETCH(QStringList, stations);
    QFETCH(QString, json);
    QCOMPARE(DecimalSeparator(), std::string(","));
    TProfileDialog dialog;
    dialog.name().setText(name);
    dialog.copies().setValue(copies);
    dialog.method().setCurrentIndex(method);
    dialog.strain().setText(strain);
    fill(dialog, stations);
    QCOMPARE(dialog.message().text(), QString());
    QVERIFY(dialog.okButton().isEnabled());
    QCOMPARE(dialog.sectionText(), json);
    // What a club file holding that text reads is what the dialog reads.
    const club::TClub club =
        club::ParseClub("{\"name\": \"c\", \"sections\": [" + json.toStdString() + "]}", "c.json");
    const club::TClubSection section = dialog.section();
    QCOMPARE(section.name, club.sections[0].name);
    QCOMPARE(section.profile->stations.size(), club.sections[0].profile->stations.size());
    QCOMPARE(section.profile->strain, club.sections[0].profile->strain);
}

void TestProfileDialog::sectionComesBackUnchanged_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QFile example(CurvedExample);
    QVERIFY(example.open(QIODevice::ReadOnly));
    QTest::newRow("the curved example's body") << example.readAll() << "body";
    // Numbers whose text would change on a round trip through a double: -0, 1e1, 1.50 and 15.7080
    // must come back with those digits. The stations also mix both kinds of size and both kinds of
    // place.
    QTest::newRow("circumferences, z, exponents, -0 and the default strain")
        << QByteArray(R"({"name": "c", "sections": [{"name": "knob", "method": "auto",
            "profile": [{"diameter": -0}, {"circumference": 1e1, "z": 1.50},
                        {"circumference": 15.7080, "distance": 2}, {"diameter": 5, "z": 4.25E0}]}]})")
        << "knob";
    QTest::newRow("gores, a strain with many digits")
        << QByteArray(R"({"name": "c", "sections": [{"name": "ball", "copies": 12,
            "method": "gores", "strain": 0.0123456789,
            "profile": [{"diameter": 0}, {"diameter": 6, "z": 3}]}]})")
        << "ball";
}

void TestProfileDialog::sectionComesBackUnchanged() {
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    const club::TClub club = club::ParseClub(text.toStdString(), "c.json");
    const auto found = std::find_if(club.sections.begin(), club.sections.end(),
                                    [&](const auto& s) { return s.name == section.toStdString(); });
    QVERIFY(found != club.sections.end());
    const club::TClubProfile& before = *found->profile;
    TProfileDialog dialog(*found);
    QCOMPARE(dialog.stations().rowCount(), int(before.stations.size()));
    const club::TClubSection after = dialog.section();
    QCOMPARE(after.name, found->name);
    QCOMPARE(after.copies, found->copies);
    QCOMPARE(after.profile->method, before.method);
    QCOMPARE(after.profile->strain, before.strain);
    QCOMPARE(after.profile->stations.size(), before.stations.size());
    // Compares the stored texts and not the values: 1.50 turned into 1.5 would be equal as a
    // number, yet the file would have changed. A distance or z that was empty must stay empty too,
    // which shows that the kind of place was kept.
    for (std::size_t i = 0; i < before.stations.size(); ++i) {
        const club::TProfileStationText& a = after.profile->stations[i];
        const club::TProfileStationText& b = before.stations[i];
        QCOMPARE(a.kind, b.kind);
        // The numbers as written; only an exponent's letter may come back in lower case.
        QCOMPARE(QString::fromStdString(a.sizeText).toLower(),
                 QString::fromStdString(b.sizeText).toLower());
        QCOMPARE(QString::fromStdString(a.distanceText).toLower(),
                 QString::fromStdString(b.distanceText).toLower());
        QCOMPARE(QString::fromStdString(a.zText).toLower(),
                 QString::fromStdString(b.zText).toLower());
    }
}

// The start of a message tells its source in these rows: "Station 2, diameter" with a capital
// names a cell whose text could not be read as a number, "station 2:" a size or place that is
// missing or breaks a rule of the profile. A row gives only part of the message, since the test
// looks for it with contains().
void TestProfileDialog::badStationsAreNamed_data() {
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number")
        << QStringList{"d 3", "d 4x s 2"}
        << "Station 2, diameter: '4x' is not a valid floating point value";
    QTest::newRow("not a number in a place")
        << QStringList{"d 3", "d 4 s 2", "c 14 z 1..5"}
        << "Station 3, z: '1..5' is not a valid floating point value";
    QTest::newRow("nan") << QStringList{"d nan", "d 4 s 2"} << "Station 1, diameter: 'nan'";
    QTest::newRow("negative") << QStringList{"d 3", "d 4 s -1"}
                              << "station 2: distance -1 must not be negative";
    // Beyond the largest double, about 1.8e308, so there is no finite value to store.
    QTest::newRow("out of range") << QStringList{"d 3", "d 1e400 s 2"}
                                  << "Station 2, diameter: 1e400 is out of range";
    QTest::newRow("no place") << QStringList{"d 3", "d 4 s"}
                              << "station 2: distance (along the "
                                 "surface from station 1) or z";
    QTest::newRow("no size") << QStringList{"d", "d 4 s 2"}
                             << "station 1: diameter (or circumference) is missing";
    QTest::newRow("one station") << QStringList{"d 3"} << "a profile needs at least two stations";
    QTest::newRow("no station") << QStringList{} << "a profile needs at least two stations";
    // Diameters 3 and 9 are radii 1.5 and 4.5. Even a surface running straight outwards needs 3 cm
    // for that change, and only 1 is given.
    QTest::newRow("nearer than its change of radius")
        << QStringList{"d 3", "d 9 s 1"}
        << "station 2 is 1 cm from station 1 along the surface, but its radius changes by 3 cm";
    QTest::newRow("back along the axis") << QStringList{"d 3", "d 4 z 2", "d 5 z 1"}
                                         << "station 3 is at 1 cm along the axis, before station 2";
    // A new dialog starts with bands. At the tip the radius grows from 0 to 1.66 cm within 0.5 cm
    // of the axis, too steep for them; goresAreShadedInTheirStrainColour gets the same stations
    // accepted with gores.
    QTest::newRow("a tip in bands") << halfBall() << "too sharply for bands";
}

void TestProfileDialog::badStationsAreNamed() {
    QFETCH(QStringList, stations);
    QFETCH(QString, message);
    TProfileDialog dialog;
    fill(dialog, stations);
    QVERIFY2(dialog.message().text().contains(message), qPrintable(dialog.message().text()));
    QVERIFY(!dialog.okButton().isEnabled());
    // Shown so that isVisible() can tell whether accept() closed it. accept() is called directly,
    // past the disabled button, because the dialog itself has to refuse. Rejected is also the
    // result a dialog starts with.
    dialog.show();
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Mended, the same dialog takes it.
    fill(dialog, {"d 3", "d 4 s 2"});
    QCOMPARE(dialog.message().text(), QString());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestProfileDialog::anyTextInACellIsReadOrNamed() {
    // Whatever is typed, the dialog either reads it or names the cell; it never crashes and
    // never takes what it refused.
    const QStringList texts = {"",
                               " ",
                               "-",
                               "+",
                               ",",
                               ".",
                               ",,",
                               "1e",
                               "e5",
                               "1e+",
                               "-0",
                               "0x10",
                               "1,2,3",
                               "1 000",
                               "１",
                               "∞",
                               "inf",
                               "nan",
                               "1e-400",
                               QString(400, '9'),
                               "0," + QString(400, '0') + "1",
                               "4\n",
                               "\t4",
                               QString::fromUtf8("4\xc2\xa0"),
                               "4cm",
                               "4 cm",
                               "½"};
    TProfileDialog dialog;
    for (const QString& text : texts) {
        for (int column : {int(TProfileDialog::SizeColumn), int(TProfileDialog::PlaceColumn)}) {
            // Filled again for each text and column, so that station 2 is the only odd one and
            // nothing from the round before is left over.
            fill(dialog, {"d 3", "d 4 s 2", "d 5 s 2"});
            dialog.stations().item(1, column)->setText(text);
            const QString message = dialog.message().text();
            bool read = true;
            // section() throws a TFailure for a table it cannot read. That decides here whether
            // the text counts as read or refused, and which of the checks below apply.
            try {
                QCOMPARE(dialog.section().profile->stations.size(), std::size_t(3));
            } catch (const TFailure&) {
                read = false;
            }
            // The picture is optional, and its cutFailure is empty when the pieces could be made,
            // so OK must be on exactly when there is a picture without such a failure.
            if (read) {
                // A number read may still give a profile that cannot be cut ("1e" is 1).
                QCOMPARE(dialog.okButton().isEnabled(),
                         dialog.view().picture() && dialog.view().picture()->cutFailure.empty());
                continue;
            }
            QVERIFY2(message.contains("Station 2") || message.contains("station 2"),
                     qPrintable(text + ": " + message));
            QVERIFY(!dialog.okButton().isEnabled());
        }
    }
}

void TestProfileDialog::stationsAreAddedInsertedAndRemoved() {
    TProfileDialog dialog;
    fill(dialog, {"d 3", "d 5 s 2", "d 6 s 2"});
    QTableWidget& table = dialog.stations();
    // Inserted before the second: a new station with an empty size; then typed.
    table.setCurrentCell(1, TProfileDialog::SizeColumn);
    dialog.insertStation();
    QCOMPARE(table.rowCount(), 4);
    QVERIFY(dialog.message().text().contains("station 2: diameter (or circumference) is missing"));
    dialog.setStation(1, TProfileDialog::TSizeKind::Diameter, "4",
                      TProfileDialog::TPlaceKind::Distance, "1");
    QCOMPARE(dialog.message().text(), QString());
    QVERIFY(dialog.sectionText().contains(
        R"([{"diameter": 3}, {"diameter": 4, "distance": 1}, {"diameter": 5, "distance": 2},)"));
    // Removing the first makes the second the start: its place is not used, nor editable.
    table.setCurrentCell(0, TProfileDialog::SizeColumn);
    dialog.removeStation();
    // The 1 given as the place of the station with diameter 4 is left out now that it comes first,
    // while the next station keeps its 2.
    QVERIFY(dialog.sectionText().contains(R"([{"diameter": 4}, {"diameter": 5, "distance": 2},)"));
    QVERIFY(!(table.item(0, TProfileDialog::PlaceColumn)->flags() & Qt::ItemIsEditable));
    QVERIFY(!table.cellWidget(0, TProfileDialog::PlaceKindColumn)->isEnabled());
    QVERIFY(table.item(1, TProfileDialog::PlaceColumn)->flags() & Qt::ItemIsEditable);
    // A station added last is measured as the one before it.
    dialog.setStation(2, TProfileDialog::TSizeKind::Circumference, "20",
                      TProfileDialog::TPlaceKind::Z, "6");
    dialog.addStation();
    // Only the two texts are set here. The kinds, circumference and z, have to come from the row
    // above through addStation(), as the text checked next shows.
    table.item(3, TProfileDialog::SizeColumn)->setText("22");
    table.item(3, TProfileDialog::PlaceColumn)->setText("8");
    QVERIFY2(dialog.sectionText().endsWith(R"({"circumference": 22, "z": 8}]})"),
             qPrintable(dialog.sectionText()));
    // Removing every station leaves a message, never a crash.
    while (table.rowCount() > 0) {
        table.setCurrentCell(0, 0);
        dialog.removeStation();
    }
    // One call more than there were rows: with no station left it must do nothing.
    dialog.removeStation();
    QVERIFY(dialog.message().text().contains("at least two stations"));
}

void TestProfileDialog::theExampleBodyIsDrawnInItsBands() {
    const club::TClub club = club::ReadClubFile(CurvedExample.toStdString());
    const club::TClubSection& body = club.sections[1];
    TProfileDialog dialog(body);
    QCOMPARE(dialog.message().text(), QString());
    const auto& picture = dialog.view().picture();
    QVERIFY(picture);
    // The club code cuts the same body by itself here. Matching number and names show that the
    // dialog draws the very pieces the club will be made of.
    const club::TClub expanded = club::ExpandProfiles(club);
    QCOMPARE(picture->pieces.size(), expanded.sections.size() - 1); // the handle stays one
    QCOMPARE(picture->stations.size(), body.profile->stations.size());
    for (std::size_t i = 0; i < picture->pieces.size(); ++i) {
        const club::TProfilePiece& piece = picture->pieces[i];
        QCOMPARE(piece.name, expanded.sections[i + 1].name);
        QVERIFY(piece.maxStrain <= 0.02);
        QVERIFY(piece.from.z < piece.to.z);
        // The bands meet: one starts where the one before it ends.
        if (i > 0) {
            QCOMPARE(piece.fromS, picture->pieces[i - 1].toS);
        }
    }
    QCOMPARE(picture->pieces.front().from.z, 0.0);
    QVERIFY(std::fabs(picture->pieces.back().to.z - picture->lengthZ) < 1e-9);
    // Equal scale across and along: the widest station, 8.9 cm, spans 89 mm of pixels.
    const QSize size(600, 300);
    const TSideMapping m = TProfileView::MappingFor(*picture, size);
    // map() takes millimetres, so a diameter of 89 reaches 44.5 to either side of the axis. Pixel
    // y grows downwards: the upper edge has the smaller y, which makes the difference negative.
    QCOMPARE(m.map(0, 44.5).y() - m.map(0, -44.5).y(), -89 * m.scale);
    QVERIFY(m.map(picture->lengthZ, 0).x() <= size.width());
    QVERIFY(m.map(0, picture->largestR).y() >= 0);
}

void TestProfileDialog::straightProfileDrawsOneBand() {
    TProfileDialog dialog;
    // A plain cone, from radius 1.5 to 2.5 cm over 10 cm. It unrolls flat without stretching, so
    // one band is enough and its strain is zero but for rounding.
    fill(dialog, {"d 3", "d 5 s 10"});
    TProfileView& view = dialog.view();
    QVERIFY(view.picture());
    const club::TProfilePicture& picture = *view.picture();
    QCOMPARE(picture.pieces.size(), std::size_t(1));
    const club::TProfilePiece& band = picture.pieces[0];
    QCOMPARE(band.name, std::string("body band 1 of 1"));
    QVERIFY(band.maxStrain < 1e-9);
    view.resize(600, 300);
    const QImage image = paintedView(view, view.size());
    const TSideMapping m = view.mapping();
    // Inside the band half-way along: its colour, no strain's green; above the part, white.
    const double z = band.to.z / 2, r = (band.from.r + band.to.r) / 2;
    // r is the mean of the end radii, which on a straight side is the radius half-way along.
    // Sampling at r / 2 above and below the axis stays clear of the outline and shows that both
    // halves are filled.
    QCOMPARE(hueAt(image, m.map(z, r / 2)), StrainColor(0, 0.02).hsvHue());
    QCOMPARE(hueAt(image, m.map(z, -r / 2)), StrainColor(0, 0.02).hsvHue());
    QCOMPARE(image.pixelColor(m.map(z, r + 5).toPoint()), QColor(Qt::white));
    // Hovering there names it, with its strain.
    const club::TProfilePiece* hovered = view.pieceAt(m.map(z, r / 2));
    // The address has to match, not just the contents: pieceAt() hands out a pointer into the
    // view's own picture, so the table must not be changed while it is in use.
    QVERIFY(hovered == &band);
    QVERIFY(view.pieceAt(m.map(z, r + 30)) == nullptr);
    QCOMPARE(TProfileView::Describe(band, picture.allowedStrain),
             QString("body band 1 of 1: 0–10 cm along the surface, strain 0 % (allowed 2 %)"));
    // The mouse resting there shows it as the tooltip; off the part, none.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing the dialog lays it out and may give the view another size. The size is therefore set
    // again and the point mapped afresh, not taken from above.
    view.resize(600, 300);
    const QPoint inside = view.mapping().map(z, r / 2).toPoint();
    // Sends the event that Qt sends once the mouse has rested, with the position in the view and
    // on the screen, so the test needs neither a real mouse nor the delay.
    QHelpEvent over(QEvent::ToolTip, inside, view.mapToGlobal(inside));
    QApplication::sendEvent(&view, &over);
    QCOMPARE(QToolTip::text(), TProfileView::Describe(band, picture.allowedStrain));
    const QPoint outside = view.mapping().map(z, r + 30).toPoint();
    QHelpEvent off(QEvent::ToolTip, outside, view.mapToGlobal(outside));
    QApplication::sendEvent(&view, &off);
    // Qt takes a tooltip down after a short delay, so the empty text has to be waited for.
    QTRY_COMPARE(QToolTip::text(), QString());
}

void TestProfileDialog::goresAreShadedInTheirStrainColour() {
    TProfileDialog dialog;
    dialog.name().setText("knob");
    // Index 1 is gores; with bands these stations are refused. The strain typed below with a comma
    // is 3 %, and comes back as 0.03 in the checks of strain, colour and description.
    dialog.method().setCurrentIndex(1);
    dialog.strain().setText("0,03");
    fill(dialog, halfBall());
    QCOMPARE(dialog.message().text(), QString());
    TProfileView& view = dialog.view();
    const club::TProfilePicture& picture = *view.picture();
    QCOMPARE(picture.pieces.size(), std::size_t(1));
    const club::TProfilePiece& gores = picture.pieces[0];
    QVERIFY(gores.gores);
    QVERIFY(gores.count >= 3);
    QVERIFY(gores.maxStrain > 0.0 && gores.maxStrain <= 0.03);
    view.resize(500, 400);
    const QImage image = paintedView(view, view.size());
    const TSideMapping m = view.mapping();
    // Round the middle of the gores, half-way out: the strain's hue, and the shading's darker
    // lines among the fill.
    const QPoint centre = m.map(20, 12).toPoint();
    const int hue = StrainColor(gores.maxStrain, 0.03).hsvHue();
    int darker = 0, lighter = 0;
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            const QColor c = image.pixelColor(centre + QPoint(dx, dy));
            // The shading changes brightness but not hue, so all 169 pixels must keep the hue
            // within 6 degrees, a margin for rounded colours. Brightness then sorts them into
            // lines and fill, and more than 5 of each proves that both are there.
            QVERIFY2(std::abs(c.hsvHue() - hue) <= 6,
                     qPrintable(QString("hue %1, not %2").arg(c.hsvHue()).arg(hue)));
            (c.value() < 150 ? darker : lighter) += 1;
        }
    }
    QVERIFY(darker > 5);
    QVERIFY(lighter > 5);
    QVERIFY(TProfileView::Describe(gores, 0.03)
                .startsWith(QString("knob gore: %1 gores, 0–").arg(gores.count)));
}

void TestProfileDialog::aCurveSwingingPastItsStationsIsTold() {
    // A step from 3 to 6 cm between two flat stretches: the spline swings past the stations.
    TProfileDialog dialog;
    fill(dialog, {"d 3", "d 3,05 s 2", "d 6 s 3", "d 6,05 s 2"});
    const club::TProfilePicture& picture = *dialog.view().picture();
    QVERIFY(picture.overshootMm > 0.1);
    const QString warning = TProfileView::OvershootWarning(picture.overshootMm);
    QVERIFY(warning.startsWith("The curve swings "));
    QVERIFY(warning.contains(" mm beyond its stations"));
    // A warning, not a refusal: the dialog tells it and takes the section.
    QCOMPARE(dialog.message().text(), warning);
    QVERIFY(dialog.okButton().isEnabled());
    // The view writes it in red after the legend (whose colours end in red), and nothing red
    // there without it.
    const auto redPixels = [](const QImage& image) {
        int red = 0;
        // Counts only the lowest 40 rows of the right half, where the warning ends up and the red
        // of the legend does not reach.
        for (int y = image.height() - 40; y < image.height(); ++y) {
            for (int x = image.width() / 2; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        return red;
    };
    QVERIFY(redPixels(paintedView(dialog.view(), QSize(900, 300))) > 20);
    fill(dialog, {"d 3", "d 4 s 2", "d 5 s 2"});
    QCOMPARE(TProfileView::OvershootWarning(dialog.view().picture()->overshootMm), QString());
    QCOMPARE(dialog.message().text(), QString());
    QCOMPARE(redPixels(paintedView(dialog.view(), QSize(900, 300))), 0);
}

void TestProfileDialog::appendedMembersKeepTheFilesLayout() {
    // The second field is JSON text as it will stand in the file, quotes included. The profile
    // leaves it empty and carries its stations in the third, which become an array.
    const std::vector<TJsonMember> members = {
        {"name", "\"knob\"", {}},
        {"copies", "1", {}},
        {"method", "\"gores\"", {}},
        {"profile", "", {R"({"diameter": 0})", R"({"diameter": 3, "z": 1.5})"}}};
    const std::string lines = "{\n    \"name\": \"c\",\n    \"sections\": [\n        {\n"
                              "            \"name\": \"handle\",\n            \"diameter1\": 2.6,\n"
                              "            \"diameter2\": 2.6,\n            \"distance\": 14\n"
                              "        }\n    ]\n}\n";
    // Starts at the closing brace of the last section, which now gets a comma. The indent of 4
    // follows the file: 8 blanks before the section, 12 before its members and 16 before the
    // stations.
    const std::string added = "        },\n        {\n            \"name\": \"knob\",\n"
                              "            \"copies\": 1,\n            \"method\": \"gores\",\n"
                              "            \"profile\": [\n                {\"diameter\": 0},\n"
                              "                {\"diameter\": 3, \"z\": 1.5}\n            ]\n"
                              "        }\n    ]\n}\n";
    const std::string onLines = AppendSectionMembers(lines, "c.json", members);
    QCOMPARE(onLines, lines.substr(0, lines.find("        }\n    ]")) + added);
    const std::string oneLine = R"({"name": "c", "sections": [{"name": "a", "diameter1": 2,)"
                                R"( "diameter2": 3, "distance": 4}]})";
    // Without its last two characters, ]}, the old text ends right after its only section. The new
    // one follows on the same line, with no breaks added.
    QCOMPARE(AppendSectionMembers(oneLine, "c.json", members),
             oneLine.substr(0, oneLine.size() - 2) +
                 R"(, {"name": "knob", "copies": 1, "method": "gores", "profile": )"
                 R"([{"diameter": 0}, {"diameter": 3, "z": 1.5}]}]})");
    // A section the file would refuse is refused, named as the file's.
    std::vector<TJsonMember> bad = members;
    // Member 3 is the profile, and its second station loses its z. Only the first station may go
    // without a place, so the new section cannot be read.
    bad[3].items[1] = R"({"diameter": 3})";
    QVERIFY_THROWS_EXCEPTION(TFailure, AppendSectionMembers(lines, "c.json", bad));
    try {
        AppendSectionMembers(lines, "c.json", bad);
    } catch (const TFailure& failure) {
        QVERIFY(QString(failure.what()).startsWith("c.json: section 'knob': station 2: "));
    }
}

void TestProfileDialog::newProfileSectionAppendsAndOpensTheClub() {
    // The recent clubs are kept in the settings, where entries of an earlier run could otherwise
    // mix with those checked below.
    UserSettings()->clear();
    QTemporaryDir folder;
    const QString existing = folder.filePath("club.json");
    QVERIFY(QFile::copy(Example, existing));
    const QString fresh = folder.filePath("Curved set.json");
    // One round with a club that exists, where the section is appended, and one with a path not
    // yet there, where a club is made. Each round has its own shell, so just one club window is
    // found.
    for (const QString& path : {existing, fresh}) {
        TMainShell shell;
        // Takes the place of the modal dialog: it types what a user would, and returns true for OK
        // or false for Cancel. trigger() can so run to its end without waiting for input.
        shell.setProfileEditor([](TProfileDialog& dialog) {
            dialog.name().setText("belly");
            dialog.copies().setValue(2);
            fill(dialog, {"d 2,6", "d 4,0 s 2", "d 5,2 s 2", "d 6,4 s 2"});
            return true;
        });
        shell.setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
        action(&shell, "NewProfileSection")->trigger();
        QCOMPARE(failures_, QStringList());
        const club::TClub club = club::ReadClubFile(QFile::encodeName(path).toStdString());
        QCOMPARE(club.sections.size(), std::size_t(path == existing ? 5 : 1));
        const club::TClubSection& belly = club.sections.back();
        QCOMPARE(belly.name, std::string("belly"));
        QCOMPARE(belly.copies, 2);
        // Typed as 4,0: the file gets the JSON point but keeps the zero.
        QCOMPARE(belly.profile->stations[1].sizeText, std::string("4.0"));
        if (path == fresh) {
            QCOMPARE(club.name, std::string("Curved set"));
        }
        // The club window shows the bands the section is cut into.
        const auto windows = shell.findChildren<TClubWindow*>();
        QCOMPARE(windows.size(), 1);
        // The file keeps the profile as one section, as checked above, while the job of the window
        // holds it already cut.
        const auto& sections = windows[0]->job().club.sections;
        QVERIFY(QString::fromStdString(sections.back().name).startsWith("belly band "));
        QVERIFY(shell.recentClubs().contains(path));
    }
    // Cancelled, nothing is written.
    TMainShell shell;
    // Read after the loop, so it includes the section appended there; Cancel must leave these very
    // bytes.
    const QByteArray before = [&] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    shell.setProfileEditor([](TProfileDialog&) { return false; });
    shell.setFileChooser([&](const QString&, const QString&, const QString&) { return existing; });
    action(&shell, "NewProfileSection")->trigger();
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestProfileDialog::newProfileSectionAsksAgainForAUsedName() {
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    QVERIFY(QFile::copy(Example, path));
    // QFile::copy takes over the permissions of the source, which may be read-only, and appending
    // needs to write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    TMainShell shell;
    QStringList names{"neck", "neck 2"};
    int asked = 0;
    QString kept;
    shell.setProfileEditor([&](TProfileDialog& dialog) {
        // Types the stations on the first call only. On the second it reads a cell instead, which
        // would be empty or missing had the dialog come back without them.
        if (asked == 0) {
            fill(dialog, {"d 2,6", "d 4 s 2"});
        } else {
            kept = dialog.stations().item(1, TProfileDialog::SizeColumn)->text();
        }
        // The first answer, neck, is already taken in the example and the second is free. Counting
        // here lets asked tell afterwards how often the dialog came up.
        dialog.name().setText(names.value(asked++));
        return true;
    });
    shell.setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    action(&shell, "NewProfileSection")->trigger();
    QCOMPARE(asked, 2);
    QCOMPARE(kept, QString("4")); // the stations stay as typed
    QCOMPARE(failures_.size(), 1);
    QVERIFY(failures_[0].contains("already has a section named 'neck'"));
    const club::TClub club = club::ReadClubFile(QFile::encodeName(path).toStdString());
    QCOMPARE(club.sections.back().name, std::string("neck 2"));
}

void TestProfileDialog::aFileThatCannotTakeTheSectionLosesNoStation() {
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.json");
    const QByteArray brokenText = "{\"name\": \"x\"}\n";
    {
        // The inner block closes the file, so its text is written out before the shell reads it.
        // That text is valid JSON without sections, so the failure comes from its content and not
        // from a syntax error.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(brokenText);
    }
    const QString good = folder.filePath("good.json");
    TMainShell shell;
    int asked = 0, chosen = 0;
    QString kept;
    shell.setProfileEditor([&](TProfileDialog& dialog) {
        if (asked++ == 0) {
            fill(dialog, {"d 2,6", "d 4,5 s 2,5"});
        } else {
            kept = dialog.stations().item(1, TProfileDialog::SizeColumn)->text();
        }
        return true;
    });
    shell.setFileChooser([&](const QString&, const QString&, const QString&) {
        // The broken file first, then one that does not exist yet: after the failure the shell
        // must ask for a file again and not return to the first.
        return chosen++ == 0 ? broken : good;
    });
    action(&shell, "NewProfileSection")->trigger();
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].contains("sections is missing"), qPrintable(failures_[0]));
    // The dialog came back as it was, a file was chosen anew, and the broken one is untouched.
    QCOMPARE(asked, 2);
    QCOMPARE(chosen, 2);
    QCOMPARE(kept, QString("4,5"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), brokenText);
    const club::TClub club = club::ReadClubFile(QFile::encodeName(good).toStdString());
    // The stations were typed once, before the failure, and still reach the second file.
    QCOMPARE(club.sections.back().profile->stations[1].sizeText, std::string("4.5"));
}
