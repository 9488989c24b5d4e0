// FMain in an offscreen window: the form as designed, Compute and its failures, keys, the
// decimal separator and the remembered outline.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "printing/qt_printer.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/outline_view.h"
#include "ui_tests.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <cups/cups.h>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// German writes 4,385 where the C locale writes 4.385. init() installs Comma, so text typed into
// an entry needs a comma unless the test switches the locale first.
const QLocale Comma(QLocale::German, QLocale::Germany);
const QLocale Point = QLocale::c();

// The order counts: results() reads the edits in this sequence, and the expected lists in
// compute_data() are written to match it.
const QStringList ResultNames = {"EUpDist", "EBigR", "ESideA", "ESideB", "EW"};

// A missing button ends the whole test program through qFatal, so callers use the returned pointer
// without testing it.
QPushButton* button(QWidget* window, const char* name) {
    auto* found = window->findChild<QPushButton*>(name);
    if (found == nullptr) {
        qFatal("no button %s", name);
    }
    return found;
}

// A snapshot of the five result texts in the order of ResultNames, so that one comparison covers
// them all, either with expected values or with a snapshot taken earlier.
QStringList results(QWidget* window) {
    QStringList texts;
    for (const QString& name : ResultNames) {
        // The temporary byte array from toLatin1() lives until the end of this statement, which is
        // long enough for edit() to look the name up.
        texts << edit(window, name.toLatin1().constData())->text();
    }
    return texts;
}

// The click is delivered straight to the button and handled before this returns, so a test may
// read results and failures on its next line, even if the window was never shown.
void clickCompute(QWidget* window) {
    QTest::mouseClick(button(window, "BCompute"), Qt::LeftButton);
}

// Whether a dark pixel lies within `radius` of (x, y).
bool darkNear(const QImage& image, int x, int y, int radius) {
    // The search covers a square, not a circle: radius 1 looks at 3 by 3 pixels and radius 3 at 7
    // by 7.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(x + dx, y + dy);
            // The bounds are tested first because pixel() must not be asked for a point outside
            // the image. Points beyond the border thus count as not dark.
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 64) {
                return true;
            }
        }
    }
    return false;
}

// Row `top` itself is included, so 0 counts the whole image. A `top` at or past the image's height
// gives 0.
int darkPixelsBelow(const QImage& image, int top) {
    int count = 0;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        }
    }
    return count;
}

// Points on the outline of the default entries, from its device coordinates: outer arc in
// (0, 0)-(452, 452), inner arc in (60, 60)-(392, 392), edges (94, 410)-(129, 361) and
// (358, 410)-(323, 361).
const QList<QPoint> DefaultOutline = {
    {226, 451}, {113, 422}, {339, 422}, // outer arc: lowest point and two points at ±30°
    {226, 391}, {143, 369}, {309, 369}, // inner arc, the same
    {111, 386}, {340, 386},             // the edges' midpoints
    {95, 409},  {357, 409},             // the outer arc's ends
};
// Points where that outline draws nothing: the apex, between the arcs, outside the outer arc.
const QList<QPoint> DefaultEmpty = {{226, 226}, {226, 420}, {226, 300}, {40, 300}, {420, 300}};

// The points follow from a centre at (226, 226) with radii 226 and 166: 30° to the left of the
// lowest point, the outer arc passes (226 - 113, 226 + 196) = (113, 422). Checking the empty
// points as well rejects a filled shape or a second outline left underneath.
bool showsDefaultOutline(const QImage& image) {
    for (const QPoint& p : DefaultOutline) {
        // One pixel of slack absorbs rounding when the line is drawn. A point outside the image
        // counts as missing, so the window has to be enlarged before its picture is taken.
        if (!darkNear(image, p.x(), p.y(), 1)) {
            // The caller sees a bare false, so the warning is what tells which point failed.
            qWarning("no outline near (%d, %d)", p.x(), p.y());
            return false;
        }
    }
    for (const QPoint& p : DefaultEmpty) {
        if (darkNear(image, p.x(), p.y(), 3)) {
            qWarning("a stroke near (%d, %d)", p.x(), p.y());
            return false;
        }
    }
    return true;
}

// A print dialog that answers as the test tells it, without a user.
class TScriptedDialog : public TPrintDialog {
  public:
    // `shown` is kept by reference and belongs to the test, so the test can read the count after
    // the dialog has been handed over to the window. It must stay alive for as long as Execute()
    // may be called.
    explicit TScriptedDialog(std::function<bool()> answer, int& shown)
        : answer_(std::move(answer)), shown_(shown) {}
    bool Execute() override {
        // Counted before the answer runs, so an answer that throws is still recorded as a dialog
        // that was asked.
        ++shown_;
        return answer_();
    }

