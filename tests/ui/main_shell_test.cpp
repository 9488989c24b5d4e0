// The main window around the form: menus and their access keys, the actions' enabled states,
// the scroll area that reaches large outlines, exports, template options and Help, offscreen.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "print_ui/template_preview.h"
#include "printing/qt_printer.h"
#include "qt/printer_corrections.h"
#include "ui/application.h"
#include "ui/calibration_dialog.h"
#include "ui/main_shell.h"
#include "ui/outline_view.h"
#include "ui/settings.h"
#include "ui/template_options.h"
#include "ui_tests.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cups/cups.h>
#include <functional>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// The locale that init() gives to each case. It is why the entries are typed and expected as
// "4,385" and "5,97" in these tests, while file names and the command line's stored numbers use a
// point.
const QLocale Comma(QLocale::German, QLocale::Germany);

// Finds the button by its object name anywhere below the window. A name that matches nothing comes
// back as nullptr and goes straight into the mouse click, so the names passed here have to follow
// the form's.
QPushButton* button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(name);
}

// The access key of a menu text: the character after a single "&", upper case; none for "".
QChar accessKey(const QString& text) {
    // The loop ends one character early so that text[i + 1] exists; an "&" at the very end
    // therefore gives no key. "Rece&nt clubs" stops at the "&" and returns N. In "A && &b" the
    // first pair is stepped over and the result is B.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return text[i + 1].toUpper();
            }
            ++i; // "&&" is a literal ampersand
        }
    }
    return {};
}

// The actions that need a computed pattern. patternActionsFollowCompute expects them to switch on
// and off together, so a new export or print action belongs in this list to be covered there.
const QStringList PatternActions = {"AddToClub", "ExportSvg", "ExportDxf", "ExportPdf",
                                    "PrintTemplate"};
// The actions that must stay enabled with no pattern and after a failed Compute;
// patternActionsFollowCompute checks them in both states.
const QStringList AlwaysActions = {"OpenClub",    "TemplateOptions", "Quit",
                                   "MeasureHelp", "ShortcutsHelp",   "About"};

// A file that is missing or cannot be opened gives the same empty array as an empty file. Two
// missing files would thus compare equal, so callers also check that what they compare is not
// empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command line's own export of the window's default entries, for comparing files.
QByteArray cliExport(const QString& format, const QString& path, const QStringList& extra = {}) {
    QProcess process;
    // Starts from the test's own environment rather than an empty one, because it carries the
    // XDG_CONFIG_HOME set by main(). The program then reads the same settings folder as the
    // window, including a correction stored for --correct-for. The locale alone is replaced, so
    // the tester's language settings do not reach the output.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    // The window's entries as typed there, in its comma locale: the PDF's title names them.
    process.start(CLUBDECO_PROGRAM, QStringList{"export", "--format", format, "--output", path,
                                                "--decimal-separator", ",", "--diameter1", "4,385",
                                                "--diameter2", "5,97", "--distance", "4"} +
                                        extra);
    // A timeout, a program that does not start and a non-zero exit all end as an empty result,
    // with the program's error text in the test log. The caller turns the empty result into a
    // failed check.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("clubdeco export: %s", process.readAllStandardError().constData());
        return {};
    }
    return contents(path);
}

// The exit code is not looked at. A tool that is not installed gives an empty string, which shows
// up in the caller as a missing match and not as an error of its own.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Runs `check` on the next modal dialog once it is open, then closes it.
void inspectNextDialog(std::function<void(QDialog*)> check) {
    // Has to be called before the action that opens the dialog. The zero timer is only queued
    // here; the trigger then blocks in the dialog's own event loop, and that loop runs the timer
    // while the dialog is open.
    QTimer::singleShot(0, [check = std::move(check)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No modal dialog is up yet, so the check is queued again for the next round of the event
        // loop. It keeps waiting in this way until a dialog appears.
        if (dialog == nullptr) {
            inspectNextDialog(check);
            return;
        }
        // A QCOMPARE or QVERIFY that fails inside the check returns from the check alone. Control
        // comes back here and the dialog is still closed by the next line, so a failing check
        // cannot leave the run hanging in a modal loop.
        check(dialog);
        dialog->reject();
    });
}

// A print dialog the test answers.
class TCountingDialog : public TPrintDialog {
  public:
    explicit TCountingDialog(int& shown) : shown_(shown) {}
    // Answers as a user who cancels: the dialog counts as shown, but the print is not confirmed.
    bool Execute() override {
        ++shown_;
        return false;
    }

  private:
    // A reference to the test's own counter, since the form takes ownership of the dialog and the
    // test can no longer ask it. The counter has to live at least until the last Execute.
    int& shown_;
};

} // namespace

// Qt Test runs this before each test function and again before each data row, so rows do not see
// each other's entries, settings or failures.
void TestMainShell::init() {
    // Decoration is a global that Compute fills, so the pattern of the previous case would
    // otherwise still be there.
    Decoration = {};
    failures_.clear();
    // The locale source installed below reads this member at each call instead of copying it, so
    // it has to hold a locale before the window is built.
    locale_ = Comma;
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setLocaleSource([this] { return locale_; });
    // Every case starts from no settings at all.
    UserSettings()->clear();
    // Built last: the window's entries are shown with the decimal separator of the locale source,
    // and anything it reports while starting has to reach failures_. The settings are cleared
    // before it too, so it starts from the defaults.
    shell_ = std::make_unique<TMainShell>();
}

