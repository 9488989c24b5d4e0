// Decoration… in the window: its values and refusals, the outline with guides, the 3D preview,
// the exports that follow it and Add to club, offscreen.
#include "club/club_file.h"
#include "core/decoration.h"
#include "layout/compose.h"
#include "layout/spiral.h"
#include "ui/application.h"
#include "ui/club_append.h"
#include "ui/decoration_dialog.h"
#include "ui/main_shell.h"
#include "ui/outline_view.h"
#include "ui/settings.h"
#include "ui/wrap_preview.h"
#include "ui_tests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// A file that cannot be opened and an empty file both give an empty array. A test that compares
// two files must therefore first check that one of them is not empty, or two missing files would
// compare as equal.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of two halves: red on the left, blue on the right.
QString twoColourImage(const QTemporaryDir& folder) {
    // The colour changes at column 100: columns 0 to 99 are red and 100 to 199 blue. The wrap
    // preview test relies on this to tell which side of the artwork faces the viewer.
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, x < image.width() / 2 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
        }
    }
    // The file name is fixed, and the club test expects exactly this name in the saved JSON. The
    // picture lives only as long as the caller's temporary folder.
    const QString path = folder.filePath("halves.png");
    image.save(path);
    return path;
}

// The pitch is given in centimetres and stored in millimetres, so 6 becomes 60. A spiral is
// described by a pitch or by an angle, and the tests leave the other one at 0.
TDecorationOptions spiral(int starts, double pitchCm, double angleDeg = 0, bool left = false) {
    TDecorationOptions options;
    options.spiral.starts = starts;
    options.spiral.pitchMm = pitchCm * 10;
    options.spiral.angleDeg = angleDeg;
    options.spiral.leftHand = left;
    return options;
}

// The view's pixels at actual size, scrolled to the origin.
QImage viewPixels(TMainShell& shell) {
    // Setting the scale on each call makes pictures taken at different moments comparable pixel by
    // pixel. The fixed RGB32 format keeps the comparison independent of the format the grab
    // delivers.
    TOutlineView& view = shell.form().outlineView();
    view.actualSize();
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the notice box would have shown.
QStringList notices_;

bool isGuideColour(QRgb pixel) {
    // The mask drops the alpha byte, because pixels of an RGB32 image read as 0xFFrrggbb while the
    // pen colour is compared as plain 0xrrggbb.
    return (pixel & 0xFFFFFF) == GuidePen().color;
}

// Whether the colour is mostly red, or mostly blue.
bool reddish(QRgb c) {
    // Red must be more than twice each other channel plus 20, so shading of the rendered surface
    // is tolerated while greys and near blacks fail. (220, 0, 0) passes as 220 > 20; (100, 100,
    // 100) fails as 100 is not above 220.
    return qRed(c) > 2 * qBlue(c) + 20 && qRed(c) > 2 * qGreen(c) + 20;
}
// The same test with red and blue exchanged. No colour can pass both, so a picture cannot count as
// showing both halves at one point.
bool bluish(QRgb c) {
    return qBlue(c) > 2 * qRed(c) + 20 && qBlue(c) > 2 * qGreen(c) + 20;
}

} // namespace

// Qt Test runs this before each test function and each data row. The order matters: the global
// state and the stored settings are cleared before the window is built, because a new window takes
// its decoration from the settings.
void TestDecoration::init() {
    Decoration = {};
    failures_.clear();
    notices_.clear();
    // With a sink set, failures are collected as text instead of opening a modal box that would
    // block the test. The sink captures this object, so cleanup has to remove it.
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setNoticeSink([this](const QString& text) { notices_ << text; });
    // Pins the locale so that typed values such as 4.385 keep their decimal point on a machine
    // that uses a comma.
    TApplication::instance()->setLocaleSource([] { return QLocale::c(); });
    UserSettings()->clear();
    shell_ = std::make_unique<TMainShell>();
    shell_->resize(1000, 800);
    shell_->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
}