  private:
    std::function<bool()> answer_;
    int& shown_;
};

// Waits up to 20 seconds and returns standard output alone. The exit code and error text are
// dropped, so a program that cannot start looks like one that printed nothing.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The job numbers of a CUPS queue that `lpstat -W which` lists.
QSet<QString> jobIds(const QString& queue, const QString& which) {
    // A line starting "office-12 " yields "12" for the queue "office". The digits must follow the
    // queue's name and hyphen directly, so jobs of a queue called "office-2nd" are not mistaken
    // for its own.
    QSet<QString> ids;
    const QRegularExpression line("^" + QRegularExpression::escape(queue) + "-(\\d+)\\s",
                                  QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(run("lpstat", {"-W", which, "-o", queue}));
    while (matches.hasNext()) {
        ids.insert(matches.next().captured(1));
    }
    return ids;
}

// The drawing area below the controls, from its own top-left corner: model (0, 0) at scroll
// position 0.
QImage picture(QWidget* window) {
    // Grabbing the viewport leaves out the view's frame and scroll bars, so image coordinates
    // match those in DefaultOutline. It renders the widget afresh and works while the window is
    // hidden.
    return window->findChild<TOutlineView*>()->viewport()->grab().toImage();
}

// A form whose drawing area holds the default outline whole at actual size.
constexpr int RoomyHeight = TFMain::DrawingTop + 470;

} // namespace

// The installed source reads locale_ through `this` at each call, so cleanup() has to remove it
// before the test object goes away.
void TestMainWindow::useLocale(const QLocale& locale) {
    locale_ = locale;
    TApplication::instance()->setLocaleSource([this] { return locale_; });
}

// Qt Test runs this before each test function and again for each data row. Decoration is a global
// that Compute and Print fill in, so it is reset here; tests rely on R1 and the PixPerMm values
// starting at 0.
void TestMainWindow::init() {
    Decoration = {};
    failures_.clear();
    notices_.clear();
    hints_.clear();
    // Messages are collected in lists instead of being shown, so a test can compare the exact
    // texts, or an empty list where nothing may go wrong.
    TApplication::instance()->setFailureSink([this](const QString& text, const QString& hint) {
        failures_ << text;
        hints_ << hint;
    });
    TApplication::instance()->setNoticeSink([this](const QString& text) { notices_ << text; });
    // The locale comes before the window, because the initial entries are written with the
    // separator in force when TFMain is constructed.
    useLocale(Comma);
    window_ = std::make_unique<TFMain>();
}

void TestMainWindow::cleanup() {
    // The window goes first, while the sinks it may report to are still in place. They capture
    // `this` and are removed straight after.
    window_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setNoticeSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

void TestMainWindow::initialState() {
    TFMain& w = *window_;
    QCOMPARE(w.objectName(), QString("FMain"));
    QCOMPARE(w.windowTitle(), QString("Juggling clubs decoration"));
    QCOMPARE(w.geometry(), QRect(203, 112, 460, 169));
    QCOMPARE(w.minimumSize(), QSize(460, 160));
    QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.font().pixelSize(), 11);
    // The designed font where the system has it, else its metric-compatible substitute, which
    // the set-up installs, asked for by name.
    QCOMPARE(QFontInfo(w.font()).family(), QString("Liberation Sans"));
    // font().family() gives the name that was asked for, while QFontInfo above gives the font the
    // system really supplied. The two differ where a substitute is in use.
    QCOMPARE(w.font().family(), QFontDatabase::hasFamily("MS Sans Serif") ? QString("MS Sans Serif")
                                                                          : QString("Liberation Sans"));

    QCOMPARE(edit(&w, "ER1")->text(), QString("4,385"));
    QCOMPARE(edit(&w, "ER2")->text(), QString("5,97"));
    QCOMPARE(edit(&w, "EDist")->text(), QString("4"));
    QCOMPARE(edit(&w, "EShift")->text(), QString("0"));
    // Five copies of "4", the placeholder each result shows until a Compute succeeds.
    QCOMPARE(results(&w), QStringList(5, "4"));
    for (const QString& name : ResultNames) {
        QVERIFY2(edit(&w, name.toLatin1().constData())->isReadOnly(), qPrintable(name));
    }
    for (const char* name : {"ER1", "ER2", "EDist", "EShift"}) {
        QVERIFY2(!edit(&w, name)->isReadOnly(), name);
    }
    QVERIFY(button(&w, "BCompute")->isEnabled());
    // Print starts disabled and is offered only after a successful Compute.
    QVERIFY(!button(&w, "BPrint")->isEnabled());
    for (const char* name : {"BCompute", "BPrint"}) {
        // Both properties must be off, or Enter in an entry could press a button.
        // enterAndEscapePressNothing() checks the behaviour itself.
        QVERIFY(!button(&w, name)->isDefault());
        QVERIFY(!button(&w, name)->autoDefault());
    }
    QCOMPARE(button(&w, "BCompute")->text(), QString("&Compute"));
    QCOMPARE(button(&w, "BPrint")->text(), QString("&Print"));
    // This also shows that a grab of the unshown window does contain dark pixels, which gives
    // meaning to the count of zero below.
    QCOMPARE(darkPixelsBelow(w.grab().toImage(), 0) > 0, true); // the controls' own text
    // At its initial height of 169 the form leaves little or no drawing area, so it is enlarged
    // before looking for an outline.
    w.resize(600, RoomyHeight);
    QCOMPARE(darkPixelsBelow(picture(&w), 0), 0); // no outline before the first Compute
}