void TestMainShell::cleanup() {
    // The window goes first, while the sink and the locale source it may use are still in place.
    // Both capture this test object and the application outlives it, so they have to be taken out
    // before the next test class runs.
    shell_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

void TestMainShell::settingsLiveInTheTestConfigFolder() {
    // main() points XDG_CONFIG_HOME at a folder of its own: nothing touches the user's.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Without this check an unset variable would turn the expected path below into
    // "/clubdeco/clubdeco.conf", and the message would hide the real cause.
    QVERIFY(!config.isEmpty());
    QCOMPARE(UserSettings()->fileName(), config + "/clubdeco/clubdeco.conf");
}

void TestMainShell::menus() {
    const QList<QAction*> menus = shell_->menuBar()->actions();
    QStringList titles;
    for (QAction* menu : menus) {
        titles << menu->text();
    }
    // A mismatch returns from the test here, before menus[0] to menus[2] are indexed below. The
    // lists that follow are compared whole and in order, so adding, moving or renaming a menu item
    // means changing them as well.
    QCOMPARE(titles, QStringList({"&File", "&View", "&Help"}));

    QStringList file;
    for (QAction* item : menus[0]->menu()->actions()) {
        file << (item->isSeparator() ? QString("-") : item->text());
    }
    QCOMPARE(file,
             QStringList({"Open c&lub…", "Rece&nt clubs", "&Add to club…", "Ne&w profile section…",
                          "-", "Export &SVG…", "Export &DXF…", "&Export PDF…", "-",
                          "Print &template…", "Template &options…", "Decorat&ion…",
                          "Calibrate p&rinter…", "Pre&ferences…", "-", "&Quit"}));
    QStringList view;
    // Separators are not translated to "-" here as in the File menu. The separator before "3D
    // preview" shows up as the empty text in the expected list.
    for (QAction* item : menus[1]->menu()->actions()) {
        view << item->text();
    }
    QCOMPARE(view, QStringList({"Zoom &in", "Zoom &out", "Zoom to &fit", "&Actual size (15 px/cm)",
                                "", "&3D preview"}));
    QCOMPARE(action(shell_.get(), "ZoomIn")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(action(shell_.get(), "ZoomOut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QCOMPARE(action(shell_.get(), "ActualSize")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QStringList help;
    for (QAction* item : menus[2]->menu()->actions()) {
        help << item->text();
    }
    QCOMPARE(help,
             QStringList({"How to &measure a club", "&Keyboard shortcuts", "&About clubdeco"}));
    QCOMPARE(action(shell_.get(), "Quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TestMainShell::noMenuTakesTheFormsAccessKeys() {
    // Alt+C and Alt+P belong to Compute and Print: no menu title or item may take C or P.
    QStringList keys;
    // A queue of items still to look at, starting with the menu titles. Submenus are appended at
    // the end, so the walk goes level by level and reaches nested menus without recursion.
    QList<QAction*> pending = shell_->menuBar()->actions();
    while (!pending.isEmpty()) {
        QAction* item = pending.takeFirst();
        if (item->menu() != nullptr) {
            pending << item->menu()->actions();
        }
        const QChar key = accessKey(item->text());
        QVERIFY2(key != u'C' && key != u'P', qPrintable(item->text()));
        // Collects the keys of items that open a menu and not those of plain items. The list is a
        // check on the walk itself: if it reached no submenus, the C and P check above would pass
        // without having looked at them.
        if (!key.isNull() && item->menu() != nullptr) {
            keys << key;
        }
    }
    // F, V and H come from the three titles, which the queue holds first. N comes from "Rece&nt
    // clubs", the one File item that opens a submenu.
    QCOMPARE(keys, QStringList({"F", "V", "H", "N"}));
}

void TestMainShell::altKeysStillPressComputeAndPrint() {
    shell_->show();
    // Window shortcuts act in the active window, so being visible is not enough for the Alt keys
    // below.
    QVERIFY(QTest::qWaitForWindowActive(shell_.get()));
    QLineEdit* entry = edit(shell_.get(), "ER2");
    entry->setFocus();
    // The key goes to an entry that has the focus, not to the window, because that is where a
    // user's cursor stands. The entry's text is compared afterwards to show that the C was not
    // typed into it.
    QTest::keyClick(entry, Qt::Key_C, Qt::AltModifier);
    // The distance up to the apex follows from the entries: 4 × 4,385 / (5,97 − 4,385) = 17,54 /
    // 1,585 = 11,0662460567823. QTRY_COMPARE keeps the event loop running until the text arrives
    // or its time is up.
    QTRY_COMPARE(edit(shell_.get(), "EUpDist")->text(), QString("11,0662460567823"));
    QCOMPARE(entry->text(), QString("5,97"));
    int asked = 0;
    shell_->form().setPrintDialog(std::make_unique<TCountingDialog>(asked));
    QTest::keyClick(entry, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(asked, 1);
    // The job's name, which the dialog proposes for "Print to File (PDF)": no slashes.
    QCOMPARE(shell_->form().printer().qprinter().docName(), QString("club-4.385-5.97-4"));
    QVERIFY(QApplication::activePopupWidget() == nullptr); // no menu opened instead
    QCOMPARE(failures_, QStringList());
}

void TestMainShell::patternActionsFollowCompute() {
    auto enabled = [this](const QStringList& names) {
        QList<bool> states;
        for (const QString& name : names) {
            states << action(shell_.get(), name.toLatin1().constData())->isEnabled();
        }
        return states;
    };
    // Sized from the lists, so that adding a name to PatternActions or AlwaysActions needs no
    // change here.
    const QList<bool> none(PatternActions.size(), false);
    const QList<bool> all(PatternActions.size(), true);
    const QList<bool> always(AlwaysActions.size(), true);
    QCOMPARE(enabled(PatternActions), none);
    QCOMPARE(enabled(AlwaysActions), always);

    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(enabled(PatternActions), all);

    // A failed Compute leaves no pattern the entries describe: nothing to export.
    edit(shell_.get(), "ER2")->setText("");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    // One failure for one failed Compute: the empty entry is reported once, and the earlier
    // successful Compute reported nothing.
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(enabled(PatternActions), none);
    QCOMPARE(enabled(AlwaysActions), always);

    edit(shell_.get(), "ER2")->setText("5,97");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(enabled(PatternActions), all);

    // An entry edited after Compute: the pattern no longer matches the entries, so neither
    // Print nor the exports offer it until the next Compute.
    for (const char* entry : {"ER1", "ER2", "EDist", "EShift"}) {
        QLineEdit* changed = edit(shell_.get(), entry);
        const QString before = changed->text();
        // The added "0" turns "4,385" into "4,3850", which is the same number, and "4" into "40",
        // which is not. The actions must go off in both cases: it is the edit that counts, not a
        // change in value.
        changed->setText(before + "0");
        QCOMPARE(enabled(PatternActions), none);
        // Putting the old text back is followed by a new Compute before the actions are expected
        // on again.
        changed->setText(before);
        QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
        QCOMPARE(enabled(PatternActions), all);
    }
}

void TestMainShell::formKeepsItsDesignInsideTheWindow() {
    shell_->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    TFMain& form = shell_->form();
    QScrollArea& scroll = shell_->scrollArea();
    QCOMPARE(shell_->centralWidget(), &scroll);
    QCOMPARE(scroll.widget(), &form);
    QCOMPARE(shell_->pos(), QPoint(203, 112));
    // The form starts right below the menu bar, at the viewport's corner, at its designed size.
    QCOMPARE(form.pos(), QPoint(0, 0));
    // Maps the viewport's corner into window coordinates, which shows that nothing but the menu
    // bar takes height above the form.
    QCOMPARE(scroll.viewport()->mapTo(shell_.get(), QPoint(0, 0)),
             QPoint(0, shell_->menuBar()->height()));
    QCOMPARE(form.size(), QSize(460, 169));
    QVERIFY(!scroll.horizontalScrollBar()->isVisible());
    QVERIFY(!scroll.verticalScrollBar()->isVisible());
    // The window may shrink to the form's minimum of 460 × 160 plus the two bars. The bars are
    // taken from their size hints because their height depends on the style and font of the
    // machine. The form itself opens at 460 × 169, a little over its minimum.
    QCOMPARE(shell_->minimumSize(), QSize(460, 160 + shell_->menuBar()->sizeHint().height() +
                                                   shell_->statusBar()->sizeHint().height()));
    QCOMPARE(shell_->windowTitle(), QString("Juggling clubs decoration"));
    // The entries are the design's at every start, whatever was saved.
    QCOMPARE(edit(shell_.get(), "ER1")->text(), QString("4,385"));
    QCOMPARE(edit(shell_.get(), "ER2")->text(), QString("5,97"));
    QCOMPARE(edit(shell_.get(), "EDist")->text(), QString("4"));
    QCOMPARE(edit(shell_.get(), "EShift")->text(), QString("0"));
}

void TestMainShell::largeOutlineCanBeReached() {
    shell_->resize(800, 600);
    shell_->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    TOutlineView& view = shell_->form().outlineView();
    // A club body: 5 to 9 over 20 unrolls to an outer radius of 45 cm, 1350 px below the apex.
    edit(shell_.get(), "ER1")->setText("5");
    edit(shell_.get(), "ER2")->setText("9");
    edit(shell_.get(), "EDist")->setText("20");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList());
    // The outer radius is the distance stretched to the apex: 20 × 9 / (9 − 5) = 45. It is checked
    // first, so that a wrong pattern is not mistaken for a scrolling fault further down.
    QCOMPARE(Decoration.BigR, 45.0);
    // Out of sight from the origin, but small enough: scrolled to, at actual size.
    QCOMPARE(view.zoom(), 1.0);
    QVERIFY(QRectF(view.viewport()->rect()).contains(view.outlineInView()));
    QCOMPARE(shell_->findChild<QLabel*>("ZoomLabel")->text(), QString("Zoom 100 %"));
    // The form does not grow with the outline: the drawing area scrolls instead.
    QCOMPARE(shell_->form().minimumSize(), QSize(460, 160));
    QCOMPARE(button(shell_.get(), "BCompute")->geometry(), QRect(8, 104, 57, 25));

    // At actual size, scrolled to the end, the outer arc's lowest point (675, 1350) is on
    // screen.
    action(shell_.get(), "ActualSize")->trigger();
    QCOMPARE(view.zoom(), 1.0);
    QCOMPARE(view.scrollPosition(), QPoint(0, 0));
    QCOMPARE(shell_->findChild<QLabel*>("ZoomLabel")->text(), QString("Zoom 100 %"));
    // The scroll bar appears once the layout has caught up with the new zoom, so its range is not
    // used before it is visible.
    QTRY_VERIFY(view.verticalScrollBar()->isVisible());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // Puts the column x = 675 in the middle of the viewport, well away from both edges.
    view.horizontalScrollBar()->setValue(675 - view.viewport()->width() / 2);
    // Outline pixels become viewport pixels by taking off the scroll position. The next check that
    // the point lies inside the viewport also guards the pixel() calls, which need a position
    // within the image.
    const QPoint lowest = QPoint(675, 1350) - view.scrollPosition();
    QVERIFY(view.viewport()->rect().contains(lowest));
    const QImage seen = view.viewport()->grab().toImage();
    bool dark = false;
    // Looks one pixel to either side as well, so a line that lands a column off through rounding
    // still counts. The limit of 64 asks for a really dark pixel and not just a grey edge.
    for (int dx = -1; dx <= 1; ++dx) {
        dark |= qGray(seen.pixel(lowest + QPoint(dx, 0))) < 64;
    }
    QVERIFY2(dark, "the outer arc's lowest point is not drawn where it was scrolled to");
}

void TestMainShell::hugeOutlineStopsAtQtsLimit() {
    // An outline millions of pixels wide is fitted like any other: no failure, and it shows.
    shell_->resize(800, 600);
    shell_->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    edit(shell_.get(), "ER1")->setText("100000");
    edit(shell_.get(), "ER2")->setText("100000,1");
    edit(shell_.get(), "EDist")->setText("1");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList());
    TOutlineView& view = shell_->form().outlineView();
    // The outer radius here is 1 × 100000,1 / 0,1, about a million centimetres. Fitting it into an
    // 800 × 600 window takes a zoom far below a thousandth, which still has to stay at or above
    // the view's MinZoom.
    QVERIFY(view.zoom() < 1e-3);
    QVERIFY(view.zoom() >= TOutlineView::MinZoom);
    const QImage seen = view.viewport()->grab().toImage();
    int dark = 0;
    // Where the lines fall at this zoom is not predicted. Counting dark pixels over the whole
    // viewport is enough to tell a drawn outline from an empty view.
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            dark += qGray(seen.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    QVERIFY(dark > 100);
}

// The rows spell out how an entry becomes part of a file name: spaces around it go, the decimal
// separator becomes a point, characters that do not belong in a name become "_", and a long entry
// is cut.
void TestMainShell::suggestedFileName_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("name");
    QTest::newRow("comma") << QStringList{"4,385", "5,97", "4"} << ","
                           << "club-4.385-5.97-4.svg";
    QTest::newRow("point") << QStringList{"4.385", "5.97", "4"} << "."
                           << "club-4.385-5.97-4.svg";
    QTest::newRow("spaces around") << QStringList{" 4,385 ", "5,97", "4 "} << ","
                                   << "club-4.385-5.97-4.svg";
    // Letters, plus and minus are kept as typed. The minus of "-0" follows the joining hyphen,
    // which is where the double hyphen in the expected name comes from.
    QTest::newRow("exponent and sign") << QStringList{"1E1", "+12", "-0"} << "."
                                       << "club-1E1-+12--0.svg";
    // Slash, quote and backslash each become one underscore, so an entry cannot lead the file into
    // another folder. The two points of "..\x" stay, giving ".._x".
    QTest::newRow("slashes and quotes") << QStringList{"4/3", "a\"b", "..\\x"} << "."
                                        << "club-4_3-a_b-.._x.svg";
    QTest::newRow("non-ASCII digits") << QStringList{"٤", "5", "6"} << "."
                                      << "club-_-5-6.svg";
    // Sixty digits are cut to forty, while the short entries after them are kept whole.
    QTest::newRow("long") << QStringList{QString(60, u'1'), "5", "6"} << "."
                          << "club-" + QString(40, u'1') + "-5-6.svg";
}

void TestMainShell::suggestedFileName() {
    QFETCH(QStringList, entries);
    QFETCH(QString, separator);
    QFETCH(QString, name);
    QCOMPARE(SuggestedFileName(entries[0], entries[1], entries[2], separator, "svg"), name);
}

// Each row runs one pattern through the window and through the command line. The options column
// serves both sides: TemplateOptionsOf turns it into the window's options, and cliExport passes it
// on unchanged as arguments.
void TestMainShell::exportsMatchTheCommandLine_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("extension");
    // Template options set in the window, as the command line's options that ask the same.
    QTest::addColumn<QStringList>("options");
    QTest::newRow("svg") << int(TExportFormat::Svg) << "svg" << QStringList{};
    QTest::newRow("dxf") << int(TExportFormat::Dxf) << "dxf" << QStringList{};
    QTest::newRow("pdf") << int(TExportFormat::Pdf) << "pdf" << QStringList{};
    QTest::newRow("pdf for a named correction")
        << int(TExportFormat::Pdf) << "pdf" << QStringList{"--correct-for", "Copy shop"};
    QTest::newRow("svg mirrored") << int(TExportFormat::Svg) << "svg" << QStringList{"--mirror"};
    QTest::newRow("dxf cut lines only")
        << int(TExportFormat::Dxf) << "dxf" << QStringList{"--cut-only"};
    QTest::newRow("pdf on a cutting mat")
        << int(TExportFormat::Pdf) << "pdf" << QStringList{"--paper", "mat12x12"};
    QTest::newRow("pdf tiles mirrored, cut lines only")
        << int(TExportFormat::Pdf) << "pdf"
        << QStringList{"--layout", "tiles", "--mirror", "--cut-only"};
    QTest::newRow("pdf to print and cut")
        << int(TExportFormat::Pdf) << "pdf" << QStringList{"--print-and-cut", "silhouette"};
}

void TestMainShell::exportsMatchTheCommandLine() {
    QFETCH(int, format);
    QFETCH(QString, extension);
    QFETCH(QStringList, options);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Read by the same option names as the command line uses, so a row cannot ask the two sides
    // for different things.
    const TTemplateOptions chosenOptions = TemplateOptionsOf(options);
    if (!chosenOptions.correctFor.isEmpty()) {
        // Drawn as export --correct-for draws it, for a correction named for no printer.
        StoreCorrection(chosenOptions.correctFor, {150 / 150.9, 150 / 149.1});
    }
    // exportPattern is given the format and nothing else, so the row's options have to be in the
    // settings before it runs.
    chosenOptions.save();
    const QStringList extra = options;
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);

    QStringList suggestions;
    const QString chosen = folder.filePath("mine." + extension);
    // The chooser stands in for the file dialog and hands back a fixed path. It holds references
    // to locals of this test, so the exports have to happen before the test returns.
    shell_->setFileChooser([&](const QString&, const QString& suggested, const QString&) {
        suggestions << suggested;
        return chosen;
    });
    shell_->exportPattern(TExportFormat(format));
    QCOMPARE(failures_, QStringList());
    QCOMPARE(suggestions.size(), 1);
    QCOMPARE(QFileInfo(suggestions[0]).fileName(), "club-4.385-5.97-4." + extension);

    // The next dialog opens in the folder of this export.
    shell_->exportPattern(TExportFormat(format));
    QCOMPARE(suggestions.size(), 2);
    QCOMPARE(QFileInfo(suggestions[1]).absolutePath(), QFileInfo(chosen).absolutePath());
    QCOMPARE(RememberedFolder(), QFileInfo(chosen).absolutePath());

    const QByteArray mine = contents(chosen);
    const QByteArray theirs = cliExport(extension, folder.filePath("cli." + extension), extra);
    QVERIFY(!mine.isEmpty());
    QVERIFY(!theirs.isEmpty());
    // SVG and DXF are compared byte for byte further down. PDFs are compared in three steps
    // instead: the page count, the words with their positions, and the drawn page as pixels.
    if (extension == "pdf") {
        // A PDF carries its creation time: compare what the readers see.
        for (const QString& pdf : {chosen, folder.filePath("cli.pdf")}) {
            QVERIFY(run("pdfinfo", {pdf})
                        .contains(QRegularExpression("^Pages:\\s+1$",
                                                     QRegularExpression::MultilineOption)));
        }
        // The words and where they stand; the two files may be written a second apart.
        const auto words = [](const QString& pdf) {
            // With -bbox, pdftotext writes a box for each word, so text that moved is noticed as
            // well as text that changed. The creation date is a line in that output's head and is
            // cut out.
            return run("pdftotext", {"-bbox", pdf, "-"})
                .remove(QRegularExpression("<meta name=\"CreationDate\"[^\n]*\n"));
        };
        QCOMPARE(words(chosen), words(folder.filePath("cli.pdf")));
        const QString shotA = folder.filePath("a"), shotB = folder.filePath("b");
        // Drawn at 100 dots per inch in grey. pdftoppm adds the page number to the name it is
        // given, hence "-1.pgm" in the comparison.
        run("pdftoppm", {"-r", "100", "-gray", chosen, shotA});
        run("pdftoppm", {"-r", "100", "-gray", folder.filePath("cli.pdf"), shotB});
        QCOMPARE(contents(shotA + "-1.pgm"), contents(shotB + "-1.pgm"));
        // If neither raster had been written, the comparison above would have matched two empty
        // arrays; this shows that there was a picture to compare.
        QVERIFY(!contents(shotA + "-1.pgm").isEmpty());
        // A print-and-cut PDF has its cut lines beside it, as the command line writes them.
        const QByteArray cut = contents(folder.filePath("mine-cut.svg"));
        // For rows without print and cut neither file exists and both sides are empty, so the
        // comparison passes. The next check then ties the presence of the cut file to the option,
        // in both directions.
        QCOMPARE(cut, contents(folder.filePath("cli-cut.svg")));
        QCOMPARE(cut.isEmpty(), !chosenOptions.printAndCut);
        if (chosenOptions.printAndCut) {
            QCOMPARE(shell_->statusBar()->currentMessage(),
                     QString("Saved mine.pdf, 1 page; cut lines in mine-cut.svg"));
        }
    } else {
        // Byte for byte, so neither format may contain anything that differs between two runs,
        // such as a time or the name of the output file.
        QCOMPARE(mine, theirs);
    }
}

void TestMainShell::cancelledExportWritesNothing() {
    QTemporaryDir folder;
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    shell_->setFileChooser(
        [](const QString&, const QString&, const QString&) { return QString(); });
    shell_->exportPattern(TExportFormat::Svg);
    QCOMPARE(failures_, QStringList());
    QVERIFY(QDir(folder.path()).isEmpty());
    // Cancelling must not move the folder in which the next dialog opens: the key is absent
    // because init() cleared the settings and nothing wrote it since.
    QVERIFY(!UserSettings()->contains("files/folder"));
}

void TestMainShell::failedExportKeepsTheEarlierFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("club.svg");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // A pattern 200 m across computes, but no file can hold it at true size.
    edit(shell_.get(), "ER1")->setText("10000");
    edit(shell_.get(), "ER2")->setText("10000,1");
    edit(shell_.get(), "EDist")->setText("1");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList());
    int chosen = 0;
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) {
        ++chosen;
        return path;
    });
    QVERIFY(action(shell_.get(), "ExportSvg")->isEnabled());
    // Larger than any club: the window asks first; No stops before the file is asked for.
    QStringList asked;
    bool goOn = false;
    // Reads goOn by reference, so one asker answers No to the first export and Yes to the second.
    shell_->setSizeAsker([&](const std::string& warning) {
        asked << QString::fromStdString(warning);
        return goOn;
    });
    action(shell_.get(), "ExportSvg")->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("this template is ") && asked[0].contains("typed in mm?"),
             qPrintable(asked[0]));
    // The size question comes before the file chooser: after a No the user is not asked for a
    // name.
    QCOMPARE(chosen, 0);
    QCOMPARE(failures_, QStringList());
    goOn = true;
    action(shell_.get(), "ExportSvg")->trigger();
    QCOMPARE(chosen, 1);
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(contents(path), QByteArray("earlier"));
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // fail the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"club.svg"});

    // Into a folder that does not exist: the message names the file.
    failures_.clear();
    edit(shell_.get(), "ER1")->setText("4,385");
    edit(shell_.get(), "ER2")->setText("5,97");
    edit(shell_.get(), "EDist")->setText("4");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    const QString nowhere = folder.filePath("missing/club.svg");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return nowhere; });
    action(shell_.get(), "ExportSvg")->trigger();
    QCOMPARE(asked.size(), 2); // a club's section is not asked about
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].startsWith("Cannot write '" + nowhere + "'"), qPrintable(failures_[0]));
}