void TestDecoration::cleanup() {
    // The window goes first, while the sinks are still in place, so a failure or notice during its
    // destruction still ends in the lists.
    shell_.reset();
    UserSettings()->clear();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setNoticeSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

// Types the values as text and calls the handler directly, without a mouse click. Callers that
// need a valid pattern check failures_ afterwards.
void TestDecoration::compute(const QString& d1, const QString& d2, const QString& dist) {
    edit(shell_.get(), "ER1")->setText(d1);
    edit(shell_.get(), "ER2")->setText(d2);
    edit(shell_.get(), "EDist")->setText(dist);
    shell_->form().BComputeClick();
}

void TestDecoration::optionsAreRemembered() {
    // The pitch stays 0 because this spiral is given by its angle of 35 degrees. The fields get
    // distinctive values, such as 600 dpi against the default of 300, so that one lost on the way
    // shows up in the comparison.
    TDecorationOptions options = spiral(3, 0, 35, true);
    options.stripes = 8;
    options.bands = 3;
    options.notches = true;
    options.artwork = "/somewhere/logo.svg";
    options.wrap = TWrap::Conformal;
    options.bleedMm = 3.5;
    options.dpi = 600;
    options.save();
    QCOMPARE(TDecorationOptions::Load(), options);
    // The dialog shows them as they are and gives them back unchanged.
    TDecorationDialog dialog(options, {});
    QCOMPARE(dialog.options(), options);
    // A new window starts with them.
    TMainShell other;
    // The window reads the settings as it is built, so it has to be created after save().
    QCOMPARE(other.form().decoration(), options);
    // Values edited by hand out of range are taken as absent.
    {
        // The inner block releases this settings object before Load() reads the values again.
        const auto settings = UserSettings();
        settings->setValue("decoration/spiralStarts", 99);
        settings->setValue("decoration/dpi", 5);
    }
    // Each value out of range falls back to its own default: 99 starts become 0, and 5 dpi become
    // 300.
    QCOMPARE(TDecorationOptions::Load().spiral.starts, 0);
    QCOMPARE(TDecorationOptions::Load().dpi, 300);
}

// The artwork column holds a keyword: "halves" and "huge" are pictures the test creates, and
// another name is a path in the temporary folder where no file is made.
void TestDecoration::dialogRefusals_data() {
    QTest::addColumn<QString>("d1");
    QTest::addColumn<int>("starts");
    QTest::addColumn<double>("pitchCm");
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<bool>("conformal");
    QTest::addColumn<QString>("message"); ///< part of the refusal; empty: taken
    QTest::newRow("spiral") << "4.385" << 2 << 6.0 << "" << false << "";
    QTest::newRow("too many turns") << "4.385" << 24 << 0.01 << "" << false << "turns";
    QTest::newRow("missing artwork")
        << "4.385" << 0 << 6.0 << "missing.png" << false << "missing.png";
    // A first diameter of 0 brings the sector to a point. The conformal mapping needs an inner
    // arc, so this combination is refused although the picture itself is fine.
    QTest::newRow("conformal whole cone")
        << "0" << 0 << 6.0 << "halves" << true << "A whole cone has no inner arc";
    QTest::newRow("artwork") << "4.385" << 1 << 6.0 << "halves" << false << "";
    // Told before the image is decoded: 108 million pixels of a small file.
    QTest::newRow("artwork over 100 million pixels")
        << "4.385" << 0 << 6.0 << "huge" << false << "12000 × 9000 pixels are more than 100 million";
}

// Accepted and refused rows take the same path: compute a pattern, hand the options to the dialog,
// read its problem text, then accept. Only the state expected afterwards differs.
void TestDecoration::dialogRefusals() {
    QFETCH(QString, d1);
    QFETCH(int, starts);
    QFETCH(double, pitchCm);
    QFETCH(QString, artwork);
    QFETCH(bool, conformal);
    QFETCH(QString, message);
    QTemporaryDir folder;
    // The pattern comes first because the refusals depend on it, as with the whole cone. Checking
    // that no failure has occurred yet lets the later count of one be put down to the dialog.
    compute(d1, "5.97", "4");
    QCOMPARE(failures_, QStringList());
    // Rows without starts pass a pitch of 0, so their options hold no trace of a spiral and the
    // artwork alone decides.
    TDecorationOptions options = spiral(starts, starts > 0 ? pitchCm : 0);
    options.artwork = artwork == "halves" ? twoColourImage(folder)
                      : artwork.isEmpty() ? QString()
                                          : folder.filePath(artwork);
    if (artwork == "huge") {
        // One bit a pixel keeps the picture at 1500 bytes a row, about 13.5 MB in all, instead of
        // 432 MB at 32 bits. The fill is needed because a new QImage has uninitialised pixels.
        QImage huge(12000, 9000, QImage::Format_Mono);
        huge.fill(0);
        options.artwork = folder.filePath("huge.png");
        QVERIFY(huge.save(options.artwork));
    }
    options.wrap = conformal ? TWrap::Conformal : TWrap::Fit;
    TDecorationDialog* dialog = shell_->openDecoration();
    dialog->setOptions(options);
    // This comparison is what catches an unwanted refusal in a row that should be taken. The
    // contains() check below would pass there regardless, since every string contains the empty
    // one.
    QCOMPARE(dialog->problem().isEmpty(), message.isEmpty());
    QVERIFY2(dialog->problem().contains(message), qPrintable(dialog->problem()));
    dialog->accept();
    if (message.isEmpty()) {
        // Taken: stored, on the pattern, and what the exports draw.
        QCOMPARE(failures_, QStringList());
        QCOMPARE(shell_->form().decoration(), options);
        QCOMPARE(TDecorationOptions::Load(), options);
        QVERIFY(shell_->form().patternShape().has_value());
    } else {
        // Refused with the same words in the error box; the dialog stays open, nothing kept.
        QCOMPARE(failures_.size(), 1);
        QVERIFY(failures_[0].contains(message));
        QVERIFY(dialog->isVisible());
        // The default options are the right expectation because init() cleared the settings before
        // the window was built.
        QCOMPARE(shell_->form().decoration(), TDecorationOptions());
        dialog->reject();
    }
}

void TestDecoration::removeAllLeavesThePlainPattern() {
    // The decoration is set before the pattern is computed here, while other tests do it the other
    // way round. Both orders must give a decorated shape.
    shell_->form().setDecoration(spiral(2, 6));
    compute("4.385", "5.97", "4");
    QVERIFY(shell_->form().patternShape().has_value());
    TDecorationDialog* dialog = shell_->openDecoration();
    QTest::mouseClick(dialog->findChild<QPushButton*>("removeAll"), Qt::LeftButton);
    // The button empties only the dialog's own options; the form changes when the dialog is
    // accepted.
    QVERIFY(dialog->options().empty());
    dialog->accept();
    QVERIFY(shell_->form().decoration().empty());
    // A plain sector again: the job is the one-page outline, as without any decoration.
    QVERIFY(!shell_->form().patternShape().has_value());
    QVERIFY(shell_->form().patternJob().isOnePageOutline());
}

// Compares the same view without, with and again without the spiral, and looks for the guide
// colour at places worked out from the shape's own geometry.
void TestDecoration::outlineShowsTheSpiral() {
    compute("4.385", "5.97", "4");
    const QImage plain = viewPixels(*shell_);
    QVERIFY(!plain.isNull());

    const TDecorationOptions decoration = spiral(2, 6);
    shell_->form().setDecoration(decoration);
    const QImage decorated = viewPixels(*shell_);
    // Where the spiral's curves lie on the template, the guide colour: the apex is the
    // centre of the square about the outer circle, 15 pixels a centimetre.
    const auto shape = shell_->form().patternShape();
    QVERIFY(shape.has_value());
    const TPathMm& curves = shape->guides.spirals;
    QVERIFY(!curves.segments.empty());
    // Decoration holds the last computed result, with its radius in centimetres. Curve points are
    // in millimetres from the apex, hence the factor 1.5 below: a midpoint at x = 20 mm lies 30
    // pixels right of the apex.
    const double apex = Decoration.BigR * 15;
    int onCurve = 0, checked = 0;
    // Samples every seventh segment and skips those that are not straight lines. More than five
    // checked points are required later, so the curves need at least 36 segments.
    for (std::size_t i = 0; i < curves.segments.size(); i += 7) {
        const auto* line = std::get_if<TLineMm>(&curves.segments[i]);
        if (line == nullptr) {
            continue;
        }
        const TPointMm mid{(line->from.x + line->to.x) / 2, (line->from.y + line->to.y) / 2};
        // floor() rather than a plain cast, because a cast would turn -0.5 into 0 and move a point
        // outside the picture onto its first column.
        const int x = int(std::floor(apex + mid.x * 1.5)), y = int(std::floor(apex + mid.y * 1.5));
        ++checked;
        // Dashed: a dash or a gap; within a pixel of the curve where a dash lies.
        bool found = false;
        // Searches the 3 by 3 pixels around the point to absorb rounding. The valid() test is
        // needed because the grab covers just the visible viewport; a point beyond it counts as
        // checked but not found.
        for (int dy = -1; dy <= 1 && !found; ++dy) {
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                found = decorated.valid(x + dx, y + dy) &&
                        isGuideColour(decorated.pixel(x + dx, y + dy));
            }
        }
        onCurve += found;
    }
    QVERIFY(checked > 5);
    // A third of the samples is enough because some fall into the gaps between dashes: of 9
    // checked points, 3 must hit.
    QVERIFY2(onCurve * 3 >= checked, qPrintable(QString("%1 of %2").arg(onCurve).arg(checked)));
    // Nothing of the guide colour in the plain picture, and none off the template.
    int guidePixels = 0;
    // One pass serves both pictures, which relies on their having the same size; they are grabs of
    // the same viewport.
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            QVERIFY(!isGuideColour(plain.pixel(x, y)));
            guidePixels += isGuideColour(decorated.pixel(x, y));
        }
    }
    QVERIFY(guidePixels > 50);

    // Removed, the picture is the plain one again, pixel for pixel.
    shell_->form().setDecoration({});
    QCOMPARE(viewPixels(*shell_), plain);
}

