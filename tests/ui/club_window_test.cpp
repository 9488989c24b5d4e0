// Whole clubs in the window: Open club shows a club file's sections as `compute --club` computes
// them and exports and prints them as `export --club` and `print --club` do; Add to club
// appends the window's entries to a club file, keeping every other byte.
#include "club/club_file.h"
#include "club/section.h"
#include "core/decoration.h"
#include "core/number_text.h"
#include "print_ui/club_preview.h"
#include "printing/qt_printer.h"
#include "ui/application.h"
#include "ui/club_append.h"
#include "ui/club_window.h"
#include "ui/main_shell.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/status_text.h"
#include "ui/template_options.h"
#include "ui_tests.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <unistd.h>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// The locale the tests give the application as the user's: German writes the decimal separator as
// a comma, so an entry such as "4,385" means 4.385. The entries typed in the tests below, and the
// comma asked of the command line, rest on it.
const QLocale Comma(QLocale::German, QLocale::Germany);
// The macro has to be a string literal, as it is joined to the rest of the path at compile time.
// Tests that change a club file write a copy into a temporary folder first, since other tests
// compare with this file.
const QString Example = QStringLiteral(CLUBDECO_SOURCE_DIR "/examples/club.json");

// A file that cannot be opened gives the same empty array as an empty file. Two missing files
// therefore compare equal, so a comparison of outputs also needs a check that the file exists or
// is not empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing file is truncated. QVERIFY leaves only this helper when the file cannot be opened:
// the failure is recorded, but the calling test runs on. The bytes are flushed as `file` is
// destroyed on return, so a program started afterwards can read them.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a finished program left behind. The status is its exit code, or -1 when it did not end
// normally, so that a crash matches neither the 0 of success nor the 1 of a refusal that tests
// expect.
struct TRun {
    int status = -1;
    QByteArray out, err;
};

// Runs a program to its end, waiting at most two minutes, and collects both output streams. The
// call blocks, so the windows of the test handle no events meanwhile.
TRun run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the tools write the untranslated words that
    // the tests search for, such as "Pages:", whatever the locale of the user who runs the tests.
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The command line is the reference for the window: tests give both the same input and compare
// results, files or messages instead of keeping expected outputs.
TRun runCli(const QStringList& arguments) {
    return run(CLUBDECO_PROGRAM, arguments);
}

// Finds the column by its header text, so a test keeps working when columns change places. A
// header that does not exist is a mistake in the test itself and ends the whole run through
// qFatal, which does not return; hence there is no return after the loop.
QTableWidgetItem* item(QTableWidget& table, int row, const QString& header) {
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.horizontalHeaderItem(column)->text() == header) {
            return table.item(row, column);
        }
    }
    qFatal("no column %s", qPrintable(header));
}

// The cell must have been filled: QTableWidget gives a null item for a cell that was never set,
// and this dereferences it.
QString cell(QTableWidget& table, int row, const QString& header) {
    return item(table, row, header)->text();
}

// The numbers of the jobs a queue knows, finished ones included ("-W all"). A job may be done
// before lpstat is asked, so a list of waiting jobs alone could miss it. A test takes the set
// before and after printing and subtracts to find its own job.
QSet<QString> jobIds(const QString& queue) {
    QSet<QString> ids;
    // lpstat begins a line with the queue, a dash and the job number: "office-12 ..." gives "12"
    // for the queue "office". The queue name is escaped because it may hold characters with a
    // meaning in an expression, and the multiline option lets ^ match at each line's start.
    const QRegularExpression line("^" + QRegularExpression::escape(queue) + "-(\\d+)\\s",
                                  QRegularExpression::MultilineOption);
    auto matches =
        line.globalMatch(QString::fromLocal8Bit(run("lpstat", {"-W", "all", "-o", queue}).out));
    while (matches.hasNext()) {
        ids.insert(matches.next().captured(1));
    }
    return ids;
}

// A club whose packing takes minutes: thousands of copies of a neck, in sections of the most
// copies a section may have.
QByteArray slowClub() {
    // Four sections of 1000 copies make 4000 templates. That stays under the 10000 a club may
    // have, so the club opens, and the time goes into the packing and not into a refusal.
    QByteArray sections;
    for (int i = 1; i <= 4; ++i) {
        sections += (i > 1 ? "," : "") +
                    QByteArray(R"({"name": "neck %1", "diameter1": 2.6, "diameter2": 4,)"
                               R"( "distance": 8, "copies": 1000})")
                        .replace("%1", QByteArray::number(i));
    }
    return R"({"name": "Many necks", "sections": [)" + sections + "]}";
}

// The progress dialog of the window's work, when one shows.
QProgressDialog* workProgress() {
    // There may be no modal widget, or one of another kind; the cast gives null in both cases. The
    // object name then tells the packing's dialog from other progress dialogs.
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->objectName() == "WorkProgress" ? dialog : nullptr;
}

} // namespace

// Qt Test calls this before each test function and each of its data rows. It resets what outlives
// a single test (the global Decoration, the collected messages, the stored settings) and builds
// the main window last, so that the window starts with the sinks, the locale and the cleared
// settings in place.
void TestClubWindow::init() {
    Decoration = {};
    failures_.clear();
    notices_.clear();
    // Failures are collected in a list, so a test can demand that there were none, or exactly the
    // ones it names and in that order. The second text passed to the sink is ignored.
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setNoticeSink([this](const QString& text) { notices_ << text; });
    TApplication::instance()->setLocaleSource([] { return Comma; });
    // Template options that a test saved would otherwise shape the exports of the tests after it.
    UserSettings()->clear();
    shell_ = std::make_unique<TMainShell>();
}