void TestMainShell::templateOptionsAreRemembered() {
    // init() cleared the settings, so Load has nothing to read and must return what a
    // default-constructed value holds. The values are then checked one by one, because they are
    // also the fallbacks at the end of this test.
    QCOMPARE(TTemplateOptions::Load(), TTemplateOptions());
    const TTemplateOptions defaults;
    QCOMPARE(defaults.layout, QString("page"));
    QCOMPARE(defaults.marginMm, 10.0);
    QCOMPARE(defaults.overlapMm, 10.0);
    QCOMPARE(defaults.tabMm, 10.0);
    QCOMPARE(defaults.rulers, true);
    QCOMPARE(defaults.job("t").rulers, true);

    inspectNextDialog([](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QString("TemplateOptions"));
        auto* layout = dialog->findChild<QComboBox*>("layout");
        // Selects by the item's data, the word that is stored and used on the command line, and
        // not by the visible text or its position in the list.
        layout->setCurrentIndex(layout->findData("tiles"));
        auto* paper = dialog->findChild<QComboBox*>("paper");
        paper->setCurrentIndex(paper->findData("letter"));
        dialog->findChild<QDoubleSpinBox*>("margin")->setValue(12.5);
        dialog->findChild<QDoubleSpinBox*>("overlap")->setValue(15);
        dialog->findChild<QDoubleSpinBox*>("tab")->setValue(8);
        auto* rulers = dialog->findChild<QCheckBox*>("rulers");
        QCOMPARE(rulers->text(), QString("&Rulers"));
        QCOMPARE(rulers->isChecked(), true);
        rulers->setChecked(false);
        // Where the marks go, as --marks: off the templates unless asked otherwise.
        auto* marks = dialog->findChild<QComboBox*>("marks");
        QCOMPARE(marks->currentData().toString(), QString("outside"));
        marks->setCurrentIndex(marks->findData("none"));
        // What the command line's --mirror, --cut-only, --print-and-cut and --sheet-width ask.
        dialog->findChild<QCheckBox*>("mirror")->setChecked(true);
        dialog->findChild<QCheckBox*>("printAndCut")->setChecked(true);
        dialog->findChild<QDoubleSpinBox*>("rollWidth")->setValue(600);
        dialog->accept();
    });
    // Returns when the modal dialog has closed, so by the next line the dialog was filled in and
    // accepted.
    action(shell_.get(), "TemplateOptions")->trigger();
    // The expected value is built from command line words where such options are given, which
    // shows that the dialog and the command line mean the same by them. The rest is set by hand to
    // what was entered in the dialog.
    TTemplateOptions saved =
        TemplateOptionsOf({"--layout", "tiles", "--paper", "letter", "--mirror", "--print-and-cut",
                           "silhouette", "--sheet-width", "600"});
    saved.marginMm = 12.5;
    saved.overlapMm = 15;
    saved.tabMm = 8;
    saved.rulers = false;
    saved.marks = "none";
    QCOMPARE(TTemplateOptions::Load(), saved);
    // The job that Print template and Export PDF take from them.
    const TTemplateJob job = TTemplateOptions::Load().job("clubdeco 5 / 9 / 20");
    QCOMPARE(job.rulers, false);
    QCOMPARE(static_cast<int>(job.marks), static_cast<int>(TMarksPlacement::None));
    QCOMPARE(static_cast<int>(job.kind), static_cast<int>(TLayoutKind::Tiles));
    QVERIFY(job.output.mirror && !job.output.cutOnly);
    // A print has no file to put cut lines beside: only a PDF export carries the marks.
    QVERIFY(!job.output.printAndCut);
    // Works on a copy, since the job checked above is the one for a print. askPdfMarks adds the
    // marks and also takes over the margin: 12.5 mm was entered, but the job ends up with the
    // margin the marks need.
    TTemplateJob pdf = job;
    TTemplateOptions::Load().askPdfMarks(pdf);
    QVERIFY(pdf.output.printAndCut);
    QCOMPARE(pdf.marginMm, silhouette::MarginMm);

    // A roll narrower than 50 mm is refused, and the dialog stays open with nothing saved.
    inspectNextDialog([this](QDialog* dialog) {
        dialog->findChild<QDoubleSpinBox*>("rollWidth")->setValue(30);
        // accept() returns without closing when a value is refused, which is why visibility is
        // checked before the dialog is rejected by hand.
        dialog->accept();
        QVERIFY(dialog->isVisible());
        QCOMPARE(failures_.size(), 1);
        QVERIFY(failures_[0].contains("at least 50 mm"));
        dialog->reject();
    });
    action(shell_.get(), "TemplateOptions")->trigger();
    failures_.clear();

    // Cancel keeps them; a new window (a new run) shows them again, and the design's entries.
    inspectNextDialog([](QDialog* dialog) {
        dialog->findChild<QDoubleSpinBox*>("margin")->setValue(30);
        dialog->reject();
    });
    action(shell_.get(), "TemplateOptions")->trigger();
    QCOMPARE(TTemplateOptions::Load(), saved);
    // The new window is built before the assignment destroys the old one. What it shows of the
    // template options can come only from the settings, while the entries start from the design
    // again.
    shell_ = std::make_unique<TMainShell>();
    QCOMPARE(edit(shell_.get(), "ER1")->text(), QString("4,385"));
    // This dialog is not opened. Reading its options back shows that the values survive the way
    // into its controls and out again.
    TTemplateOptionsDialog dialog(TTemplateOptions::Load());
    QCOMPARE(dialog.options(), saved);
    QCOMPARE(dialog.findChild<QCheckBox*>("rulers")->isChecked(), false);

    // Values from a hand-edited file that make no sense fall back to the defaults.
    auto settings = UserSettings();
    settings->setValue("template/layout", "poster");
    settings->setValue("template/margin", "-3");
    settings->setValue("template/overlap", "lots");
    settings->setValue("template/rulers", "maybe");
    settings->setValue("template/marks", "sideways");
    settings->setValue("template/rollWidth", "20");
    settings->setValue("template/mirror", "1");
    // Writes the edited values out before Load reads the settings.
    settings->sync();
    const TTemplateOptions read = TTemplateOptions::Load();
    QCOMPARE(read.rulers, true);
    QCOMPARE(read.marks, QString("outside"));
    QCOMPARE(read.layout, QString("page"));
    QCOMPARE(read.marginMm, 10.0);
    QCOMPARE(read.overlapMm, 10.0);
    // Each value falls back on its own. The tab of 8 mm and printAndCut were saved earlier and not
    // edited, so they survive between the rejected ones. A roll of 20 mm is under the 50 mm
    // minimum and becomes 0, and "1" for mirror does not count as true.
    QCOMPARE(read.tabMm, 8.0);
    QCOMPARE(read.rollWidthMm, 0.0);
    QCOMPARE(read.mirror, false);
    QCOMPARE(read.printAndCut, true);
}