// Rectangles are x, y, width, height. Rows lie 32 pixels apart from y = 8, with buttons sharing
// the row at 104; EShift at y = 64 stands outside that grid.
void TestMainWindow::controlBounds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("ER1") << "ER1" << QRect(64, 8, 73, 21);
    QTest::newRow("ER2") << "ER2" << QRect(64, 40, 73, 21);
    QTest::newRow("EDist") << "EDist" << QRect(64, 72, 73, 21);
    QTest::newRow("BCompute") << "BCompute" << QRect(8, 104, 57, 25);
    QTest::newRow("EUpDist") << "EUpDist" << QRect(200, 8, 73, 21);
    QTest::newRow("EBigR") << "EBigR" << QRect(200, 40, 73, 21);
    QTest::newRow("ESideA") << "ESideA" << QRect(200, 72, 73, 21);
    QTest::newRow("ESideB") << "ESideB" << QRect(200, 104, 73, 21);
    QTest::newRow("EW") << "EW" << QRect(360, 8, 73, 21);
    QTest::newRow("BPrint") << "BPrint" << QRect(80, 104, 57, 25);
    QTest::newRow("EShift") << "EShift" << QRect(360, 64, 73, 21);
}

void TestMainWindow::controlBounds() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    // Looked up as a plain QWidget because the rows name both edits and buttons.
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), bounds);
}

// endsAtDesign marks the labels designed to end at x = 198, two pixels before the edits at 200:
// 144 + 54, 149 + 49 and 164 + 34 all give 198. An empty `beside` means there is no edit on the
// label's right to run into.
void TestMainWindow::labelsFitAndEndBeforeTheirEdits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("beside"); // the edit to the label's right
    QTest::addColumn<bool>("endsAtDesign");
    QTest::newRow("LR1") << "LR1"
                         << "Diameter 1:" << QRect(8, 12, 54, 13) << "ER1" << false;
    QTest::newRow("LR2") << "LR2"
                         << "Diameter 2:" << QRect(8, 44, 54, 13) << "ER2" << false;
    QTest::newRow("Label1") << "Label1"
                            << "Distance:" << QRect(8, 76, 45, 13) << "EDist" << false;
    QTest::newRow("LUpDist") << "LUpDist"
                             << "Upper dist.:" << QRect(144, 12, 54, 13) << "EUpDist" << true;
    QTest::newRow("LBigR") << "LBigR"
                           << "Big radius:" << QRect(149, 44, 49, 13) << "EBigR" << true;
    QTest::newRow("Label2") << "Label2"
                            << "Side A:" << QRect(164, 76, 34, 13) << "ESideA" << true;
    QTest::newRow("Label3") << "Label3"
                            << "Side B:" << QRect(164, 108, 34, 13) << "ESideB" << true;
    QTest::newRow("LW") << "LW"
                        << "Draw Vertical.:" << QRect(288, 12, 69, 13) << "EW" << false;
    QTest::newRow("LShift") << "LShift"
                            << "Vertical shift for print:" << QRect(288, 40, 98, 13) << "" << false;
}

void TestMainWindow::labelsFitAndEndBeforeTheirEdits() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, designed);
    QFETCH(QString, beside);
    QFETCH(bool, endsAtDesign);
    auto* label = window_->findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    const QRect bounds = label->geometry();
    // Only the top edge is fixed. Width and height may grow beyond the design to fit the font in
    // use, and the checks below bound that growth.
    QCOMPARE(bounds.top(), designed.top());
    QVERIFY(bounds.width() >= designed.width());
    QVERIFY2(bounds.width() >= label->fontMetrics().horizontalAdvance(caption), "caption clipped");
    QVERIFY(bounds.height() >= label->fontMetrics().height());
    QVERIFY(bounds.left() >= 0);
    QVERIFY(bounds.right() < window_->width());
    if (endsAtDesign) {
        // QRect::right() is left + width - 1, the last pixel inside, so one is added to get the
        // edge: a label at 144 with width 54 has right() 197.
        QCOMPARE(bounds.right() + 1, 198);
    }
    if (!beside.isEmpty()) {
        QVERIFY2(bounds.right() < edit(window_.get(), beside.toLatin1().constData())->x(),
                 "label runs into its edit");
    }
}