// The window goes first, while the sinks are still set, so a message during its destruction still
// finds them. The sinks capture this object and are then taken out of the application, which lives
// longer.
void TestClubWindow::cleanup() {
    shell_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setNoticeSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

// Opens a club by the menu action, as a user does, with the file dialog replaced by one that
// answers `path`. Returns the last club window below the main window, or null when there is none,
// which is how tests see that a club was refused.
TClubWindow* TestClubWindow::open(const QString& path) {
    // The path is captured by value because the chooser stays installed after this function
    // returns. It answers only a dialog whose filter offers *.json; any other gets an empty name.
    shell_->setOpenFileChooser([path](const QString&, const QString&, const QString& filter) {
        return filter.contains("*.json") ? path : QString();
    });
    action(shell_.get(), "OpenClub")->trigger();
    const auto windows = shell_->findChildren<TClubWindow*>();
    return windows.isEmpty() ? nullptr : windows.back();
}

// Compares three sources row by row: the window's table, the command line's JSON for the results,
// and the club file read directly for the entries as they were written.
void TestClubWindow::openingTheExampleShowsWhatComputeClubGives() {
    QVERIFY(action(shell_.get(), "OpenClub")->isEnabled()); // no Compute needed
    // The window runs under the user's locale, whose C library may write numbers with a comma.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // The guard restores the locale on the early returns that QCOMPARE makes on failure, too. The
    // name was copied into a string because the pointer setlocale gives may be overwritten by its
    // next call.
    const auto restore = qScopeGuard([&] { std::setlocale(LC_NUMERIC, numeric.c_str()); });
    // The variable lets a system without the German locale name another one that writes a comma.
    const QByteArray comma = qEnvironmentVariableIsEmpty("CLUBDECO_TEST_LOCALE")
                                 ? QByteArray("de_DE.UTF-8")
                                 : qgetenv("CLUBDECO_TEST_LOCALE");
    // setlocale returns null and changes nothing when the locale is not installed. The test then
    // goes on with a warning, as the rest of its comparisons hold without the comma as well.
    if (std::setlocale(LC_NUMERIC, comma.constData()) == nullptr) {
        qWarning("no comma locale: the example is read under the C locale");
    }
    TClubWindow* window = open(Example);
    QCOMPARE(failures_, QStringList());
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // The folder is remembered as the exports' is.
    QCOMPARE(RememberedFolder(), QFileInfo(Example).absolutePath());

    // The command line is asked for a comma so that its result texts can be compared directly with
    // the window's, which follow the German locale.
    const TRun cli = runCli({"compute", "--club", Example, "--json", "--decimal-separator", ","});
    QCOMPARE(cli.status, 0);
    const QJsonObject expected = QJsonDocument::fromJson(cli.out).object();
    QCOMPARE(window->findChild<QLabel*>("ClubName")->text(), expected["club"].toString());

    const QJsonArray sections = expected["sections"].toArray();
    QTableWidget& table = window->table();
    QCOMPARE(table.rowCount(), sections.size());
    const club::TClub file = club::ReadClubFile(Example.toStdString());
    // The two lists run in parallel: entry i of the first is the key in the JSON, entry i of the
    // second the header of the column that shows it. Both have to be changed together.
    const QStringList sector = {"UpDist", "BigR", "SideA", "SideB", "W"};
    const QStringList captions = {"Upper dist.", "Big radius", "Side A", "Side B",
                                  "Draw Vertical."};
    for (int row = 0; row < sections.size(); ++row) {
        const QJsonObject s = sections[row].toObject();
        const QString where = QString(" (row %1)").arg(row);
        QCOMPARE(cell(table, row, "Section"), s["name"].toString());
        QCOMPARE(cell(table, row, "Copies"), QString::number(s["copies"].toInt()));
        QCOMPARE(cell(table, row, "Shape"), s["shape"].toString());
        const QJsonObject results = s["results"].toObject();
        // Lengths in millimetres to a hundredth; the whole value in centimetres on the tooltip.
        const auto mm = [&](const QString& key) {
            return MillimetreText(results[key].toString().replace(',', '.').toDouble() * 10);
        };
        // A rectangle has no sector measures. Its width and height stand in the first two result
        // columns instead, each with its own label as the header does not fit them.
        if (s["shape"].toString() == "rectangle") {
            QCOMPARE(cell(table, row, "Upper dist."), "Width: " + mm("Width"));
            QCOMPARE(cell(table, row, "Big radius"), "Height: " + mm("Height"));
        } else {
            // QVERIFY2 is used here so that a failure names the column and the row; QCOMPARE alone
            // would show just the two texts.
            for (int i = 0; i < sector.size(); ++i) {
                QVERIFY2(cell(table, row, captions[i]) == mm(sector[i]),
                         qPrintable(captions[i] + where + ": " + cell(table, row, captions[i])));
                QCOMPARE(item(table, row, captions[i])->toolTip(),
                         results[sector[i]].toString() + " cm");
            }
        }
        QCOMPARE(cell(table, row, "Area (cm²)"),
                 QString::fromStdString(FormatNumber(s["area_cm2"].toDouble())));
        // The entries as the file gives them: a circumference marked.
        const club::TClubSection& section = file.sections[std::size_t(row)];
        // The entry is compared as the text in the file and not as a number, so it keeps the
        // file's decimal point even though the results beside it are shown with a comma.
        const auto end = [](const club::TSectionEnd& e) {
            return (e.kind == club::TEndKind::Circumference ? "C " : "") +
                   QString::fromStdString(e.text);
        };
        QCOMPARE(cell(table, row, "End 1 (cm)"), end(section.end1));
        QCOMPARE(cell(table, row, "End 2 (cm)"), end(section.end2));
        QCOMPARE(cell(table, row, "Distance"), QString::fromStdString(section.distanceText));
    }
    // A literal beside the computed expectations: it proves that the example does hold a
    // circumference, so the marked case above is really met, and that the mark looks as intended.
    QCOMPARE(cell(table, 3, "End 1 (cm)"), QString("C 20.1"));
    QCOMPARE(window->totalText(),
             "Total area, all copies: " +
                 QString::fromStdString(FormatNumber(expected["total_area_cm2"].toDouble())) +
                 " cm²");
}

// Rows for refused club files. The expected message is the beginning of the one shown, with %1 for
// the path, which is known only once the temporary folder exists.
void TestClubWindow::failuresShowTheirMessage_data() {
    QTest::addColumn<QByteArray>("text"); // empty: no file at all
    QTest::addColumn<QString>("message"); // %1: the file's path
    QTest::newRow("no file") << QByteArray() << "%1: cannot be read: No such file or directory.";
    // The position in the message counts lines and columns from 1: the stray brace is the
    // sixteenth character of the third line, after two spaces, the quoted key, the colon, a space
    // and the opening bracket.
    QTest::newRow("syntax") << QByteArray("{\n  \"name\": \"x\",\n  \"sections\": [}\n")
                            << "%1:3:16: syntax error while parsing value - unexpected '}'; "
                               "expected '[', '{', or a literal.";
    QTest::newRow("unknown field")
        << QByteArray(R"({"name": "x", "sections": [{"name": "body", "diamter1": 4,
            "diameter2": 6, "distance": 5}]})")
        << "%1: section 'body': unknown field 'diamter1'";
    // The diameters 2 and 10 give radii 1 and 5. Their difference of 4 is more than the distance
    // of 3 between the ends, and no straight side can be shorter than the difference of the radii.
    QTest::newRow("cannot exist")
        << QByteArray(R"({"name": "x", "sections": [{"name": "body", "diameter1": 2,
            "diameter2": 10, "distance": 3}]})")
        << "%1: section 'body': distance 3 is shorter than the difference of the radii 4; the "
           "section cannot exist.";
    // Zero is the nearest value below the permitted range of 1 to 1000.
    QTest::newRow("copies")
        << QByteArray(R"({"name": "x", "sections": [{"name": "neck", "diameter1": 2,
            "diameter2": 4, "distance": 8, "copies": 0}]})")
        << "%1: section 'neck': copies must be a whole number from 1 to 1000, not 0.";
}

// Opens each bad file and expects one failure, no club window and an untouched form.
void TestClubWindow::failuresShowTheirMessage() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    if (!text.isEmpty()) {
        write(path, text);
    }
    QCOMPARE(open(path), nullptr);
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].startsWith(message.arg(path)),
             qPrintable(failures_[0] + "\n  expected: " + message.arg(path)));
    // Nothing else changed: no window, the form's entries as they were.
    QVERIFY(shell_->findChildren<TClubWindow*>().isEmpty());
    // The value the form starts with, written with the comma of the test's locale. A refused club
    // that leaked into the form would show here.
    QCOMPARE(shell_->findChild<QLineEdit*>("ER1")->text(), QString("4,385"));
}

// The format travels as an int, which Qt Test can store without the enum being registered as a
// type. Each list of options is used twice: turned into the window's settings and passed as it
// stands to the command line.
void TestClubWindow::exportsMatchTheCommandLine_data() {
    QTest::addColumn<int>("format");
    // Template options set in the window, as the command line's options that ask the same.
    QTest::addColumn<QStringList>("options");
    QTest::newRow("svg") << int(TExportFormat::Svg) << QStringList{};
    QTest::newRow("dxf") << int(TExportFormat::Dxf) << QStringList{};
    QTest::newRow("svg on a3") << int(TExportFormat::Svg) << QStringList{"--paper", "a3"};
    QTest::newRow("dxf on legal") << int(TExportFormat::Dxf) << QStringList{"--paper", "legal"};
    QTest::newRow("svg on a roll")
        << int(TExportFormat::Svg) << QStringList{"--sheet-width", "600"};
    QTest::newRow("dxf on a roll, mirrored, cut lines only")
        << int(TExportFormat::Dxf) << QStringList{"--sheet-width", "450", "--mirror", "--cut-only"};
    QTest::newRow("pdf") << int(TExportFormat::Pdf) << QStringList{};
    QTest::newRow("pdf on a3") << int(TExportFormat::Pdf) << QStringList{"--paper", "a3"};
    QTest::newRow("pdf on a cutting mat, mirrored")
        << int(TExportFormat::Pdf) << QStringList{"--paper", "mat12x24", "--mirror"};
    QTest::newRow("pdf on a3 to print and cut")
        << int(TExportFormat::Pdf) << QStringList{"--paper", "a3", "--print-and-cut", "silhouette"};
}