void TestMainShell::helpPages_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("measure") << "MeasureHelp"
                             << "MeasureHelp"
                             << QStringList{"Diameter 1", "Diameter 2", "Distance",
                                            "along the surface"};
    QTest::newRow("shortcuts") << "ShortcutsHelp"
                               << "ShortcutsHelp"
                               << QStringList{
                                      "Alt+C",  "Alt+P",  "Ctrl+Q", "Alt+F",
                                      "Ctrl++", "Ctrl+-", "Ctrl+0", "Ctrl and the mouse wheel"};
    QTest::newRow("about") << "About"
                           << "About" << QStringList{"clubdeco " CLUBDECO_VERSION, "Licence"};
}

void TestMainShell::helpPages() {
    // This local name hides the action() helper, which is why the trigger at the end is written
    // ::action.
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    QFETCH(QStringList, mentions);
    bool seen = false;
    inspectNextDialog([&](QDialog* shown) {
        // Set before any check in here. A failing check returns from this function alone, so the
        // flag at the end tells one thing: whether a dialog opened at all.
        seen = true;
        QCOMPARE(shown->objectName(), dialog);
        QString text;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            text += label->text();
        }
        for (const QString& mention : mentions) {
            QVERIFY2(text.contains(mention), qPrintable(mention));
        }
        if (dialog == "MeasureHelp") {
            // The drawing of a club section is there and draws something.
            auto* drawing = shown->findChild<QWidget*>("ClubSection");
            QVERIFY(drawing != nullptr);
            const QImage image = drawing->grab().toImage();
            int ink = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            // An empty or nearly empty drawing stays under 500 dark pixels. What the drawing looks
            // like is not checked.
            QVERIFY(ink > 500);
        }
    });
    ::action(shell_.get(), action.toLatin1().constData())->trigger();
    QVERIFY(seen);
}