// These labels may widen to the left of their designed x of 8 to keep clear of their edits, but
// they have to move together so that the column stays straight.
void TestMainWindow::leftColumnLabelsLineUp() {
    QList<int> lefts;
    for (const char* name : {"LR1", "LR2", "Label1"}) {
        lefts << window_->findChild<QLabel*>(name)->x();
    }
    QCOMPARE(lefts, QList<int>(3, lefts.front()));
    QVERIFY(lefts.front() <= 8);
}

void TestMainWindow::buttonCaptionsFit() {
    for (const char* name : {"BCompute", "BPrint"}) {
        QPushButton* b = button(window_.get(), name);
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        // The ampersand marks the access key and is not drawn, so "&Compute" is measured as
        // "Compute". The style's margin is added because the caption cannot use the button's full
        // width.
        const int needed = b->fontMetrics().horizontalAdvance(b->text().remove('&')) + margin;
        QVERIFY2(needed <= b->width(), name);
    }
}

void TestMainWindow::tabOrder() {
    // Print takes part once a Compute has enabled it.
    clickCompute(window_.get());
    window_->show();
    // Without an active window there is no focus widget, and the loop below would dereference
    // null.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    edit(window_.get(), "ER1")->setFocus();
    QStringList order;
    // Twelve controls take part; the thirteenth step shows that Tab wraps round to ER1.
    for (int i = 0; i < 13; ++i) {
        // The name is recorded before Tab is pressed, so the list starts with ER1. The read-only
        // results take focus too and belong to the expected order.
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"ER1", "ER2", "EDist", "BCompute", "EUpDist", "EBigR", "ESideA",
                                 "ESideB", "EW", "BPrint", "EShift", "CBCylinder", "ER1"}));
}

void TestMainWindow::compute_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("comma") << Comma << QStringList{"4,385", "5,97", "4", "0"}
                           << QStringList{"11,0662460567823", "15,0662460567823",
                                          "6,45172745449084", "8,78376577042424",
                                          "6,0753053583782"};
    QTest::newRow("point") << Point << QStringList{"4.385", "5.97", "4", "0"}
                           << QStringList{"11.0662460567823", "15.0662460567823",
                                          "6.45172745449084", "8.78376577042424",
                                          "6.0753053583782"};
}

void TestMainWindow::compute() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, shown);
    useLocale(locale);
    // init() built its window under Comma, so a new one is needed for the row's locale to reach
    // the entries.
    window_ = std::make_unique<TFMain>(); // its initial entries follow the separator
    const char* entryNames[] = {"ER1", "ER2", "EDist", "EShift"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edit(window_.get(), entryNames[i])->text(), entries[i]);
    }
    clickCompute(window_.get());
    // Compared before the results, so that a refused Compute shows its message and not just a
    // mismatch of numbers.
    QCOMPARE(failures_, QStringList());
    QCOMPARE(results(window_.get()), shown);
    for (const QString& name : ResultNames) {
        // Read from the first digit, with the whole number there to copy.
        QCOMPARE(edit(window_.get(), name.toLatin1().constData())->cursorPosition(), 0);
    }
    QVERIFY(button(window_.get(), "BPrint")->isEnabled());
    // The stored value keeps full double precision, while the edit shows 15 significant digits.
    // QCOMPARE allows doubles a tiny relative difference.
    QCOMPARE(Decoration.UpDist, 11.066246056782334);
}

// Each row spoils one entry and leaves the others at their defaults. Equal diameters make the
// divisor 4.385 - 4.385 zero, a distance of 0.5 is shorter than the 0.7925 by which the radii
// differ, and 1E500 exceeds the largest double, about 1.8E308.
void TestMainWindow::failedCompute_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty Diameter 2") << "ER2"
                                      << ""
                                      << "'' is not a valid floating point value.";
    QTest::newRow("equal diameters") << "ER2"
                                     << "4,385"
                                     << "Floating point division by zero.";
    QTest::newRow("distance too short") << "EDist"
                                        << "0,5"
                                        << "Invalid floating point operation.";
    QTest::newRow("point in a comma locale") << "ER1"
                                             << "4.385"
                                             << "'4.385' is not a valid floating point value.";
    QTest::newRow("overflow") << "ER1"
                              << "1E500"
                              << "Floating point overflow.";
}