// Exports the example through the window and through the command line with the same options, then
// compares. SVG and DXF have to agree byte for byte; a PDF is compared by its description and by
// what is drawn on its pages.
void TestClubWindow::exportsMatchTheCommandLine() {
    QFETCH(int, format);
    QFETCH(QStringList, options);
    const TTemplateOptions chosen = TemplateOptionsOf(options);
    // Saved before the club is opened, as the window takes the template options from the stored
    // settings and not from an argument.
    chosen.save();
    TClubWindow* window = open(Example);
    QVERIFY(window != nullptr);
    const QString extension = ExtensionOf(TExportFormat(format));
    QTemporaryDir folder;
    const QString mine = folder.filePath("window." + extension);
    QStringList suggested;
    // The chooser records the name the window suggests and answers with the file in the temporary
    // folder, so that the suggestion can be checked without writing to the user's folder.
    shell_->setFileChooser([&](const QString&, const QString& name, const QString&) {
        suggested << name;
        return mine;
    });
    // Indexed by the value of the export format below, so the order SVG, DXF, PDF has to follow
    // the enum's values.
    const char* buttons[] = {"ClubExportSvg", "ClubExportDxf", "ClubExportPdf"};
    QTest::mouseClick(window->findChild<QPushButton*>(buttons[format]), Qt::LeftButton);
    QCOMPARE(failures_, QStringList());
    QCOMPARE(suggested.size(), 1);
    // The name comes from the club's name, with underscores for the spaces, and not from the name
    // of the club file.
    QCOMPARE(QFileInfo(suggested[0]).fileName(), "Practice_club_52_cm." + extension);

    const QString theirs = folder.filePath("cli." + extension);
    const QStringList arguments =
        QStringList{"export", "--club", Example, "--output", theirs} + options;
    const TRun cli = runCli(arguments);
    QVERIFY2(cli.status == 0, cli.err.constData());
    if (format != int(TExportFormat::Pdf)) {
        // Needed before the comparison: two files that are both missing or empty would also be
        // equal.
        QVERIFY(!contents(mine).isEmpty());
        QCOMPARE(contents(mine), contents(theirs));
        QCOMPARE(shell_->statusBar()->currentMessage(), "Saved window." + extension);
        return;
    }
    // A PDF carries its creation time: compare what mutool draws from each page, and what
    // poppler says of the document.
    const auto info = [](const QString& pdf) {
        // pdfinfo describes the document. The lines that may differ between two runs with the same
        // drawing, the dates and the file size, are removed before the texts are compared.
        QString text = QString::fromUtf8(run("pdfinfo", {pdf}).out);
        text.remove(QRegularExpression("^(CreationDate|ModDate|File size):.*\\n",
                                       QRegularExpression::MultilineOption));
        return text;
    };
    QCOMPARE(info(mine), info(theirs));
    // Demands a known text as well, since the comparison above would also pass with two empty
    // descriptions, for instance when pdfinfo could not read either file.
    QVERIFY(info(mine).contains("clubdeco Practice club 52 cm"));
    const QRegularExpressionMatch pages =
        QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
            .match(info(mine));
    QVERIFY(pages.hasMatch());
    const int count = pages.captured(1).toInt();
    QVERIFY(count >= 1);
    // A print-and-cut export reports more than the pages: its message also counts the files with
    // cut lines and is checked at the end.
    if (!chosen.printAndCut) {
        QCOMPARE(shell_->statusBar()->currentMessage(), SavedText(mine, count));
    }
    // Every path with its colour, width, dashes and points; the first line names the file.
    const auto trace = [](const QString& pdf, int page) {
        // mutool lists the drawing commands of one page. The text up to the first line break holds
        // the file's name, which differs between the two files, so it is cut off. A failed run
        // gives an empty array, which the check for strokes then catches.
        const TRun traced = run("mutool", {"trace", pdf, QString::number(page)});
        return traced.status == 0 ? traced.out.mid(traced.out.indexOf('\n')) : QByteArray();
    };
    for (int page = 1; page <= count; ++page) {
        const QByteArray a = trace(mine, page);
        QVERIFY(a.count("<stroke_path") > 0);
        QVERIFY(a.contains("color=\"0 0 0\""));
        QVERIFY2(a == trace(theirs, page), qPrintable(QString("page %1 differs").arg(page)));
    }
    // A print-and-cut PDF has the cut lines of each page beside it, as the command line's.
    for (int page = 1; page <= count; ++page) {
        const QString cut = QString("-cut-%1.svg").arg(page);
        // For an export without cut lines both files are missing and both contents empty, so this
        // comparison passes; the next line then demands that the window's file exists exactly when
        // cut lines were asked for.
        QCOMPARE(contents(folder.filePath("window" + cut)), contents(folder.filePath("cli" + cut)));
        QCOMPARE(QFileInfo::exists(folder.filePath("window" + cut)), chosen.printAndCut);
    }
    if (chosen.printAndCut) {
        QCOMPARE(shell_->statusBar()->currentMessage(),
                 SavedText(mine, count) + QString("; cut lines in %1 files beside it").arg(count));
    }
}

// An export that fails must leave an existing file of the chosen name as it was.
void TestClubWindow::failedExportKeepsTheEarlierFile() {
    // A template larger than the paper: planning fails before anything is written.
    QTemporaryDir folder;
    const QString club = folder.filePath("big.json");
    write(club, R"({"name": "Big", "sections": [{"name": "body", "diameter1": 30,
        "diameter2": 60, "distance": 40}]})");
    TClubWindow* window = open(club);
    QVERIFY(window != nullptr);
    QCOMPARE(failures_, QStringList());
    const QString path = folder.filePath("big.svg");
    // Known bytes in the target, so that truncating, replacing or deleting the file would all show
    // at the end.
    write(path, "earlier");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    QTest::mouseClick(window->findChild<QPushButton*>("ClubExportSvg"), Qt::LeftButton);
    QCOMPARE(failures_.size(), 1);
    const TRun cli = runCli({"export", "--club", club, "--output", folder.filePath("cli.svg")});
    QCOMPARE(cli.status, 1);
    // The window shows the command line's first error line in its own wording: FailureText makes
    // the one from the other, and only that first line is taken from the output.
    QCOMPARE(failures_[0], FailureText(QString::fromUtf8(cli.err).section('\n', 0, 0)));
    QCOMPARE(contents(path), QByteArray("earlier"));
}

// Checks, without a window, how template options and paper become a request for club sheets. The
// numbers passed are the paper's width and height and the margin the device itself needs, all in
// millimetres.
void TestClubWindow::clubSheetsRequestFollowsTheOptions() {
    TTemplateOptions options;
    // Default options on an A4 sheet with a device that needs no margin: the request still keeps
    // 10 mm at the edges.
    club::TClubSheetsRequest request = ClubSheetsRequest(options, 210, 297, 0);
    QCOMPARE(request.widthMm, 210.0);
    QCOMPARE(request.heightMm, 297.0);
    QCOMPARE(request.marginMm, 10.0);
    QVERIFY(!request.roll);
    QCOMPARE(request.oversize.kind, TLayoutKind::Page);
    options.marginMm = 15;
    // The margin is the largest of three: the option, the device's own and 10 mm. An option of 15
    // gives 15 with a device margin of 0, but 17 with one of 17; an option of 4 is raised to 10.
    QCOMPARE(ClubSheetsRequest(options, 210, 297, 0).marginMm, 15.0);
    // Never nearer the edge than the device prints, nor than a club's sheets keep, as the
    // command line's --margin.
    QCOMPARE(ClubSheetsRequest(options, 210, 297, 17).marginMm, 17.0);
    options.marginMm = 4;
    QCOMPARE(ClubSheetsRequest(options, 210, 297, 0).marginMm, 10.0);
    // Too large a template goes on tiles or in pieces as the options' layout says.
    options.layout = "pieces";
    // The tab belongs to the layout in pieces and the overlap to the one in tiles, so each is
    // checked under its own layout.
    options.tabMm = 7;
    request = ClubSheetsRequest(options, 210, 297, 0);
    QCOMPARE(request.oversize.kind, TLayoutKind::Pieces);
    QCOMPARE(request.oversize.tabMm, 7.0);
    options.layout = "tiles";
    options.overlapMm = 12;
    request = ClubSheetsRequest(options, 210, 297, 0);
    QCOMPARE(request.oversize.kind, TLayoutKind::Tiles);
    QCOMPARE(request.oversize.overlapMm, 12.0);
    QVERIFY(request.oversize.rulers);
    options.rulers = false;
    QVERIFY(!ClubSheetsRequest(options, 210, 297, 0).oversize.rulers);
    // The paper has not been set up to here, so this is the default for exported files.
    QCOMPARE(ClubFilePaper(options).name, std::string("a4"));
    options.paper = "legal";
    QCOMPARE(ClubFilePaper(options).name, std::string("legal"));
}

// Rows of a club's name and the file name suggested for it; the extension is added after the name
// has been made fit for a file.
void TestClubWindow::clubFileName_data() {
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("name");
    QTest::newRow("example") << "Practice club 52 cm"
                             << "Practice_club_52_cm.svg";
    // Both kinds of slash become underscores, so the name cannot lead into another folder. The
    // first dot is replaced too, but the second stays: "../a/b\c" turns into "_._a_b_c".
    QTest::newRow("slashes") << "../a/b\\c"
                             << "_._a_b_c.svg";
    // Nothing but blanks leaves no name to use, so a fixed one takes its place.
    QTest::newRow("empty") << "  "
                           << "club.svg";
    // The name is cut to 60 characters; the extension is not counted among them.
    QTest::newRow("long") << QString(100, u'x') << QString(60, u'x') + ".svg";
    // A letter outside ASCII becomes one underscore, not one for each of its bytes in UTF-8: the ü
    // takes two bytes there but gives a single underscore.
    QTest::newRow("non-ASCII") << "Keulen für Jörg"
                               << "Keulen_f_r_J_rg.svg";
}