void TestMainShell::quitClosesTheWindow() {
    shell_->show();
    QVERIFY(QTest::qWaitForWindowActive(shell_.get()));
    // Sent to the window and not to an entry, which needs the window to be active; closing is then
    // awaited, since it may take a round of the event loop.
    QTest::keyClick(shell_.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!shell_->isVisible());
}

void TestMainShell::printerCorrectionsAreKeptPerPrinter() {
    QCOMPARE(StoredCorrection("Office"), std::nullopt);
    QVERIFY(CorrectionFor("Office").isIdentity());
    // A factor is the true length over the measured one. A 150 mm ruler measured as 150.9 mm gives
    // 150 / 150.9 = 0.99404, which shrinks the drawing; 149.1 mm gives 1.00604, which stretches
    // it.
    const TScaleCorrection office{150 / 150.9, 150 / 149.1};
    StoreCorrection("Office", office);
    // Read back bit for bit, and for that printer only; names a settings file would take as
    // groups or escapes stay apart.
    QCOMPARE(StoredCorrection("Office"), std::optional(office));
    // Printer names differ by case: "office" finds nothing although "Office" is stored.
    QCOMPARE(StoredCorrection("office"), std::nullopt);
    StoreCorrection("a/b", {1.01, 0.99});
    StoreCorrection("a", {0.98, 1.02});
    QCOMPARE(StoredCorrection("a/b"), std::optional(TScaleCorrection{1.01, 0.99}));
    QCOMPARE(StoredCorrection("a"), std::optional(TScaleCorrection{0.98, 1.02}));
    QCOMPARE(StoredCorrection("Office"), std::optional(office));

    // The result tells whether there was something to remove: true the first time, false once it
    // is gone.
    QVERIFY(ResetCorrection("Office"));
    QVERIFY(!ResetCorrection("Office"));
    QCOMPARE(StoredCorrection("Office"), std::nullopt);
    QCOMPARE(StoredCorrection("a/b"), std::optional(TScaleCorrection{1.01, 0.99}));

    // A hand-edited factor outside 0.95-1.05, or no number, or one factor alone, is refused
    // with what is stored: printing at no correction instead would be off without a word.
    // Reset removes it; storing anew replaces it.
    auto settings = UserSettings();
    const QString key = "printers/Office/";
    // "-" is not a value to store but marks the row in which y is missing. The others replace x by
    // a number out of range, by something that is no number, or by an empty text.
    for (const char* bad : {"1.2", "0", "-1", "nan", "inf", "lots", "", "-"}) {
        // A good pair is stored anew in each round, so the one damaged key is the only reason for
        // a refusal and the last round's damage is gone.
        StoreCorrection("Office", office);
        if (QString(bad) == "-") {
            settings->remove(key + "y");
        } else {
            settings->setValue(key + "x", bad);
        }
        settings->sync();
        // Both ways of reading have to refuse. CorrectionFor answers with the identity when
        // nothing is stored, so it is the one that could hide a damaged entry.
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [] { StoredCorrection("Office"); }, [] { CorrectionFor("Office"); }}) {
            try {
                read();
                QFAIL(bad);
            } catch (const TFailure& failure) {
                const QString said = failure.what();
                QVERIFY2(said.startsWith("The stored correction of 'Office' cannot be used: x '"),
                         failure.what());
                QVERIFY2(QString(bad) == "-" ? said.contains("y ''")
                                             : said.contains("x '" + QString(bad) + "'"),
                         failure.what());
                // The message says what is wrong and the hint says how to get out of it, by naming
                // the option that removes the entry.
                QVERIFY(failure.hint() && failure.hint()->find("--reset") != std::string::npos);
            }
        }
    }
    QVERIFY(ResetCorrection("Office"));
    QCOMPARE(StoredCorrection("Office"), std::nullopt);
}

void TestMainShell::calibrationDialogStoresTheMeasuredCorrection() {
    // Both factors differ from the ones stored later in the fifth decimal shown or before: 150 /
    // 150.5 = 0.99668 and 150 / 149.5 = 1.00334, so the texts below tell the old pair from the
    // new.
    const TScaleCorrection earlier{150 / 150.5, 150 / 149.5};
    const TScaleCorrection expected{150 / 150.9, 150 / 149.1};
    StoreCorrection("Office", earlier);
    QStringList asked;
    bool answer = false;
    TCalibrationDialog dialog("Office");
    dialog.setConfirm([&](const QString& question) {
        asked << question;
        return answer;
    });
    // open() returns at once, unlike exec(), so the test can work the dialog step by step and look
    // at it between the steps.
    dialog.open();
    // Show tells what is stored; the factors OK would store are shown before it stores them.
    dialog.showStored();
    QCOMPARE(dialog.current().text(), "Office: x 0.99668 × y 1.00334");
    dialog.across().setText("150,9");
    dialog.down().setText("149,1");
    // 150 / 150.9 and 150 / 149.1 to five places. The preview follows the typed text; nothing has
    // been stored at this point.
    QCOMPARE(dialog.preview().text(), "OK stores the correction x 0.99404 × y 1.00604.");

    // Replacing a correction is asked first: "no" keeps the earlier one and the dialog.
    dialog.accept();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains("x 0.99668 × y 1.00334") && asked[0].contains("x 0.99404"),
             qPrintable(asked[0]));
    QVERIFY(dialog.isVisible());
    QCOMPARE(StoredCorrection("Office"), std::optional(earlier));
    answer = true;
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(failures_, QStringList());
    // Checked in the dialog and in the settings separately: the caller learns from stored() what
    // to report, and the next print reads the settings.
    QCOMPARE(dialog.stored(), std::optional(expected));
    QCOMPARE(StoredCorrection("Office"), std::optional(expected));

    // Reset asks too, and removes it; a named correction needs no printer.
    TCalibrationDialog named("Copy shop");
    named.setConfirm([](const QString&) { return true; });
    named.across().setText("151");
    named.down().setText("150");
    named.accept();
    QCOMPARE(failures_, QStringList());
    // A length of exactly 150 gives the factor 1, which is stored like any other: the correction
    // holds a pair, not just the axis that is off.
    QCOMPARE(StoredCorrection("Copy shop"), std::optional(TScaleCorrection{150.0 / 151, 1}));
    named.resetStored();
    QCOMPARE(named.current().text(), "Removed the correction of Copy shop.");
    QCOMPARE(StoredCorrection("Copy shop"), std::nullopt);
    // Storing and removing one name has left the other alone.
    QCOMPARE(StoredCorrection("Office"), std::optional(expected));
}