void TestMainWindow::failedCompute() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QWidget* w = window_.get();
    w->resize(600, RoomyHeight);
    // A good Compute comes first, so there are real results and an outline for the failure to
    // leave alone.
    clickCompute(w);
    const QStringList before = results(w);
    QVERIFY(showsDefaultOutline(picture(w)));
    const QImage pictureBefore = picture(w);

    QLineEdit* changed = edit(w, entry.toLatin1().constData());
    const QString original = changed->text();
    changed->setText(text);
    clickCompute(w);
    // Exactly one message is expected, so a second report of the same failure would fail here as
    // well.
    QCOMPARE(failures_, QStringList{shown});
    QCOMPARE(results(w), before);
    // The images are compared pixel for pixel. The altered entry lies above the drawing area, so
    // its new text does not show in the picture.
    QCOMPARE(picture(w), pictureBefore);
    // The old numbers and outline stay visible but no longer match the entries, and Print is
    // withdrawn.
    QVERIFY(!button(w, "BPrint")->isEnabled());

    // The window stays usable: the next Compute gets through and offers Print again.
    failures_.clear();
    changed->setText(original);
    clickCompute(w);
    QCOMPARE(failures_, QStringList());
    QVERIFY(button(w, "BPrint")->isEnabled());
}

void TestMainWindow::altCComputes() {
    window_->show();
    // Access keys are handled for the active window, so the test waits for activation before
    // sending any.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    edit(window_.get(), "ER2")->setFocus();
    QTest::keyClick(edit(window_.get(), "ER2"), Qt::Key_C, Qt::AltModifier);
    // An access key animates the button and clicks it a moment later.
    QTRY_COMPARE(edit(window_.get(), "EUpDist")->text(), QString("11,0662460567823"));
    QCOMPARE(failures_, QStringList());
    QVERIFY(button(window_.get(), "BPrint")->isEnabled());
    // The key went to the button, not into the entry.
    QCOMPARE(edit(window_.get(), "ER2")->text(), QString("5,97"));

    // Alt+P reaches Print now that it is enabled (here its dialog is cancelled).
    int asked = 0;
    // The answer false stands for Cancel. The dialog is installed before Alt+P is sent, so the key
    // press cannot open a real one.
    window_->setPrintDialog(std::make_unique<TScriptedDialog>([] { return false; }, asked));
    QTest::keyClick(edit(window_.get(), "ER2"), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(asked, 1);
    QCOMPARE(failures_, QStringList());
}

// Two Enter keys and Escape in four entries make twelve rows. The key travels as an int and is
// cast back to Qt::Key when it is sent.
void TestMainWindow::enterAndEscapePressNothing_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("key");
    for (const char* name : {"ER1", "ER2", "EDist", "EShift"}) {
        QTest::addRow("Return in %s", name) << name << int(Qt::Key_Return);
        QTest::addRow("Enter in %s", name) << name << int(Qt::Key_Enter);
        QTest::addRow("Escape in %s", name) << name << int(Qt::Key_Escape);
    }
}

void TestMainWindow::enterAndEscapePressNothing() {
    QFETCH(QString, entry);
    QFETCH(int, key);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // A refused entry would report a failure if the key pressed Compute.
    edit(window_.get(), "ER2")->setText("");
    QLineEdit* target = edit(window_.get(), entry.toLatin1().constData());
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(failures_, QStringList());
    // R1 still has the zero from init(), so no Compute stored anything, while the placeholders
    // below show that none reached the results. The visible window shows that Escape did not close
    // it.
    QCOMPARE(Decoration.R1, 0.0);
    QCOMPARE(results(window_.get()), QStringList(5, "4"));
    QVERIFY(window_->isVisible());
}

void TestMainWindow::localeChangeSwitchesTheSeparator() {
    QLocale current = Comma;
    // The source refers to the local variable, so assigning to `current` plays the part of a user
    // changing the regional settings.
    TApplication::instance()->setLocaleSource([&current] { return current; });
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QString(","));

    // The settings change; nothing happens until the application hears of it.
    current = Point;
    // The old separator is still in force because the source is not consulted again until the
    // event arrives.
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QString(","));
    QEvent change(QEvent::LocaleChange);
    // sendEvent() delivers before it returns, so the new separator can be checked at once.
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(QString::fromStdString(DecimalSeparator()), QString("."));

    // The entries keep their text; the next Compute reads it with the new separator.
    clickCompute(window_.get());
    // Both diameters still hold a comma, yet only ER1 is reported: Compute stops at the first
    // entry it refuses.
    QCOMPARE(failures_, QStringList{"'4,385' is not a valid floating point value."});
    // Emptied so that the next comparison sees only messages from the Compute that follows.
    failures_.clear();
    edit(window_.get(), "ER1")->setText("4.385");
    edit(window_.get(), "ER2")->setText("5.97");
    clickCompute(window_.get());
    QCOMPARE(failures_, QStringList());
    QCOMPARE(edit(window_.get(), "EUpDist")->text(), QString("11.0662460567823"));

    // The way back is tested too: now the entries typed with points are the ones refused.
    current = Comma;
    QCoreApplication::sendEvent(qApp, &change);
    clickCompute(window_.get());
    QCOMPARE(failures_, QStringList{"'4.385' is not a valid floating point value."});
}