void TestDecoration::livePreviewFollowsTheDialog() {
    compute("4.385", "5.97", "4");
    const QImage plain = viewPixels(*shell_);
    TDecorationDialog* dialog = shell_->openDecoration();
    // Ten stripes as the spin box is changed: on the outline at once, not yet on the pattern.
    dialog->findChild<QSpinBox*>("stripes")->setValue(10);
    // The outline view can carry a decoration of its own while the form still has none. That
    // separation is what lets Cancel restore the picture without undoing anything on the form.
    QVERIFY(shell_->form().outlineView().hasDecoration());
    QVERIFY(viewPixels(*shell_) != plain);
    QVERIFY(!shell_->form().patternShape().has_value());
    QVERIFY(dialog->wrapPreview().hasTemplate());
    // Cancel: the outline is the pattern's own again.
    dialog->reject();
    QCOMPARE(viewPixels(*shell_), plain);
    QVERIFY(shell_->form().decoration().empty());
}

void TestDecoration::wrapPreviewPutsTheArtworkWhereTheMappingDoes_data() {
    QTest::addColumn<QString>("d1");
    QTest::addColumn<QString>("d2");
    QTest::addColumn<bool>("cylinder");
    // The three rows cover a sector with an inner arc, a sector that closes at the apex, and a
    // rectangle. Equal diameters alone are not relied on for the last one: the cylinder box is
    // ticked as well.
    QTest::newRow("body") << "4.385"
                          << "5.97" << false;
    QTest::newRow("whole cone") << "0"
                                << "5" << false;
    QTest::newRow("cylinder") << "5"
                              << "5" << true;
}