void TestMainShell::calibrationDialogReadsLengthsAsTheEntries_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<double>("x"); // 0: refused
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("refusal");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString notLength = "is not a length in millimetres";
    QTest::newRow("de comma") << Comma << "150,9"
                              << "149,1" << 150.9 << 149.1 << "";
    // With a decimal comma a point is understood as well, which is why the refusals in that locale
    // suggest both "150,9" and "150.9". With a decimal point the comma is refused, as the row "en
    // comma" shows.
    QTest::newRow("de point") << Comma << "150.9"
                              << "149.1" << 150.9 << 149.1 << "";
    QTest::newRow("de whole") << Comma << " 151 "
                              << "150" << 151.0 << 150.0 << "";
    QTest::newRow("en point") << english << "150.9"
                              << "149.1" << 150.9 << 149.1 << "";
    QTest::newRow("en comma") << english << "150,9"
                              << "149.1" << 0.0 << 0.0
                              << "'150,9' " + notLength + ": write it as 150.9.";
    QTest::newRow("de both") << Comma << "150,9.1"
                             << "150" << 0.0 << 0.0
                             << "'150,9.1' " + notLength + ": write it as 150,9 or 150.9.";
    // With two kinds of separator there is no telling decimals from thousands, so the text is
    // refused instead of being guessed at.
    QTest::newRow("de thousands") << Comma << "150"
                                  << "1.490,5" << 0.0 << 0.0
                                  << "'1.490,5' " + notLength + ": write it as 150,9 or 150.9.";
    QTest::newRow("empty") << Comma << ""
                           << "150" << 0.0 << 0.0
                           << "'' " + notLength + ": write it as 150,9 or 150.9.";
    QTest::newRow("words") << english << "150.9"
                           << "about 149" << 0.0 << 0.0
                           << "'about 149' " + notLength + ": write it as 150.9.";
    QTest::newRow("unit") << english << "150.9 mm"
                          << "149" << 0.0 << 0.0
                          << "'150.9 mm' " + notLength + ": write it as 150.9.";
    QTest::newRow("negative") << english << "-150"
                              << "149" << 0.0 << 0.0
                              << "'-150' " + notLength + ": write it as 150.9.";
    // Both lengths can be read, but 150 / 141,2 = 1,062 lies above the highest factor of 1,05. A
    // page that much too small points to the print dialog's scaling, and the message names that
    // setting.
    QTest::newRow("fit to page") << Comma << "141,2"
                                 << "141" << 0.0 << 0.0 << "\"fit to page\"";
}

void TestMainShell::calibrationDialogReadsLengthsAsTheEntries() {
    QFETCH(QLocale, locale);
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, refusal);
    // Changes the separator for the whole program, not for this dialog alone, so it has to be put
    // back.
    ApplyDecimalSeparator(locale);
    const TScaleCorrection earlier{150 / 150.5, 150 / 149.5};
    StoreCorrection("Office", earlier);
    TCalibrationDialog dialog("Office");
    // "Office" already has a correction, so a valid pair leads to the question about replacing it;
    // this answers yes and lets accept() finish.
    dialog.setConfirm([](const QString&) { return true; });
    dialog.open();
    dialog.across().setText(across);
    dialog.down().setText(down);
    const QString preview = dialog.preview().text();
    dialog.accept();
    // Put back before the first check. A failed check returns from the test at once and would
    // leave the row's separator to the cases that follow.
    ApplyDecimalSeparator(Comma);
    if (x == 0) {
        // Refused with the text as typed, never read in part: nothing stored, the dialog stays.
        QCOMPARE(failures_.size(), 1);
        QVERIFY2(failures_[0].contains(refusal), qPrintable(failures_[0]));
        // The preview said so before OK was pressed.
        const bool blank = across.trimmed().isEmpty() || down.trimmed().isEmpty();
        // An empty field gets a prompt in the preview instead of an error. Otherwise the preview
        // has to contain the refusal without its last character, so it need not end its sentence
        // at the same place.
        QVERIFY2(blank ? preview == "Enter both lengths." : preview.contains(refusal.chopped(1)),
                 qPrintable(preview));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.stored(), std::nullopt);
        QCOMPARE(StoredCorrection("Office"), std::optional(earlier));
        dialog.reject();
        return;
    }
    QCOMPARE(failures_, QStringList());
    const TScaleCorrection expected{150 / x, 150 / y};
    QCOMPARE(StoredCorrection("Office"), std::optional(expected));
    QVERIFY2(preview.contains(QString::fromStdString(DescribeCorrection(expected))),
             qPrintable(preview));
}

void TestMainShell::settingsFileFaultsAreTold_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reading"); // reading is refused too
    QTest::newRow("fifo") << "fifo"
                          << "is not a regular file" << true;
    QTest::newRow("folder") << "folder"
                            << "is not a regular file" << true;
    QTest::newRow("folder is a file") << "parent"
                                      << "is not a folder" << false;
    QTest::newRow("read-only") << "read-only"
                               << "Permission denied" << false;
}

void TestMainShell::settingsFileFaultsAreTold() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(bool, reading);
    const QString path = UserSettings()->fileName();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    // Made before any fault is set up, so it also runs when a check fails or the row is skipped.
    // It covers each kind of fault: a file in the folder's place is removed, the write permission
    // is given back, and the folder is emptied and made again for the next case.
    auto restore = qScopeGuard([&] {
        QFile::remove(folder);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    });
    QVERIFY(QDir().mkpath(folder));
    if (fault == "fifo") {
        QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
    } else if (fault == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (fault == "parent") {
        QVERIFY(QDir(folder).removeRecursively());
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // Stores something first so that the settings file exists and can be made read-only.
        StoreCorrection("Office", {1, 1});
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (QFileInfo(path).isWritable()) {
            QSKIP("run by a user who may write any file (root): no read-only file here");
        }
    }
    // Each refused at once with the file named and why: a FIFO would block its reader.
    std::vector<std::function<void()>> uses{[] {
        StoreCorrection("Office", {150 / 150.9, 150 / 149.1});
    }};
    if (reading) {
        uses.push_back([] { StoredCorrection("Office"); });
    }
    // Each use must throw a TFailure whose text names both the reason and the path. QFAIL ends the
    // test if the call returns normally.
    for (const auto& use : uses) {
        try {
            use();
            QFAIL("not refused");
        } catch (const TFailure& failure) {
            QVERIFY2(QString(failure.what()).contains(message), failure.what());
            QVERIFY2(QString(failure.what()).contains(path), failure.what());
        }
    }
}

namespace {

// The area of the preview's page: the white rectangle inside the grey around it.
QRect whitePage(const QImage& image) {
    // Starts empty and grows to the smallest rectangle around the white pixels. The mask drops the
    // alpha byte before comparing. Without a white pixel the result stays empty, which the
    // caller's check of width and height catches.
    QRect page;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                page |= QRect(x, y, 1, 1);
            }
        }
    }
    return page;
}

// Ink: anything clearly darker than the paper. The preview draws thin coloured marks
// antialiased and light, a raster of the PDF solid, so the line lies near the paper's white.
constexpr int Ink = 220;

// The share of inked pixels of `a` with an inked pixel of `b` within `radius`.
double darkMatched(const QImage& a, const QImage& b, int radius) {
    // Works in one direction: it finds ink of the first image that the second lacks, but not the
    // reverse, so callers run it both ways. A radius of 2 searches 5 × 5 pixels around each inked
    // one and stops at the first hit.
    int dark = 0, matched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) >= Ink) {
                continue;
            }
            ++dark;
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy) {
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    // The bounds are tested first, because near the edges the search reaches
                    // outside the second image.
                    found = b.rect().contains(p) && qGray(b.pixel(p)) < Ink;
                }
            }
            matched += found ? 1 : 0;
        }
    }
    // An image without ink scores 0 and not 1, so a blank page cannot pass as a match.
    return dark == 0 ? 0 : double(matched) / dark;
}

// A job's PDF in the CUPS-PDF folder, once the job is complete.
QString printedPdf(const QString& queue, const QString& folder, const QSet<QString>& before) {
    // Asks the queue again about every 200 ms for up to 30 seconds. Jobs from before the print are
    // skipped, and a completed job whose file is not there yet is tried again in the next round.
    // The result is empty when the time runs out.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QString all = run("lpstat", {"-W", "completed", "-o", queue});
        // lpstat starts a line with the queue's name, a hyphen and the job number. The name is
        // escaped because it may hold characters with a meaning in a pattern.
        const QRegularExpression line("^" + QRegularExpression::escape(queue) + "-(\\d+)\\s",
                                      QRegularExpression::MultilineOption);
        auto matches = line.globalMatch(all);
        while (matches.hasNext()) {
            const QString job = matches.next().captured(1);
            if (before.contains(job)) {
                continue;
            }
            const QStringList found = QDir(folder).entryList({"*-job_" + job + ".pdf"});
            if (!found.isEmpty()) {
                return QDir(folder).filePath(found.front());
            }
        }
        QTest::qWait(200);
    }
    return {};
}