void TestClubWindow::clubFileName() {
    QFETCH(QString, club);
    QFETCH(QString, name);
    QCOMPARE(ClubFileName(club.toStdString(), "svg"), name);
}

// Needs a real CUPS queue, named by an environment variable, and is skipped without one. It
// compares the number of sheets in four places: the command line's export, the preview, the print
// job and, where the queue writes one, the resulting PDF.
void TestClubWindow::previewAndPrintOnTheQueue() {
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_PRINTER");
    if (queue.isEmpty()) {
        QSKIP("no CUPS test queue (./test's CUPS service adds it)");
    }
    TTemplateOptions options;
    options.paper = "a4";
    options.save();
    shell_->form().printer().SelectPrinter(queue);
    TClubWindow* window = open(Example);
    QVERIFY(window != nullptr);
    TClubPreview* preview = window->openPreview();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // As many sheets as the command line lays the club on that paper.
    const TRun cli = runCli({"export", "--club", Example, "--output",
                             QDir::temp().filePath("clubdeco-window-club.pdf"), "--json"});
    QCOMPARE(cli.status, 0);
    const int sheets = QJsonDocument::fromJson(cli.out).object()["pages"].toArray().size();
    // The sheets may be laid out after the window is shown, so the count is tried again while
    // events run, until it matches or the macro's time is over.
    QTRY_COMPARE(preview->pageCount(), sheets);
    QCOMPARE(preview->summary(), QString("%1 sheets").arg(sheets));
    preview->close();

    // The print itself, as the preview's print dialog hands it over: one job on the queue.
    const QSet<QString> before = jobIds(queue);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    TClubPreview job(window->job(), printer);
    job.paintPages(&printer);
    QCOMPARE(failures_, QStringList());
    QCOMPARE(notices_, QStringList());
    QCOMPARE(job.pageCount(), sheets);
    // Jobs that were on the queue before are subtracted, so those left by earlier tests do not
    // count.
    const QSet<QString> jobs = jobIds(queue) - before;
    QCOMPARE(jobs.size(), 1);
    // The queue's PDF has a page a sheet.
    const QString out = qEnvironmentVariable("CLUBDECO_TEST_PRINTER_OUT");
    // The folder where the queue leaves its PDF files is optional; without it the test ends with
    // the check of the job.
    if (!out.isEmpty()) {
        QString pdf;
        QDeadlineTimer deadline(30000);
        // The scheduler works on the job after it has been handed over, so the file may come
        // later. The folder is searched again about five times a second for up to 30 seconds, with
        // the events running in between.
        while (pdf.isEmpty() && !deadline.hasExpired()) {
            // The file name ends in the job's number, which keeps PDFs of other jobs out. Taking
            // the first element is valid because the set was just checked to hold exactly one.
            const QStringList found =
                QDir(out).entryList({"*-job_" + *jobs.begin() + ".pdf"}, QDir::Files);
            if (found.isEmpty()) {
                QTest::qWait(200);
            } else {
                pdf = QDir(out).filePath(found.front());
            }
        }
        QVERIFY2(!pdf.isEmpty(), "the job left no PDF");
        // The file may be found while it is still being written, when pdfinfo cannot yet read it,
        // so the page count is asked again for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromUtf8(run("pdfinfo", {pdf}).out)
                .contains(QRegularExpression(QString("^Pages:\\s+%1$").arg(sheets),
                                             QRegularExpression::MultilineOption)),
            10000);
        QFile::remove(pdf);
    }
}

// Each row names the variable that holds a queue in a certain state, and what the window tells
// about it. A refusal or a fault is a failure, while a paused queue gives a notice, as the job is
// accepted and waits.
void TestClubWindow::printTellsWhatTheQueueDid_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("notice");
    QTest::newRow("rejecting") << "CLUBDECO_TEST_PRINTER_REJECTING"
                               << "The printer %1 is not accepting jobs."
                               << "";
    QTest::newRow("paused") << "CLUBDECO_TEST_PRINTER_PAUSED"
                            << ""
                            << "The printer %1 is paused: the job waits in its queue.";
    // Its backend cannot open the device: the scheduler stops the queue under the job.
    QTest::newRow("stopped by its fault")
        << "CLUBDECO_TEST_PRINTER_BROKEN"
        << "The printer %1 stopped the job: clubdeco-scaled: no folder /nonexistent/clubdeco-test."
        << "";
}

// Prints the example on a queue in a special state and compares both message lists whole, so a
// failure told as a notice, or told twice, does not pass.
void TestClubWindow::printTellsWhatTheQueueDid() {
    QFETCH(QString, variable);
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    const QString queue = qEnvironmentVariable(variable.toLatin1().constData());
    if (queue.isEmpty()) {
        QSKIP("no such test queue (./test's CUPS service adds it)");
    }
    // The stopped queue is enabled anew before and after, as its job stops it again.
    const auto reset = [&] {
        // Removes all jobs of the queue and their files. On the paused queue the job would
        // otherwise stay and wait.
        run("cancel", {"-x", "-a", queue});
        // Only this queue is enabled again; enabling the paused one would undo the very state its
        // row tests.
        if (variable == "CLUBDECO_TEST_PRINTER_BROKEN") {
            run("cupsenable", {queue});
        }
    };
    reset();
    // Runs the same reset on leaving, also when a check fails halfway. The guard refers to `queue`
    // and `variable`, which are declared before it and so still exist when it runs.
    const auto purge = qScopeGuard(reset);
    TClubWindow* window = open(Example);
    QVERIFY(window != nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    TClubPreview job(window->job(), printer);
    job.paintPages(&printer);
    QCOMPARE(failures_, failure.isEmpty() ? QStringList() : QStringList{failure.arg(queue)});
    QCOMPARE(notices_, notice.isEmpty() ? QStringList() : QStringList{notice.arg(queue)});
}

// Rows of an entry as typed, the decimal separator in force and the number to be written into
// JSON. The conversion works on the text, so digits are kept as typed and not rounded through a
// double.
void TestClubWindow::jsonNumberOfEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("number"); // empty: refused
    QTest::newRow("comma") << "4,385"
                           << ","
                           << "4.385";
    QTest::newRow("point") << "4.385"
                           << "."
                           << "4.385";
    QTest::newRow("spaces and plus") << "  +5,97 "
                                     << ","
                                     << "5.97";
    // JSON wants a digit before the decimal point, so a zero is put there.
    QTest::newRow("lone fraction") << ",5"
                                   << ","
                                   << "0.5";
    // JSON does not allow a point without digits after it, so the separator is dropped.
    QTest::newRow("trailing separator") << "5,"
                                        << ","
                                        << "5";
    QTest::newRow("lone separator") << ","
                                    << ","
                                    << "0";
    // Leading zeros are not allowed in JSON and go; the zero at the end is allowed and stays.
    QTest::newRow("leading zeros") << "007,10"
                                   << ","
                                   << "7.10";
    // An exponent mark without digits counts for nothing in an entry but is an error in JSON, so
    // it is left out.
    QTest::newRow("empty exponent") << "1E"
                                    << ","
                                    << "1";
    QTest::newRow("exponent") << "1,5e-03"
                              << ","
                              << "1.5e-03";
    // The sign of zero is kept, as minus zero is a value of its own in a double.
    QTest::newRow("minus zero") << "-0"
                                << ","
                                << "-0";
    QTest::newRow("many digits") << "4,38500000000000000000001"
                                 << ","
                                 << "4.38500000000000000000001";
    // The point is not the separator in force, so the entry is refused instead of being read as
    // 4.385 or as a grouped 4385.
    QTest::newRow("point under a comma") << "4.385"
                                         << ","
                                         << "";
    QTest::newRow("empty") << ""
                           << ","
                           << "";
    // Blanks are dropped at the ends, but one between digits makes the entry invalid.
    QTest::newRow("inner space") << "1 000"
                                 << ","
                                 << "";
}