void TestDecoration::wrapPreviewPutsTheArtworkWhereTheMappingDoes() {
    QFETCH(QString, d1);
    QFETCH(QString, d2);
    QFETCH(bool, cylinder);
    QTemporaryDir folder;
    shell_->form().findChild<QCheckBox*>("CBCylinder")->setChecked(cylinder);
    TDecorationOptions options;
    options.artwork = twoColourImage(folder);
    // A low resolution is enough, as the test looks only at the colour in the middle of each half.
    options.dpi = 50;
    shell_->form().setDecoration(options);
    compute(d1, d2, "6");
    QCOMPARE(failures_, QStringList());
    const auto shape = shell_->form().wrappedShape();
    QVERIFY(shape && shape->artwork);
    // The seam is the template's left edge; a quarter round is the left half's middle.
    const TPointMm seam = WrappedToTemplate(*shape, 0, 10);
    // On a rectangle x counts from the left edge, so the seam lies at 0 within rounding. On a
    // sector x is measured from the apex, so the left edge has a negative x.
    QVERIFY(shape->kind == TTemplateKind::Rectangle ? std::fabs(seam.x) < 1e-9 : seam.x < 0);
    const TFlatTemplate flat = RenderFlatTemplate(*shape);
    const QSize size(160, 200);
    // Turned a quarter round, the left half faces the viewer: red; three quarters, blue.
    const double quarter = std::numbers::pi / 2;
    // A quarter turn brings the point a quarter of the way round to the front, about column 50 of
    // the 200 in the artwork, which is red. Three quarters is about column 150, which is blue. The
    // flat template is rendered once and serves both views.
    const QImage left = RenderWrapped(*shape, flat, quarter, size);
    const QImage right = RenderWrapped(*shape, flat, 3 * quarter, size);
    const QPoint middle(size.width() / 2, size.height() / 2);
    QVERIFY2(reddish(left.pixel(middle)), qPrintable(QString::number(left.pixel(middle), 16)));
    QVERIFY2(bluish(right.pixel(middle)), qPrintable(QString::number(right.pixel(middle), 16)));
    // Off the club, the background; the picture is never empty.
    QCOMPARE(left.pixel(0, 0), right.pixel(0, 0));

    // The window's 3D preview shows the pattern and turns only while shown.
    TWrapPreview* preview = shell_->openWrapPreview();
    // The preview turns only while it is shown, so the test waits for the window before asking
    // whether it turns.
    QVERIFY(QTest::qWaitForWindowExposed(preview->window()));
    QVERIFY(preview->hasTemplate());
    QVERIFY(preview->isTurning());
    const double before = preview->turn();
    // The turn advances from the event loop, so this polls until the angle changes instead of
    // comparing at once.
    QTRY_VERIFY(preview->turn() != before);
    preview->window()->hide();
    QVERIFY(!preview->isTurning());
    preview->window()->close();
}