// Takes jobs in any state, so one that is still waiting or was already printed counts as known.
// Comparing two such sets shows which jobs a step added.
QSet<QString> jobsOf(const QString& queue) {
    QSet<QString> ids;
    const QRegularExpression line("^" + QRegularExpression::escape(queue) + "-(\\d+)\\s",
                                  QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(run("lpstat", {"-W", "all", "-o", queue}));
    while (matches.hasNext()) {
        ids.insert(matches.next().captured(1));
    }
    return ids;
}

} // namespace

void TestMainShell::previewShowsWhatPrintsOnThePrinterChosenThere_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("pages"); // 0: as many as the print has, more than one
    QTest::newRow("design's page") << QStringList{"4,385", "5,97", "4"} << "page" << 1;
    // A club body, 278 × 213 mm: two A4 pages in tiles, several pieces.
    QTest::newRow("body in tiles") << QStringList{"5", "9", "20"} << "tiles" << 2;
    QTest::newRow("body in pieces") << QStringList{"5", "9", "20"} << "pieces" << 0;
}

void TestMainShell::previewShowsWhatPrintsOnThePrinterChosenThere() {
    QFETCH(QStringList, entries);
    QFETCH(QString, layout);
    QFETCH(int, pages);
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_PRINTER");
    const QString out = qEnvironmentVariable("CLUBDECO_TEST_PRINTER_OUT");
    const QString other = qEnvironmentVariable("CLUBDECO_TEST_SCALED_PRINTER");
    if (queue.isEmpty() || out.isEmpty() || other.isEmpty()) {
        QSKIP("no CUPS test queues (./test's CUPS service adds them)");
    }
    TTemplateOptions options;
    options.layout = layout;
    // Saved before the preview opens, because openTemplatePreview is not told the layout.
    options.save();
    // The window's printer is another queue; the user picks the CUPS-PDF one in the preview.
    shell_->form().printer().SelectPrinter(other);
    edit(shell_.get(), "ER1")->setText(entries[0]);
    edit(shell_.get(), "ER2")->setText(entries[1]);
    edit(shell_.get(), "EDist")->setText(entries[2]);
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    QCOMPARE(action(shell_.get(), "PrintTemplate")->isEnabled(), true);
    TTemplatePreview* preview = shell_->openTemplatePreview();
    preview->resize(800, 900);
    QPrintPreviewWidget& view = preview->previewWidget();
    // With a single page in the view, the white rectangle found later belongs to that page alone.
    view.setViewMode(QPrintPreviewWidget::SinglePageView);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QTRY_VERIFY(preview->pageCount() > 0);
    const int count = preview->pageCount();
    if (pages > 0) {
        QCOMPARE(count, pages);
    } else {
        QVERIFY(count > 1);
    }
    QCOMPARE(preview->warning(), QString());
    QCOMPARE(preview->summary(), count == 1 ? QString("1 page") : QString("%1 pages").arg(count));
    // Each page as the preview shows it, fitted to the view.
    QList<QImage> shown;
    for (int i = 1; i <= count; ++i) {
        view.setCurrentPage(i);
        view.fitInView();
        // Lets the view lay out and paint the new page before it is grabbed.
        QTest::qWait(100);
        const QImage image = view.grab().toImage();
        const QRect page = whitePage(image);
        // Rejects a view without a page, where the rectangle would be empty, and one too small for
        // a useful comparison.
        QVERIFY2(page.width() > 200 && page.height() > 200,
                 qPrintable(QString("page %1: %2x%3").arg(i).arg(page.width()).arg(page.height())));
        shown << image.copy(page);
    }

    // Print from the preview, choosing the CUPS-PDF queue in its print dialog.
    const QSet<QString> before = jobsOf(queue);
    QAction* print = nullptr;
    for (QAction* candidate : preview->findChildren<QAction*>()) {
        if (candidate->text() == "Print") {
            print = candidate;
        }
    }
    QVERIFY(print != nullptr);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        std::function<void()> choose = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == preview) {
                QTimer::singleShot(20, choose);
                return;
            }
            for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
                // Looks for the queue's name in each combo box of the dialog, since the one for
                // printers is not known by name here; findText gives −1 in the boxes that do not
                // list it.
                const int index = box->findText(queue);
                if (index >= 0) {
                    box->setCurrentIndex(index);
                    chosen = true;
                }
            }
            dialog->accept();
        };
        choose();
    });
    print->trigger();
    QVERIFY(chosen);
    QCOMPARE(failures_, QStringList());
    const QString pdf = printedPdf(queue, out, before);
    QVERIFY2(!pdf.isEmpty(), "the print from the preview did not reach the chosen queue");
    QVERIFY(run("pdfinfo", {pdf})
                .contains(QRegularExpression(QString("^Pages:\\s+%1$").arg(count),
                                             QRegularExpression::MultilineOption)));

    // Each printed page, at the preview's size, shows what the preview showed.
    QTemporaryDir folder;
    for (int i = 1; i <= count; ++i) {
        const QImage& previewed = shown[i - 1];
        const QString raster = folder.filePath(QString("printed-%1").arg(i));
        // The printed page is drawn at the exact pixel size of the previewed one, so equal
        // coordinates mean equal places. Smoothing is off, so thin lines come out solid. With
        // -singlefile no page number is added to the name, hence the plain ".pgm" below.
        run("pdftoppm",
            {"-gray", "-aa", "no", "-aaVector", "no", "-singlefile", "-f", QString::number(i), "-l",
             QString::number(i), "-scale-to-x", QString::number(previewed.width()), "-scale-to-y",
             QString::number(previewed.height()), pdf, raster});
        const QImage printed(raster + ".pgm");
        QVERIFY(!printed.isNull());
        const QString where = QString(" (page %1)").arg(i);
        // Up to 5 % of the ink may lack a partner within two pixels, which leaves room for the
        // different ways in which the two pictures are drawn. Missing text or a missing line shows
        // in one of the two directions.
        QVERIFY2(darkMatched(previewed, printed, 2) > 0.95,
                 qPrintable("the preview shows what did not print" + where));
        QVERIFY2(darkMatched(printed, previewed, 2) > 0.95,
                 qPrintable("the print has what the preview did not show" + where));
    }
    QFile::remove(pdf);
}

void TestMainShell::previewWarnsWhenThePageDoesNotFit() {
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_PRINTER");
    if (queue.isEmpty()) {
        QSKIP("no CUPS test queue (./test's CUPS service adds it)");
    }
    shell_->form().printer().SelectPrinter(queue);
    edit(shell_.get(), "ER1")->setText("5");
    edit(shell_.get(), "ER2")->setText("9");
    edit(shell_.get(), "EDist")->setText("20");
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    TTemplatePreview* preview = shell_->openTemplatePreview();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // init() cleared the options, so the layout is the default "page". The preview stays at one
    // page and warns, where the tiles layout needs two for the same entries.
    QTRY_COMPARE(preview->pageCount(), 1);
    QVERIFY2(preview->warning().startsWith("The outline does not fit the page: it runs "),
             qPrintable(preview->warning()));
    QVERIFY(preview->summary().startsWith("1 page\nThe outline does not fit the page"));
    preview->close();
}