void TestClubWindow::jsonNumberOfEntry() {
    QFETCH(QString, entry);
    QFETCH(QString, separator);
    QFETCH(QString, number);
    // A row ends in one of two ways. A converted entry has to match the expected text, which also
    // fails a row that should have been refused, as its expected text is empty. A refused one
    // arrives in the catch block, where only such rows may pass.
    try {
        const std::string json = JsonNumberOfEntry(entry.toStdString(), separator.toStdString());
        QCOMPARE(QString::fromStdString(json), number);
        // The same value to the last bit, read as a club file's number is read.
        QCOMPARE(ReadNumber(json, "."), ReadNumber(entry.toStdString(), separator.toStdString()));
    } catch (const TFailure&) {
        QVERIFY2(number.isEmpty(), "refused");
    }
}

namespace {

// Computes in the window.
void compute(TMainShell& shell, const QStringList& entries) {
    // The entries are given in the order first end, second end, distance, as texts in the form the
    // user types them. The button is clicked so that the reading and checking of the form run as
    // they do for a user.
    shell.findChild<QLineEdit*>("ER1")->setText(entries[0]);
    shell.findChild<QLineEdit*>("ER2")->setText(entries[1]);
    shell.findChild<QLineEdit*>("EDist")->setText(entries[2]);
    QTest::mouseClick(shell.findChild<QPushButton*>("BCompute"), Qt::LeftButton);
}

// The last section of the club at `path` as a club file reads and computes it.
club::TClubSectionResult lastSection(const QString& path, QString* name = nullptr) {
    // Reads the file from disk anew, so what is checked is what was written and not what the
    // window still remembers. The club needs at least one section, as the last one is taken.
    const club::TClub club = club::ReadClubFile(path.toStdString());
    if (name) {
        *name = QString::fromStdString(club.sections.back().name);
    }
    return club::ComputeClubSection(club.sections.back(), club.fileName);
}

// The values are compared exactly and without a tolerance. A section written to a club file has to
// read back as the same doubles and so compute to the same results; a tolerance would hide digits
// lost on the way.
bool sameResults(const TDecoration& a, const TDecoration& b) {
    return a.UpDist == b.UpDist && a.BigR == b.BigR && a.SideA == b.SideA && a.SideB == b.SideB &&
           a.W == b.W;
}

} // namespace

// Rows of a club file before and after a section is added. The new section takes over the layout
// of the last one, including its line ends and indentation, and the rest of the text stays as it
// is.
void TestClubWindow::appendSection_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray a = R"({"name": "a", "diameter1": 2, "diameter2": 4, "distance": 8})";
    const QByteArray added =
        R"({"name": "new", "diameter1": 4.385, "diameter2": 5.97, "distance": 4, "copies": 1})";
    QTest::newRow("one line") << R"({"name": "c", "sections": [)" + a + "]}"
                              << R"({"name": "c", "sections": [)" + a + ", " + added + "]}";
    // The line break and the four spaces in front of the existing section are repeated before the
    // new one, after a comma.
    QTest::newRow("a section a line")
        << "{\n  \"sections\": [\n    " + a + "\n  ],\n  \"name\": \"c\"\n}\n"
        << "{\n  \"sections\": [\n    " + a + ",\n    " + added + "\n  ],\n  \"name\": \"c\"\n}\n";
    // Here the last section has its fields on lines of their own, so the new one gets a line per
    // field, with the same tabs and CRLF line ends, even though the old one keeps three fields on
    // one line.
    QTest::newRow("CRLF, spread over lines")
        << QByteArray("{\r\n\t\"name\": \"c\",\r\n\t\"sections\": [\r\n\t\t{\r\n\t\t\t\"name\": "
                      "\"a\",\r\n\t\t\t\"diameter1\": 2, \"diameter2\": 4, \"distance\": "
                      "8\r\n\t\t}\r\n\t]\r\n}")
        << QByteArray("{\r\n\t\"name\": \"c\",\r\n\t\"sections\": [\r\n\t\t{\r\n\t\t\t\"name\": "
                      "\"a\",\r\n\t\t\t\"diameter1\": 2, \"diameter2\": 4, \"distance\": "
                      "8\r\n\t\t},\r\n\t\t{\r\n\t\t\t\"name\": \"new\",\r\n\t\t\t\"diameter1\": "
                      "4.385,\r\n\t\t\t\"diameter2\": 5.97,\r\n\t\t\t\"distance\": "
                      "4,\r\n\t\t\t\"copies\": 1\r\n\t\t}\r\n\t]\r\n}");
    // Brackets inside names, and the key written with an escape: the scanner reads strings.
    const QByteArray tricky = R"({"name": "a]}", "diameter1": 2, "diameter2": 4, "distance": 8})";
    // In a raw literal the escape stays as six characters in the JSON text, where it stands for
    // the letter i. The key is "sections" only once it is decoded, so a plain search for that word
    // would not find the list.
    QTest::newRow("brackets in a name, escaped key")
        << R"({"name": "[c]", "sect\u0069ons": [)" + tricky + "]}"
        << R"({"name": "[c]", "sect\u0069ons": [)" + tricky + ", " + added + "]}";
}

void TestClubWindow::appendSection() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // Name, first end, second end and distance, as typed with a decimal comma; the expected texts
    // hold them with a point.
    const TNewSection section{"new", "4,385", "5,97", "4"};
    QCOMPARE(
        QByteArray::fromStdString(AppendSection(before.toStdString(), "club.json", section, ",")),
        after);
    // A name used already is refused as such.
    const TNewSection again{"a", "4,385", "5,97", "4"};
    // The row with brackets has a section named "a]}", not "a", so there the name is still free
    // and nothing is to be refused.
    if (!before.contains("a]}")) {
        QVERIFY_THROWS_EXCEPTION(TDuplicateSection,
                                 AppendSection(before.toStdString(), "club.json", again, ","));
    }
}

// Add to club is offered only while the results belong to the entries on show: not before the
// first Compute, not after an entry is edited, and not after a Compute that fails on an empty
// entry.
void TestClubWindow::addToClubFollowsCompute() {
    QAction* add = action(shell_.get(), "AddToClub");
    QVERIFY(!add->isEnabled());
    compute(*shell_, {"4,385", "5,97", "4"});
    QVERIFY(add->isEnabled());
    shell_->findChild<QLineEdit*>("EDist")->setText("5");
    QVERIFY(!add->isEnabled());
    QTest::mouseClick(shell_->findChild<QPushButton*>("BCompute"), Qt::LeftButton);
    QVERIFY(add->isEnabled());
    shell_->findChild<QLineEdit*>("ER2")->setText("");
    QTest::mouseClick(shell_->findChild<QPushButton*>("BCompute"), Qt::LeftButton);
    QVERIFY(!add->isEnabled());
}

void TestClubWindow::addToClubKeepsEveryOtherByte_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("defaults") << QStringList{"4,385", "5,97", "4"};
    // Wide end first, digits beyond a double, and shapes a JSON number does not take.
    QTest::newRow("unusual entries") << QStringList{" +9,0000000000000000000001", "5,", "20E0"};
}

// Adds a section to a copy of the example and checks the new file from several sides: the
// untouched bytes around the insertion, the text inserted, the permissions, leftover files, and
// the results computed from it.
void TestClubWindow::addToClubKeepsEveryOtherByte() {
    QFETCH(QStringList, entries);
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    const QByteArray earlier = contents(Example);
    write(path, earlier);
    // No access for others, which differs from what a new file commonly gets, so a file that was
    // replaced without carrying over its permissions would show. The next line reads back what the
    // file system really holds.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFile::permissions(path);
    compute(*shell_, entries);
    QCOMPARE(failures_, QStringList());
    // Decoration is global and belongs to the window's last computation, so it is copied before
    // anything else can change it.
    const TDecoration shown = Decoration;
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    QStringList asked;
    shell_->setTextAsker([&](const QString&, const QString& label, const QString&) {
        asked << label;
        return std::optional<QString>("my neck");
    });
    action(shell_.get(), "AddToClub")->trigger();
    QCOMPARE(failures_, QStringList());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(notices_, QStringList{"The section 'my neck' is now the last of club.json."});

    // Inserted after the last section; the bytes before and after it are the file's.
    const QByteArray now = contents(path);
    // The last ']' of the example closes its list of sections, and the last '}' before that closes
    // the last section. One past it is where the new text has to begin.
    const qsizetype end = earlier.lastIndexOf('}', earlier.lastIndexOf(']')) + 1;
    QVERIFY(now.size() > earlier.size());
    // The old file is split at that point: its head has to begin the new file and its tail has to
    // end it. What lies between, as long as the difference of the two sizes, is the insertion.
    QCOMPARE(now.left(end), earlier.left(end));
    QCOMPARE(now.right(earlier.size() - end), earlier.mid(end));
    const QByteArray added = now.mid(end, now.size() - earlier.size());
    QVERIFY2(added.startsWith(",\n        {\n            \"name\": \"my neck\",\n"),
             added.constData());
    QVERIFY2(added.endsWith("\n            \"copies\": 1\n        }"), added.constData());
    // The numbers must neither be quoted with their comma nor keep the plus sign, as JSON allows
    // neither form for a number.
    QVERIFY2(!added.contains("\"4,") && !added.contains("+"), added.constData());
    // The permissions stay.
    QCOMPARE(QFile::permissions(path), permissions);
    // Hidden files are listed as well, so a temporary file left over from the writing would be
    // found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"club.json"});

    QString name;
    const club::TClubSectionResult section = lastSection(path, &name);
    QCOMPARE(name, QString("my neck"));
    QVERIFY(sameResults(section.result.record, shown));
    // The four sections of the example and the new one.
    QCOMPARE(club::ReadClubFile(path.toStdString()).sections.size(), std::size_t(5));
}