// Each list serves twice: it is passed to the command line program as it stands, and the test
// translates it into the window's settings. A new option needs a branch in the loop of the test as
// well.
void TestDecoration::exportsFollowTheDecoration_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("svg spiral pitch") << "svg" << QStringList{"--spiral", "2", "--pitch", "6"};
    QTest::newRow("svg spiral angle")
        << "svg" << QStringList{"--spiral", "3", "--spiral-angle", "35", "--hand", "left"};
    QTest::newRow("dxf guides") << "dxf"
                                << QStringList{"--stripes", "6", "--bands", "2", "--notches"};
    QTest::newRow("svg artwork") << "svg" << QStringList{"--artwork", "halves", "--dpi", "60"};
    // Template options' output choices apply to a decorated drawing too.
    QTest::newRow("svg spiral mirrored")
        << "svg" << QStringList{"--spiral", "2", "--pitch", "6", "--mirror"};
    QTest::newRow("dxf guides, cut lines only")
        << "dxf" << QStringList{"--stripes", "6", "--notches", "--cut-only"};
}

// Exports the same pattern once through the window and once through the command line program, and
// requires the two files to be identical byte for byte.
void TestDecoration::exportsFollowTheDecoration() {
    QFETCH(QString, extension);
    QFETCH(QStringList, options);
    QTemporaryDir folder;
    const QString image = twoColourImage(folder);
    TDecorationOptions decoration;
    // The loop visits option values as well as names; a value such as "2" matches no branch and is
    // passed over. A switch at the end of the list, such as --notches, gets an empty next value
    // and does not use it.
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& o = options[i];
        const QString next = i + 1 < options.size() ? options[i + 1] : QString();
        if (o == "--spiral") {
            decoration.spiral.starts = next.toInt();
        } else if (o == "--pitch") {
            decoration.spiral.pitchMm = next.toDouble() * 10;
        } else if (o == "--spiral-angle") {
            decoration.spiral.angleDeg = next.toDouble();
        } else if (o == "--hand") {
            decoration.spiral.leftHand = next == "left";
        } else if (o == "--stripes") {
            decoration.stripes = next.toInt();
        } else if (o == "--bands") {
            decoration.bands = next.toInt();
        } else if (o == "--notches") {
            decoration.notches = true;
        } else if (o == "--artwork") {
            decoration.artwork = image;
            // The placeholder is replaced in the list too, so that the command line program
            // receives the real path of the picture.
            options[i + 1] = image;
        } else if (o == "--dpi") {
            decoration.dpi = next.toInt();
        }
    }
    // Mirroring and cut lines only are output choices, not part of the decoration. The window gets
    // them through the saved template options, the program through its flags.
    TTemplateOptions output;
    output.mirror = options.contains("--mirror");
    output.cutOnly = options.contains("--cut-only");
    output.save();
    shell_->form().setDecoration(decoration);
    compute("4.385", "5.97", "4");
    const QString mine = folder.filePath("mine." + extension);
    // The chooser answers in place of a file dialog. It refers to a local variable, so it is meant
    // for exports made within this test.
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return mine; });
    shell_->exportPattern(extension == "svg" ? TExportFormat::Svg : TExportFormat::Dxf);
    QCOMPARE(failures_, QStringList());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the locale of the child process, so its number format does not depend on the machine
    // running the test. The rest of the environment is passed on.
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    const QString theirs = folder.filePath("cli." + extension);
    process.start(CLUBDECO_PROGRAM, QStringList{"export", "--output", theirs, "--diameter1",
                                                "4.385", "--diameter2", "5.97", "--distance", "4"} +
                                        options);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // Needed before the comparison, because two unreadable files would both come back empty and
    // match.
    QVERIFY(!contents(mine).isEmpty());
    QCOMPARE(contents(mine), contents(theirs));
}