void TestMainShell::calibratePrinterPrintsThePageAndStoresTheMeasurement() {
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_SCALED_PRINTER");
    const QString out = qEnvironmentVariable("CLUBDECO_TEST_SCALED_PRINTER_OUT");
    if (queue.isEmpty() || out.isEmpty()) {
        QSKIP("no drifting CUPS test queue (./test's CUPS service adds it)");
    }
    // Calibration needs no Compute: it is about the printer.
    QVERIFY(action(shell_.get(), "CalibratePrinter")->isEnabled());

    // The dialog comes first: its page printer is the chooser the test answers. Each step
    // below runs while the dialog is open, then the dialog is answered.
    const QSet<QString> before = jobsOf(queue);
    QString told;
    // What the test does with the calibration dialog. It is replaced between the three rounds
    // below, and answer, which holds it by reference, runs whichever is current.
    std::function<void(TCalibrationDialog&)> step;
    // Plays the user for whatever modal window is up: the calibration dialog gets the current
    // step, a message box has its text kept and is confirmed, and with neither open it looks again
    // after 20 ms.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* measured = qobject_cast<TCalibrationDialog*>(modal)) {
            step(*measured);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            box->accept();
            return;
        }
        QTimer::singleShot(20, answer);
    };

    // Cancelled at the print dialog: nothing printed; cancelled dialog: nothing stored.
    shell_->setPrinterChooser([](QPrinter&) { return false; });
    step = [](TCalibrationDialog& dialog) {
        dialog.printPage().click();
        dialog.reject();
    };
    // Queued before the trigger, which does not return until the dialog is closed.
    QTimer::singleShot(0, answer);
    action(shell_.get(), "CalibratePrinter")->trigger();
    // The set of jobs is unchanged: pressing the print button reached the chooser, and its "no"
    // stopped the page from being sent.
    QCOMPARE(jobsOf(queue), before);
    QCOMPARE(StoredCorrection(queue), std::nullopt);

    // A file is no printer to correct.
    shell_->setPrinterChooser([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::temp().filePath("clubdeco-calibration-test.pdf"));
        return true;
    });
    QTimer::singleShot(0, answer);
    action(shell_.get(), "CalibratePrinter")->trigger();
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].contains("choose a printer"), qPrintable(failures_[0]));
    QCOMPARE(jobsOf(queue), before);
    failures_.clear();

    // The page goes to the printer chosen; the user enters the rulers; the correction is kept.
    shell_->setPrinterChooser([&](QPrinter& printer) {
        printer.setPrinterName(queue);
        return true;
    });
    step = [&](TCalibrationDialog& dialog) {
        dialog.printPage().click();
        QCOMPARE(dialog.printer(), queue);
        dialog.across().setText("150,9");
        dialog.down().setText("149,1");
        dialog.accept();
        // After a correction is stored a message box follows, so answer is queued once more to
        // read and confirm it. Without this the trigger would not return.
        QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    action(shell_.get(), "CalibratePrinter")->trigger();
    QCOMPARE(failures_, QStringList());
    const TScaleCorrection expected{150 / 150.9, 150 / 149.1};
    QCOMPARE(StoredCorrection(queue), std::optional(expected));
    QVERIFY2(told.contains(queue) && told.contains("x 0.99404"), qPrintable(told));
    const QSet<QString> jobs = jobsOf(queue) - before;
    // Has to be exactly one, also because the next statement takes the first element of the set
    // without asking whether there is one.
    QCOMPARE(jobs.size(), 1);
    // The drifting printer's output of that job is the calibration page: two rulers of 151
    // ticks each and the scale box, over 300 strokes.
    const QString page = QDir(out).filePath("job_" + *jobs.begin() + ".pdf");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(page), 30000);
    // mutool lists one stroke_path element per stroke. The ticks alone make 2 × 151 = 302, so a
    // page with a ruler missing stays well under the limit.
    QVERIFY(run("mutool", {"trace", page, "1"}).count("<stroke_path") > 300);
    QFile::remove(page);
}

void TestMainShell::calibrationPageTellsWhatTheQueueDid_data() {
    QTest::addColumn<QString>("queue");   // the variable naming the test queue; "" for none
    QTest::addColumn<QString>("failure"); // %1 the queue
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("waiting"); // jobs left in the queue afterwards
    QTest::newRow("refusing") << "CLUBDECO_TEST_PRINTER_REJECTING"
                              << "The printer %1 is not accepting jobs." << "" << 0;
    QTest::newRow("paused") << "CLUBDECO_TEST_PRINTER_PAUSED" << ""
                            << "The printer %1 is paused: the job waits in its queue." << 1;
    QTest::newRow("stopped by its fault")
        << "CLUBDECO_TEST_PRINTER_BROKEN"
        << "The printer %1 stopped the job: clubdeco-scaled: no folder /nonexistent/clubdeco-test."
        << "" << 0;
    QTest::newRow("no print system") << "" << "The print system (CUPS) is not running." << ""
                                     << 0;
}

void TestMainShell::calibrationPageTellsWhatTheQueueDid() {
    QFETCH(QString, queue);
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    QFETCH(int, waiting);
    // A page that never came must not be measured: what became of its job is told.
    const QString name = qEnvironmentVariable(
        queue.isEmpty() ? "CLUBDECO_TEST_PRINTER_REJECTING" : queue.toLatin1().constData());
    if (name.isEmpty()) {
        QSKIP("no CUPS test queues (./test's CUPS service adds them)");
    }
    // Empties the queue, so that jobs of an earlier row or run are not counted here. It runs once
    // before the test and again from the guard below.
    auto reset = [&] {
        run("cancel", {"-x", "-a", name});
        // The broken queue stops at each job: enabled anew (the paused one stays paused).
        if (queue == "CLUBDECO_TEST_PRINTER_BROKEN") {
            run("cupsenable", {name});
        }
    };
    reset();
    // Set up before the server is changed and the notice sink installed, so both are undone on an
    // early return too. The sink refers to a local list and must not stay behind in the
    // application.
    auto restore = qScopeGuard([&] {
        reset();
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        TApplication::instance()->setNoticeSink(nullptr);
    });
    if (queue.isEmpty()) {
        // The scheduler gone: no print dialog offering a file instead.
        qputenv("CUPS_SERVER", "/nonexistent/clubdeco-test/cups.sock");
        // Makes the CUPS library forget the server it has already chosen, so that the variable
        // just set takes effect in this process.
        cupsSetServer(nullptr);
    }
    QStringList notices;
    TApplication::instance()->setNoticeSink([&](const QString& text) { notices << text; });
    int asked = 0;
    // Counts its calls because the row without a print system expects none: the failure has to
    // come before a printer is asked for.
    shell_->setPrinterChooser([&](QPrinter& printer) {
        ++asked;
        printer.setPrinterName(name);
        return true;
    });
    QString current;
    std::function<void()> answer = [&] {
        if (auto* dialog = qobject_cast<TCalibrationDialog*>(QApplication::activeModalWidget())) {
            dialog->printPage().click();
            // Read while the dialog is still open, since it is gone once the trigger returns.
            current = dialog->findChild<QLabel*>("current")->text();
            dialog->reject();
            return;
        }
        QTimer::singleShot(20, answer);
    };
    // Without a scheduler there is nothing to ask, so the set stays empty and the job checks at
    // the end are skipped.
    const QSet<QString> before = queue.isEmpty() ? QSet<QString>() : jobsOf(name);
    QTimer::singleShot(0, answer);
    action(shell_.get(), "CalibratePrinter")->trigger();
    // The name is filled in only where the text has a place for it; QString::arg prints a warning
    // when there is none.
    if (failure.contains("%1")) {
        failure = failure.arg(name);
    }
    QCOMPARE(failures_, failure.isEmpty() ? QStringList() : QStringList{failure});
    QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{notice.arg(name)});
    QCOMPARE(asked, queue.isEmpty() ? 0 : 1);
    // Only a page that went to the queue is said to have gone there.
    QCOMPARE(current, failure.isEmpty() ? "The calibration page went to " + name + "."
                                        : QString());
    if (!queue.isEmpty()) {
        const QString left = run("lpstat", {"-W", "not-completed", "-o", name});
        // One line per waiting job. Empty parts are skipped because a split would otherwise count
        // the end of the last line, or an empty output, as a job.
        QCOMPARE(left.split('\n', Qt::SkipEmptyParts).size(), waiting);
        // At most one new job, so a page that met trouble was not sent a second time.
        QVERIFY(jobsOf(name).size() - before.size() <= 1);
    }
}

void TestMainShell::previewSaysWhichCorrectionItDraws() {
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_SCALED_PRINTER");
    if (queue.isEmpty()) {
        QSKIP("no drifting CUPS test queue (./test's CUPS service adds it)");
    }
    // The two factors differ on purpose. The last check compares the ratio of the two scales,
    // 149.1 / 150.9 = 0.98807, and so can recognise the correction without knowing the printer's
    // resolution.
    StoreCorrection(queue, {150 / 150.9, 150 / 149.1});
    shell_->form().printer().SelectPrinter(queue);
    QTest::mouseClick(button(shell_.get(), "BCompute"), Qt::LeftButton);
    TTemplatePreview* preview = shell_->openTemplatePreview();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // The summary and the scales in Decoration are read only after this, since they are the result
    // of the preview having drawn its page.
    QTRY_COMPARE(preview->pageCount(), 1);
    QCOMPARE(preview->findChild<QLabel*>("TemplateSummary")->text(),
             "1 page · drawn at the calibration of " + queue + ": x 0.99404 × y 1.00604");
    // Drawn at it: the scale the preview's job measured is the printer's times the factors.
    QVERIFY(std::abs(Decoration.PixPerMmX / Decoration.PixPerMmY - (150 / 150.9) / (150 / 149.1)) <
            1e-9);
    preview->close();
}