void TestMainWindow::separatorIsTheCommandLines_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // Qt's own locale data give "٫" for these two; the C library, and so the command
    // line, a point.
    QTest::newRow("ar_EG") << "ar_EG.UTF-8"
                           << ".";
    QTest::newRow("fa_IR") << "fa_IR.UTF-8"
                           << ".";
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << ",";
}

void TestMainWindow::separatorIsTheCommandLines() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    // Systems list the encoding as "utf8" or "UTF-8", so the hyphen is made optional: de_DE.UTF-8
    // becomes the pattern de_DE.utf-\?8, matched without regard to case.
    const QString listed = QString(locale).replace("UTF-8", "utf-\\?8");
    // grep exits with 0 when the locale is listed. Checking first gives a clear message in place
    // of a puzzling wrong separator later.
    if (QProcess::execute("sh", {"-c", "locale -a | grep -qi '^" + listed + "$'"}) != 0) {
        QFAIL(qPrintable(locale + " is missing: ./test generates it"));
    }
    const QByteArray saved = qgetenv("LC_ALL");
    // A failed QCOMPARE returns from the function at once, so the environment is restored by a
    // guard rather than by closing statements. If LC_ALL was unset it comes back empty, which
    // locale lookup treats the same way.
    const auto restore = qScopeGuard([&] {
        qputenv("LC_ALL", saved);
        TApplication::instance()->setLocaleSource(nullptr);
    });
    // The variable has to be set before the source is removed, and the window created after both,
    // so that the entries are written under the new settings.
    qputenv("LC_ALL", locale.toUtf8());
    TApplication::instance()->setLocaleSource(nullptr); // the regional settings themselves
    window_ = std::make_unique<TFMain>();
    QCOMPARE(edit(window_.get(), "ER1")->text(), "4" + separator + "385");
    clickCompute(window_.get());
    QCOMPARE(failures_, QStringList());
    QCOMPARE(edit(window_.get(), "EUpDist")->text(), "11" + separator + "0662460567823");
}

void TestMainWindow::outlineIsPaintedWhereTheMappingPutsIt() {
    window_->resize(600, RoomyHeight);
    clickCompute(window_.get());
    const QImage image = picture(window_.get());
    QVERIFY(showsDefaultOutline(image));
    // Everything drawn lies within the outer arc's rectangle, in the drawing area.
    QCOMPARE(darkPixelsBelow(image, 455), 0);
    // Counting while checking the bounds guards against an empty picture, in which no pixel could
    // be stray.
    int strokes = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 64) {
                ++strokes;
                // The edges' inner ends at y = 361 are the highest points of the outline, so 355
                // leaves six rows of slack. The apex at (226, 226) is not drawn.
                QVERIFY2(x <= 452 && y >= 355,
                         qPrintable(QString("stray pixel at %1, %2").arg(x).arg(y)));
            }
        }
    }
    // The outer arc alone spans x = 94 to 358 and the inner one 129 to 323, some 458 columns
    // together, so 400 is passed by full strokes but not by scattered dots.
    QVERIFY(strokes > 400);
    // Black and one pixel wide: a horizontal cut through an edge meets one or two pixels.
    int cut = 0;
    // Row 386 crosses the left edge near its midpoint at (111, 386). Between x = 90 and 139 the
    // outer arc lies below this row and the inner arc above it, so neither adds to the cut.
    for (int x = 90; x < 140; ++x) {
        cut += qGray(image.pixel(x, 386)) < 64 ? 1 : 0;
        if (qGray(image.pixel(x, 386)) < 64) {
            // The mask drops the alpha byte and compares red, green and blue with pure black.
            QCOMPARE(image.pixel(x, 386) & 0xFFFFFF, 0u);
        }
    }
    QVERIFY(cut >= 1 && cut <= 2);
}