void TestDecoration::dxfWithArtworkIsRefused() {
    QTemporaryDir folder;
    TDecorationOptions decoration;
    decoration.artwork = twoColourImage(folder);
    decoration.dpi = 50;
    shell_->form().setDecoration(decoration);
    compute("4.385", "5.97", "4");
    const QString path = folder.filePath("cut.dxf");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    // RunHandler catches the failure thrown by the export and passes it to the sink, as for a
    // handler started from the window. Called bare, the exception would leave the test function.
    RunHandler([&] { shell_->exportPattern(TExportFormat::Dxf); });
    QCOMPARE(failures_.size(), 1);
    QVERIFY(failures_[0].contains("DXF file carries no artwork"));
    // A refused export must not leave an empty or partial file behind.
    QVERIFY(!QFile::exists(path));
}

void TestDecoration::addToClubCarriesTheDecoration() {
    QTemporaryDir folder;
    const QString image = twoColourImage(folder);
    TDecorationOptions decoration = spiral(2, 6, 0, true);
    decoration.bands = 3;
    decoration.artwork = image;
    decoration.wrap = TWrap::Conformal;
    decoration.dpi = 50;
    shell_->form().setDecoration(decoration);
    compute("4.385", "5.97", "4");
    const QString club = folder.filePath("club.json");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return club; });
    // Answers the question for the section's name, so no input dialog opens.
    shell_->setTextAsker(
        [](const QString&, const QString&, const QString&) { return QString("body"); });
    shell_->addToClub();
    QCOMPARE(failures_, QStringList());
    // The folder is new, so the club file does not exist yet and adding the section has to create
    // it. That is why exactly one section is expected below.
    QCOMPARE(notices_, QStringList({"The section 'body' is now the last of club.json."}));
    const club::TClub read = club::ReadClubFile(QFile::encodeName(club).toStdString());
    QCOMPARE(read.sections.size(), std::size_t(1));
    const club::TClubSection& section = read.sections[0];
    QCOMPARE(section.copies, 1);
    QCOMPARE(section.bands, 3);
    QCOMPARE(section.stripes, 0);
    QCOMPARE(section.spiral.starts, 2);
    // The 6 cm given to spiral() come back as 60 mm.
    QCOMPARE(section.spiral.pitchMm, 60.0);
    QVERIFY(section.spiral.leftHand);
    QVERIFY(section.artwork.has_value());
    // Beside the club file, named from its folder.
    QCOMPARE(QString::fromStdString(section.artwork->file), image);
    // The file stores the bare name, while reading it gives the full path again. The raw text is
    // checked because the parsed value alone would not show which form was written.
    QVERIFY(contents(club).contains("\"file\": \"halves.png\""));
    QCOMPARE(section.artwork->wrap, TWrap::Conformal);
}