// A chosen file that does not exist is created as a club of one section.
void TestClubWindow::addToClubMakesANewFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("Summer set.json");
    compute(*shell_, {"4,385", "5,97", "4"});
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    shell_->setTextAsker([](const QString&, const QString&, const QString&) {
        // The quotes in the name have to be escaped in the JSON; reading the file back shows that
        // they were.
        return std::optional<QString>("body \"top\"");
    });
    action(shell_.get(), "AddToClub")->trigger();
    QCOMPARE(failures_, QStringList());
    const club::TClub club = club::ReadClubFile(path.toStdString());
    // The new club is named after its file, without the extension.
    QCOMPARE(club.name, std::string("Summer set"));
    QCOMPARE(club.sections.size(), std::size_t(1));
    QCOMPARE(club.sections[0].name, std::string("body \"top\""));
    QCOMPARE(club.sections[0].end1.text, std::string("4.385"));
    QCOMPARE(club.sections[0].copies, 1);
    QVERIFY(sameResults(lastSection(path).result.record, Decoration));
    // A cancelled name writes nothing.
    const QString other = folder.filePath("other.json");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return other; });
    // An empty optional is the answer of a cancelled dialog, unlike an empty text, which would be
    // a name to refuse.
    shell_->setTextAsker(
        [](const QString&, const QString&, const QString&) { return std::nullopt; });
    action(shell_.get(), "AddToClub")->trigger();
    QVERIFY(!QFile::exists(other));
}

// Rows of existing files that are not valid clubs; the messages are the beginnings of those
// expected.
void TestClubWindow::addToClubRefusesAnInvalidFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message"); // %1: the path
    QTest::newRow("no sections") << QByteArray("{\"name\": \"x\"}\n") << "%1: sections is missing.";
    QTest::newRow("not JSON") << QByteArray("name: x\n") << "%1:1:2: syntax error";
    // An existing empty file is an error and is not filled like a new one.
    QTest::newRow("empty") << QByteArray("") << "%1:1:1: syntax error";
    QTest::newRow("bad section")
        << QByteArray(R"({"name": "x", "sections": [{"name": "a", "diameter1": 1}]})")
        << "%1: section 'a': ";
    // The file is computed as well as read: its fields are all in order, but radii of 1 and 5 do
    // not fit a distance of 3.
    QTest::newRow("section that cannot exist")
        << QByteArray(R"({"name": "x", "sections": [{"name": "a", "diameter1": 2,
            "diameter2": 10, "distance": 3}]})")
        << "%1: section 'a': distance 3 is shorter";
}

void TestClubWindow::addToClubRefusesAnInvalidFile() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    write(path, text);
    compute(*shell_, {"4,385", "5,97", "4"});
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    int asked = 0;
    shell_->setTextAsker([&](const QString&, const QString&, const QString&) {
        ++asked;
        return std::optional<QString>("neck");
    });
    action(shell_.get(), "AddToClub")->trigger();
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].startsWith(message.arg(path)), qPrintable(failures_[0]));
    // The file is read and checked before the name is asked for, so nobody types a name for
    // nothing.
    QCOMPARE(asked, 0);
    QCOMPARE(contents(path), text);
    QCOMPARE(notices_, QStringList());
}

void TestClubWindow::addToClubRefusesAFolder() {
    QTemporaryDir folder;
    compute(*shell_, {"4,385", "5,97", "4"});
    const QString path = folder.filePath("club.json");
    // A folder with the name of a club file, since the chooser here can return any path.
    QVERIFY(QDir(folder.path()).mkdir("club.json"));
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    shell_->setTextAsker(
        [](const QString&, const QString&, const QString&) { return std::optional<QString>("a"); });
    action(shell_.get(), "AddToClub")->trigger();
    QCOMPARE(failures_, QStringList{path + ": is not a club file but a folder or a device."});
    QVERIFY(QFileInfo(path).isDir());
}

void TestClubWindow::addToClubAsksAgainForAUsedName() {
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    write(path, contents(Example));
    compute(*shell_, {"4,385", "5,97", "4"});
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    // The answers are taken one by one: the first is the name of a section in the example, the
    // second is blank, the third is free. One question too many would take from an empty list, and
    // one too few leaves an answer over, which the check after the action finds.
    QStringList answers = {"neck", "  ", "neck 2"};
    shell_->setTextAsker([&](const QString&, const QString&, const QString&) {
        return std::optional<QString>(answers.takeFirst());
    });
    action(shell_.get(), "AddToClub")->trigger();
    QCOMPARE(answers, QStringList());
    QCOMPARE(failures_, QStringList({path + " already has a section named 'neck'",
                                     "A section needs a name."}));
    QString name;
    lastSection(path, &name);
    QCOMPARE(name, QString("neck 2"));
}

void TestClubWindow::cancelledPackingWritesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("svg") << "ClubExportSvg";
    QTest::newRow("dxf") << "ClubExportDxf";
    QTest::newRow("pdf") << "ClubExportPdf";
    QTest::newRow("print") << "print";
}

// Starts a packing that takes minutes, cancels it from its progress dialog and checks that no file
// was left, for the three export formats and for printing.
void TestClubWindow::cancelledPackingWritesNothing() {
    QFETCH(QString, how);
    QTemporaryDir folder;
    const QString club = folder.filePath("many.json");
    write(club, slowClub());
    TClubWindow* window = open(club);
    QVERIFY(window != nullptr);
    const QString target = folder.filePath(how == "print" ? "printed.pdf" : "club.out");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return target; });

    // The window's events go on while it packs: a timer ticks, and once it has ticked a while
    // Cancel is pressed on the progress dialog.
    int ticks = 0;
    // Minus one says that the dialog has not been seen yet; afterwards it holds the tick at which
    // it first showed.
    int ticksShown = -1;
    QTimer clock;
    connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        QProgressDialog* progress = workProgress();
        if (progress != nullptr && ticksShown < 0) {
            ticksShown = ticks;
        }
        // The click waits for 20 more ticks, about 200 ms at 10 ms each. They can only come when
        // the packing lets the event loop run, so a window that froze would not reach this point.
        if (progress != nullptr && ticks >= ticksShown + 20) {
            progress->findChild<QPushButton*>()->click();
            // Stopping the clock keeps Cancel from being pressed a second time.
            clock.stop();
        }
    });
    clock.start(10);
    if (how == "print") {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        TClubPreview job(window->job(), printer);
        job.paintPages(&printer);
        // A cancelled print lays out no sheets, so the count stays zero.
        QCOMPARE(job.pageCount(), 0);
    } else {
        QTest::mouseClick(window->findChild<QPushButton*>(how), Qt::LeftButton);
        QCOMPARE(shell_->statusBar()->currentMessage(), "Export cancelled: nothing was written");
    }
    QVERIFY2(ticksShown >= 0, "no progress dialog");
    QVERIFY(ticks >= ticksShown + 20);
    QCOMPARE(failures_, QStringList());
    QVERIFY(!QFileInfo::exists(target));
    // With hidden names aside, the club file has to be the only one in the folder, so partial
    // outputs under another name show as well.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"many.json"});
}