void TestMainWindow::outlineSurvivesResize() {
    window_->resize(600, RoomyHeight);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    clickCompute(window_.get());
    QVERIFY(showsDefaultOutline(picture(window_.get())));
    // Shrinking to the minimum size takes away most or all of the drawing area. Growing again must
    // bring back the full outline without another Compute.
    window_->resize(460, 160);
    window_->resize(800, RoomyHeight + 200);
    QVERIFY(showsDefaultOutline(picture(window_.get())));
    // Hiding and showing again makes the window paint anew, so the outline has to come from
    // remembered data and not from pixels left on screen.
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(showsDefaultOutline(picture(window_.get())));
}

void TestMainWindow::newComputeReplacesTheOutline() {
    window_->resize(600, RoomyHeight);
    clickCompute(window_.get());
    QVERIFY(showsDefaultOutline(picture(window_.get())));
    // A whole cone: Diameter 1 of 0 puts the sector's apex where both edges meet.
    edit(window_.get(), "ER1")->setText("0");
    clickCompute(window_.get());
    QCOMPARE(failures_, QStringList());
    // 4 × 0 / 5.97 is 0, so the zero diameter is a valid entry and not a failure.
    QCOMPARE(edit(window_.get(), "EUpDist")->text(), QString("0"));
    const QImage image = picture(window_.get());
    // The warning that showsDefaultOutline() prints here is expected, as the default outline must
    // be gone.
    QVERIFY(!showsDefaultOutline(image));
    QVERIFY(!darkNear(image, 226, 391, 2)); // the old inner arc is gone
}

void TestMainWindow::computeThatCannotDrawClearsTheOutline() {
    QWidget* w = window_.get();
    w->resize(600, RoomyHeight);
    clickCompute(w);
    QVERIFY(showsDefaultOutline(picture(w)));
    // The numbers are computed, but the outline lies beyond the device's integer range.
    edit(w, "ER1")->setText("0");
    // The default outline is drawn at about 15 pixels per unit (226 / 15.066), so a radius of 1E9
    // needs coordinates near 1.5E10, well above the 2147483647 an int can hold.
    edit(w, "ER2")->setText("1E9");
    edit(w, "EDist")->setText("1E9");
    clickCompute(w);
    QCOMPARE(failures_, QStringList{"The pattern is too large to draw: a coordinate does not "
                                    "fit the device's range."});
    // Unlike the cases in failedCompute(), the arithmetic succeeds and the new results are shown;
    // only the drawing is refused.
    QCOMPARE(edit(w, "EBigR")->text(), QString("1000000000"));
    // The earlier outline must not stay on view beside numbers it does not belong to.
    QCOMPARE(darkPixelsBelow(picture(w), 0), 0);
}

void TestMainWindow::printAsksTheDialog_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("cancelled") << false << QStringList();
    QTest::newRow("no printer") << true
                                << QStringList{"There is no default printer currently selected."};
}

void TestMainWindow::printAsksTheDialog() {
    QFETCH(bool, fails);
    QFETCH(QStringList, shown);
    int asked = 0;
    window_->setPrintDialog(std::make_unique<TScriptedDialog>(
        [fails]() -> bool {
            if (fails) {
                // The text is thrown without a full stop, while the expected message ends with
                // one: the sentence is completed on its way to the sink.
                throw TFailure("There is no default printer currently selected");
            }
            return false;
        },
        asked));
    clickCompute(window_.get());
    QTest::mouseClick(button(window_.get(), "BPrint"), Qt::LeftButton);
    // The dialog is asked once in both rows, including the one where it throws.
    QCOMPARE(asked, 1);
    QCOMPARE(failures_, shown);
    // Nothing measured: the dialog never confirmed.
    QCOMPARE(Decoration.PixPerMmX, 0.0);
    QCOMPARE(Decoration.PixPerMmY, 0.0);
    // A cancelled or failed print leaves the computed pattern valid, so Print stays available,
    // unlike after a failed Compute.
    QVERIFY(button(window_.get(), "BPrint")->isEnabled());
}