// Each expected text is the end of the new section, from the number of copies on. Fields without
// effect are left out, and a single stripe counts as none.
void TestDecoration::appendedFieldsOnlyWhereSet_data() {
    QTest::addColumn<int>("stripes");
    QTest::addColumn<int>("starts");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << 0 << 0.0 << "\"copies\": 1}";
    QTest::newRow("stripes") << 5 << 0 << 0.0 << "\"copies\": 1, \"stripes\": 5}";
    QTest::newRow("one stripe is none") << 1 << 0 << 0.0 << "\"copies\": 1}";
    QTest::newRow("spiral by angle")
        << 0 << 3 << 35.0
        << "\"copies\": 1, \"spiral\": {\"starts\": 3, \"angle\": 35, \"hand\": \"right\"}}";
}

void TestDecoration::appendedFieldsOnlyWhereSet() {
    QFETCH(int, stripes);
    QFETCH(int, starts);
    QFETCH(double, angle);
    QFETCH(QString, expected);
    TNewSection section;
    section.name = "tip";
    section.diameter1 = "3";
    section.diameter2 = "4";
    section.distance = "5";
    section.stripes = stripes;
    section.spiral.starts = starts;
    section.spiral.angleDeg = angle;
    // The starting text already holds one section, so the call has to insert after it and keep
    // both the array and the outer object closed.
    const std::string text = AppendSection(
        R"({"name": "c", "sections": [{"name": "body", "diameter1": 4, "diameter2": 6, "distance": 20}]})",
        "c.json", section, ".");
    // The added "]}" closes the section list and the club, so the stripes row must end in
    // "stripes": 5}]}. Matching the end also proves that the section was added last.
    QVERIFY2(QString::fromStdString(text).endsWith(expected + "]}"), text.c_str());
    const club::TClub read = club::ParseClub(text, "c.json");
    // Parsing the result shows that it is still a valid club, and back() picks the appended
    // section, not the one that was there before.
    QCOMPARE(read.sections.back().spiral.starts, starts);
}