// Uses the slow club on purpose: if packing began before the printer was checked, its progress
// dialog would stay up long enough for the timer to see it.
void TestClubWindow::noPrinterIsToldBeforeAnyPacking() {
    QTemporaryDir folder;
    const QString club = folder.filePath("many.json");
    write(club, slowClub());
    TClubWindow* opened = open(club);
    QVERIFY(opened != nullptr);
    // What Qt falls back to on a system without printers: PDF output to no file, as the main
    // window's printer object.
    TFMain form;
    QPrinter& none = form.printer().qprinter();
    none.setOutputFormat(QPrinter::PdfFormat);
    // Confirms that the printer object really is in the state the test is about, PDF output
    // without a file name, as the rest proves nothing otherwise.
    QVERIFY(none.outputFormat() == QPrinter::PdfFormat && none.outputFileName().isEmpty());
    // The second window shares the opened club but prints through this form's printer. The form is
    // declared first, so it outlives the window that uses it.
    TClubWindow window(opened->job(), {}, form);
    bool packed = false;
    QTimer watch;
    // Looks for the progress dialog every 10 ms and remembers a sighting, so a dialog that was
    // shown and closed again still counts.
    connect(&watch, &QTimer::timeout, [&] { packed = packed || workProgress() != nullptr; });
    watch.start(10);
    QTest::mouseClick(window.findChild<QPushButton*>("ClubPrint"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList{"There is no default printer currently selected."});
    QVERIFY(window.findChildren<TClubPreview*>().isEmpty());
    QVERIFY(!packed);

    // A print handed a printer object without a printer stops at once too.
    TClubPreview job(opened->job(), none);
    job.paintPages(&none);
    // One failure from the button and one from the print itself, as the latter makes the check on
    // its own.
    QCOMPARE(failures_.size(), 2);
    QCOMPARE(failures_.back(), "There is no default printer currently selected.");
    QVERIFY(!packed);
}

void TestClubWindow::tooLargeADrawingIsToldBeforeAnyPacking() {
    // 10 sections × 1000 copies side by side pass what a vector file holds: the window says
    // so as the command line does, before packing (no progress shows), and writes nothing.
    QTemporaryDir folder;
    const QString club = folder.filePath("long.json");
    // Ten sections of 1000 copies are 10000 templates, exactly as many as a club may have. The
    // club therefore opens without a failure, and it is the size of the drawing that is refused at
    // the export.
    QByteArray sections;
    for (int i = 1; i <= 10; ++i) {
        sections += (i > 1 ? "," : "") +
                    QByteArray(R"({"name": "neck %1", "diameter1": 2.6, "diameter2": 4,)"
                               R"( "distance": 8, "copies": 1000, "stripes": 360})")
                        .replace("%1", QByteArray::number(i));
    }
    write(club, R"({"name": "Long", "sections": [)" + sections + "]}");
    TClubWindow* window = open(club);
    QVERIFY(window != nullptr);
    QCOMPARE(failures_, QStringList());
    bool packed = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { packed = packed || workProgress() != nullptr; });
    watch.start(10);
    for (const QString& format : {QString("Svg"), QString("Dxf")}) {
        const QString path = folder.filePath("long." + format.toLower());
        shell_->setFileChooser(
            [&](const QString&, const QString&, const QString&) { return path; });
        // The button's name is put together from the format, while the file's extension is the
        // same word in lower case.
        QTest::mouseClick(window->findChild<QPushButton*>("ClubExport" + format),
                          Qt::LeftButton);
        const TRun cli = runCli({"export", "--club", club, "--output", path});
        QCOMPARE(cli.status, 1);
        QVERIFY2(cli.err.contains("its templates take at least"), cli.err.constData());
        QCOMPARE(failures_.size(), 1);
        // Taking the message out empties the list, so the count of one holds for the second format
        // too.
        QCOMPARE(failures_.takeFirst(),
                 FailureText(QString::fromUtf8(cli.err).section('\n', 0, 0)));
        QVERIFY(!QFile::exists(path));
    }
    QVERIFY(!packed);
}

void TestClubWindow::readOnlyTargetIsAskedOrRefused_data() {
    QTest::addColumn<QString>("how");   // an action of the main window, or a club's button
    QTest::addColumn<bool>("readOnly"); // the target's mode: 0444, else 0644
    QTest::addColumn<bool>("answer");   // to "… is read-only. Replace it?"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("failure");
    QTest::newRow("export kept") << "ExportSvg" << true << false << true << false << "";
    QTest::newRow("export replaced") << "ExportDxf" << true << true << true << true << "";
    QTest::newRow("writable not asked") << "ExportPdf" << false << false << false << true << "";
    QTest::newRow("club export kept") << "ClubExportDxf" << true << false << true << false << "";
    QTest::newRow("club export replaced") << "ClubExportSvg" << true << true << true << true << "";
    QTest::newRow("add to club refused")
        << "AddToClub" << true << true << false << false << "%1: is read-only: nothing was added.";
}

// Exports or adds to an existing file that is read-only or writable, and checks the question
// asked, the failure told and whether the file's bytes changed.
void TestClubWindow::readOnlyTargetIsAskedOrRefused() {
    QFETCH(QString, how);
    QFETCH(bool, readOnly);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    // One target serves all rows. It holds a copy of the example club because Add to club has to
    // be able to read it; an export takes the chosen name as it is, whatever its extension.
    const QString target = folder.filePath("target.json");
    const QByteArray earlier = contents(Example);
    write(target, earlier);
    QFile::setPermissions(target, readOnly ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                           : QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther);
    // Gives the main window a computed decoration, without which Add to club is not enabled.
    compute(*shell_, {"4,385", "5,97", "4"});
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return target; });
    shell_->setTextAsker(
        [](const QString&, const QString&, const QString&) { return std::optional<QString>("a"); });
    QStringList questions;
    shell_->setReplaceAsker([&](const QString& question) {
        questions << question;
        return answer;
    });
    // Names that begin with "Club" are buttons of a club's window, the others actions of the main
    // window.
    if (how.startsWith("Club")) {
        TClubWindow* window = open(Example);
        QVERIFY(window != nullptr);
        QTest::mouseClick(window->findChild<QPushButton*>(how), Qt::LeftButton);
    } else {
        action(shell_.get(), how.toLatin1().constData())->trigger();
    }
    QCOMPARE(questions, asked ? QStringList{target + " is read-only. Replace it?"} : QStringList());
    QCOMPARE(failures_, failure.isEmpty() ? QStringList() : QStringList{failure.arg(target)});
    // A copy of the club replaced by a drawing differs from the earlier bytes; a kept file does
    // not.
    QCOMPARE(contents(target) != earlier, replaced);
}

// Rows pair a way to export with a way to name the input file again: by its own path, by a
// symbolic link or by a hard link.
void TestClubWindow::exportNeverReplacesItsInput_data() {
    QTest::addColumn<QString>("how");    // a club's button, or an action of the main window
    QTest::addColumn<QString>("target"); // how the file chosen names the input
    QTest::addColumn<QString>("failure");
    const QString club = "Cannot write '%1': it is the club file this window shows.";
    const QString artwork = "Cannot write '%1': it is the artwork of the decoration (%2)";
    QTest::newRow("club file, svg") << "ClubExportSvg" << "itself" << club;
    QTest::newRow("club file through a link, dxf") << "ClubExportDxf" << "link" << club;
    QTest::newRow("club file by another name, pdf") << "ClubExportPdf" << "hard link" << club;
    QTest::newRow("artwork, svg") << "ExportSvg" << "itself" << artwork;
    QTest::newRow("artwork through a link, pdf") << "ExportPdf" << "link" << artwork;
}