void TestMainWindow::printSendsAJobToTheQueue() {
    const QString queue = qEnvironmentVariable("CLUBDECO_TEST_PRINTER");
    const QString out = qEnvironmentVariable("CLUBDECO_TEST_PRINTER_OUT");
    // Both the queue and the folder its PDFs land in are needed; without either the test is
    // skipped rather than failed.
    if (queue.isEmpty() || out.isEmpty()) {
        QSKIP("no CUPS-PDF test queue (./test's CUPS service adds one)");
    }
    // The scripted dialog only confirms and picks no printer, so the queue has to be selected
    // beforehand.
    window_->printer().SelectPrinter(queue);
    int asked = 0;
    window_->setPrintDialog(std::make_unique<TScriptedDialog>([] { return true; }, asked));
    // Jobs already in the queue are noted first, so that the set difference after printing leaves
    // just the new one.
    const QSet<QString> before = jobIds(queue, "all");

    clickCompute(window_.get());
    // The spy is created after Compute, so that only messages from printing are counted.
    QSignalSpy told(window_.get(), &TFMain::statusMessage);
    QTest::mouseClick(button(window_.get(), "BPrint"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList());
    QCOMPARE(asked, 1);
    // The status bar's word on it names the job, the queue and the pages.
    QCOMPARE(told.size(), 1);
    // The job's name is written with decimal points although the entries use commas under this
    // locale.
    QCOMPARE(told[0][0].toString(), "Printed club-4.385-5.97-4 on " + queue + ", 1 page");
    // The printer's scale was measured: about 1200 dpi, 47 pixels per millimetre.
    QVERIFY(Decoration.PixPerMmX > 40 && Decoration.PixPerMmY > 40);

    const QSet<QString> jobs = jobIds(queue, "all") - before;
    // This also protects the next line, which dereferences the first element and needs the set not
    // to be empty.
    QCOMPARE(jobs.size(), 1);
    const QString job = *jobs.begin();
    // CUPS-PDF writes the page a moment after the job completes.
    QString pdf;
    QDeadlineTimer deadline(30000);
    while (pdf.isEmpty() && !deadline.hasExpired()) {
        const QStringList found = QDir(out).entryList({"*-job_" + job + ".pdf"}, QDir::Files);
        // Both conditions must hold: the scheduler lists the job as completed and the file is
        // there. Either one alone could be true a moment too early.
        if (jobIds(queue, "completed").contains(job) && !found.isEmpty()) {
            pdf = QDir(out).filePath(found.front());
        } else {
            QTest::qWait(200);
        }
    }
    QVERIFY2(!pdf.isEmpty(), qPrintable("job " + job + " left no PDF in " + out));
    QVERIFY(
        run("pdfinfo", {pdf})
            .contains(QRegularExpression("^Pages:\\s+1$", QRegularExpression::MultilineOption)));
}

// %1 stands for the queue's name, filled in when the messages are compared. Each row expects
// either a failure or a notice, and the empty text means that the other list must stay empty.
void TestMainWindow::printTellsWhatTheQueueDid_data() {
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

// The window reports what the print command reports, in its boxes.
void TestMainWindow::printTellsWhatTheQueueDid() {
    QFETCH(QString, variable);
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    const QString queue = qEnvironmentVariable(variable.toLatin1().constData());
    if (queue.isEmpty()) {
        QSKIP("no such test queue (./test's CUPS service adds it)");
    }
    // The stopped queue is enabled anew before and after, as its job stops it again.
    const auto reset = [&] {
        // Cancels whatever jobs the queue still holds and removes their files, so that one run's
        // waiting job is not left for the next.
        run("cancel", {"-x", "-a", queue});
        // Only the queue stopped by its fault is enabled again. Enabling the paused one would undo
        // the very state its row tests.
        if (variable == "CLUBDECO_TEST_PRINTER_BROKEN") {
            run("cupsenable", {queue});
        }
    };
    reset();
    // Runs on each way out, including a failed comparison. The lambda holds references to `queue`
    // and `variable`, which were declared earlier and so outlive the guard.
    const auto purge = qScopeGuard(reset);
    window_->printer().SelectPrinter(queue);
    int asked = 0;
    window_->setPrintDialog(std::make_unique<TScriptedDialog>([] { return true; }, asked));
    clickCompute(window_.get());
    QTest::mouseClick(button(window_.get(), "BPrint"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    // Both lists are compared in each row, so a message that reaches the wrong kind of box fails
    // the test.
    QCOMPARE(failures_, failure.isEmpty() ? QStringList() : QStringList{failure.arg(queue)});
    QCOMPARE(notices_, notice.isEmpty() ? QStringList() : QStringList{notice.arg(queue)});
}

// The window's own dialog asks the scheduler first, as the print command does.
void TestMainWindow::printWithoutThePrintSystem() {
    // A name beginning with a slash is taken as a socket path. Nothing exists at this one, so
    // connecting fails as it would with no scheduler running.
    cupsSetServer("/nonexistent/cups.sock");
    // The server setting belongs to the CUPS library, not to the window, and would otherwise carry
    // over into later tests. A null name brings back the default.
    const auto restore = qScopeGuard([] { cupsSetServer(nullptr); });
    clickCompute(window_.get());
    // No scripted dialog is installed here, so the click goes through the dialog the window has by
    // itself.
    QTest::mouseClick(button(window_.get(), "BPrint"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList{"The print system (CUPS) is not running."});
    // The scale still has the zero from init(): printing stopped before any printer was measured.
    QCOMPARE(Decoration.PixPerMmX, 0.0);
}