void TestClubWindow::exportNeverReplacesItsInput() {
    QFETCH(QString, how);
    QFETCH(QString, target);
    QFETCH(QString, failure);
    // The drawing would replace the very file it is drawn from: refused, the file kept.
    QTemporaryDir folder;
    const bool club = how.startsWith("Club");
    const QString input = folder.filePath(club ? "mine.json" : "logo.svg");
    const QByteArray earlier =
        club ? contents(Example)
             : QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                          "<rect width='20' height='20' fill='red'/></svg>\n");
    write(input, earlier);
    QString chosen = input;
    if (target == "link") {
        chosen = folder.filePath(club ? "link.dxf" : "link.pdf");
        // The extension of the link fits the export, so the name alone gives no hint that it leads
        // to the input.
        QVERIFY(QFile::link(input, chosen));
    } else if (target == "hard link") {
        chosen = folder.filePath("other.pdf");
        // A hard link is a second name of equal rank for the same file. Neither comparing the
        // paths nor following symbolic links would show that the two are one, so the files
        // themselves have to be compared.
        QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(chosen).constData()),
                 0);
    }
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return chosen; });
    if (club) {
        TClubWindow* window = open(input);
        QVERIFY(window != nullptr);
        QTest::mouseClick(window->findChild<QPushButton*>(how), Qt::LeftButton);
    } else {
        TDecorationOptions options;
        // The artwork is an input of the drawing too, so exporting over it would destroy what the
        // decoration is made from.
        options.artwork = input;
        shell_->form().setDecoration(options);
        compute(*shell_, {"4,385", "5,97", "4"});
        QCOMPARE(failures_, QStringList());
        action(shell_.get(), how.toLatin1().constData())->trigger();
    }
    // Passing both texts in one call replaces the two markers in a single step, so a percent sign
    // in the first path is not taken for a marker. The message about a club has no second marker
    // and gets one text.
    QCOMPARE(failures_,
             QStringList{failure.contains("%2") ? failure.arg(chosen, input) : failure.arg(chosen)});
    QCOMPARE(contents(input), earlier);
    // The input alone, or the input and the link to it. The System filter also lists a symbolic
    // link whose target is gone, so a link would still be counted then.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::System).size(),
             target == "itself" ? 1 : 2);
}

// Clubs just beyond a limit, or well beyond it for the tiles. An empty layout marks those refused
// on opening; with a layout given, the club opens and the export is refused.
void TestClubWindow::limitsAreToldBeforeAnyWork_data() {
    QTest::addColumn<QByteArray>("club");
    QTest::addColumn<QString>("layout"); // the template options' layout for the export
    QTest::addColumn<QString>("failure");
    QByteArray many = R"({"name": "many", "sections": [)";
    // Eleven sections of 1000 copies give 11000 templates, though each section alone keeps to its
    // own limit of 1000.
    for (int i = 0; i < 11; ++i) {
        many += QByteArray(i > 0 ? "," : "") + R"({"name": "neck )" + QByteArray::number(i) +
                R"(", "diameter1": 2.6, "diameter2": 4, "distance": 8, "copies": 1000})";
    }
    many += "]}";
    QTest::newRow("11 000 templates")
        << many << ""
        << "the club has 11000 templates (the copies of all its sections); at most 10000 are "
           "laid out at once";
    QByteArray stations = R"([{"diameter": 3})";
    // One station is there already and the loop adds 1000, which makes 1001, one more than
    // allowed. The diameters alternate between 3.1 and 3.
    for (int i = 0; i < 1000; ++i) {
        stations += i % 2 ? R"(, {"diameter": 3, "distance": 0.05})"
                          : R"(, {"diameter": 3.1, "distance": 0.05})";
    }
    QTest::newRow("1 001 stations")
        << R"({"name": "c", "sections": [{"name": "p", "profile": )" + stations + "]}]}" << ""
        << "section 'p': a profile has at most 1000 stations, not 1001";
    QTest::newRow("25 spiral starts")
        << QByteArray(R"({"name": "c", "sections": [{"name": "s", "diameter1": 4, )"
                      R"("diameter2": 5, "distance": 4, "spiral": {"starts": 25, "pitch": 6}}]})")
        << "" << "section 's': spiral starts must be a whole number from 1 to 24, not 25";
    // 300 copies are within the limit for copies and for templates. Tiled, they pass 500 pages as
    // soon as each takes two, which makes 600.
    QTest::newRow("more than 500 pages of tiles")
        << QByteArray(R"({"name": "c", "sections": [{"name": "body", "diameter1": 5, )"
                      R"("diameter2": 9, "distance": 20, "copies": 300}]})")
        << "tiles"
        << "the tiled templates take more than 500 pages; at most that many are printed at once";
}

void TestClubWindow::limitsAreToldBeforeAnyWork() {
    QFETCH(QByteArray, club);
    QFETCH(QString, layout);
    QFETCH(QString, failure);
    // Each limit of bounded work is told as the window meets it, with the limit, before the
    // work: a club beyond one is not opened; pages beyond one write nothing.
    QTemporaryDir folder;
    const QString path = folder.filePath("club.json");
    write(path, club);
    const QString target = folder.filePath("club.pdf");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return target; });
    if (!layout.isEmpty()) {
        // The stored options are loaded and changed in one point only, so the others stay as they
        // were.
        TTemplateOptions options = TTemplateOptions::Load();
        options.layout = layout;
        options.save();
    }
    TClubWindow* window = open(path);
    if (layout.isEmpty()) {
        QVERIFY(window == nullptr);
    } else {
        QVERIFY(window != nullptr);
        QCOMPARE(failures_, QStringList());
        QTest::mouseClick(window->findChild<QPushButton*>("ClubExportPdf"), Qt::LeftButton);
    }
    QCOMPARE(failures_.size(), 1);
    // The path or other words may surround the expected text, so it is searched for anywhere in
    // the message.
    QVERIFY2(failures_[0].contains(failure), qPrintable(failures_[0]));
    QVERIFY(!QFile::exists(target));
}

void TestClubWindow::hostileNamesReachTheFilesAsTheCommandLineWritesThem_data() {
    QTest::addColumn<QByteArray>("name"); // as JSON text, for the club and its section
    QTest::addColumn<QString>("failure"); // Open club's refusal; empty: opened
    // Lines that would add a LINE on the cut layer of a DXF file.
    QTest::newRow("DXF entities in a name")
        << QByteArray(R"(neck\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n300\n21\n0\n0\n)")
        << "must be one line of text: it holds the control character U+000A";
    QTest::newRow("a control character") << QByteArray(R"(neck\u0001)")
                                         << "it holds the control character U+0001";
    QTest::newRow("DXF codes, XML's own characters, other scripts")
        << QByteArray(R"(%%c %%d %%p %%123 <b>&amp; \"x\" \\P {\\L} é 😀 ‮)") << "";
}

void TestClubWindow::hostileNamesReachTheFilesAsTheCommandLineWritesThem() {
    QFETCH(QByteArray, name);
    QFETCH(QString, failure);
    // The window's Open club reads through the command line's reader and its exports write
    // through its writers: the same refusal, the same bytes.
    QTemporaryDir folder;
    const QString club = folder.filePath("club.json");
    // The name is pasted between the quotes without escaping, as the rows already give it in
    // JSON's own notation. The club and its section get the same name, so both ways into the files
    // are tried.
    write(club, R"({"name": ")" + name + R"(", "sections": [{"name": ")" + name +
                    R"(", "diameter1": 2.6, "diameter2": 4, "distance": 8}]})");
    TClubWindow* window = open(club);
    if (!failure.isEmpty()) {
        QVERIFY(window == nullptr);
        QCOMPARE(failures_.size(), 1);
        QVERIFY2(failures_[0].contains(failure), qPrintable(failures_[0]));
        const TRun cli = runCli({"export", "--club", club, "--output", folder.filePath("c.dxf")});
        QCOMPARE(cli.status, 1);
        QVERIFY2(cli.err.contains(failure.toUtf8()), cli.err.constData());
        // The refused command line export must not have left a file either.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"club.json"});
        return;
    }
    QVERIFY(window != nullptr);
    for (const QString extension : {"dxf", "svg"}) {
        const QString mine = folder.filePath("window." + extension);
        shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return mine; });
        QTest::mouseClick(
            window->findChild<QPushButton*>(extension == "dxf" ? "ClubExportDxf" : "ClubExportSvg"),
            Qt::LeftButton);
        QCOMPARE(failures_, QStringList());
        const QString theirs = folder.filePath("cli." + extension);
        const TRun cli = runCli({"export", "--club", club, "--output", theirs});
        QVERIFY2(cli.status == 0, cli.err.constData());
        QVERIFY(!contents(mine).isEmpty());
        QCOMPARE(contents(mine), contents(theirs));
        // And the readers take them: XML throughout, and a DXF file whose texts hold the
        // name and nothing beyond.
        const TRun read =
            extension == "svg"
                ? run("xmllint", {"--noout", mine})
                : run("/usr/bin/python3",
                      {"-c", "import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                             "print(sum(1 for e in d.modelspace() if e.dxftype() == 'LINE' "
                             "and e.dxf.end.x - e.dxf.start.x >= 299))",
                       mine});
        QVERIFY2(read.status == 0, read.err.constData());
        if (extension == "dxf") {
            // Counts the LINE entities at least 299 wide. A line smuggled in by a name like that
            // of the first row would run from 0 to 300, so one that got through would be counted.
            QCOMPARE(read.out.trimmed(), QByteArray("0"));
        }
    }
}
