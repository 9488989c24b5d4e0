// FMain after the entries change: Print and the results wait for the next Compute; failures
// show their hint beside the exact message; the results explain themselves in tooltips; a
// sector wider than a half turn is drawn whole.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/outline_view.h"
#include "ui/print_decoration.h"
#include "ui_tests.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <numbers>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// Drives a real TFMain with simulated clicks and keystrokes, then reads back its edits, buttons,
// tooltips and painted pixels. init() builds a fresh window for each run and hooks the
// application: messages and hints go into two parallel lists, numbers use the decimal comma, and
// asking to print only raises a counter. Tests change an entry, call compute() and compare on the
// next line, as the click is handled before compute() returns. The hooks sit on the shared
// application object, so cleanup() takes them off again.
const QLocale Comma(QLocale::German, QLocale::Germany);
const char* const EntryNames[] = {"ER1", "ER2", "EDist", "EShift"};
const char* const ResultNames[] = {"EUpDist", "EBigR", "ESideA", "ESideB", "EW"};

// The window takes ownership of the dialog, so the count is kept outside it, in an int of the test
// object that has to outlive the window.
class TCountingDialog : public TPrintDialog {
  public:
    explicit TCountingDialog(int& shown) : shown_(shown) {}
    bool Execute() override {
        ++shown_;
        return false; // cancelled: nothing printed
    }

  private:
    int& shown_;
};

// Compares two colours of the edit's own palette, not a fixed one, so the answer does not depend
// on the style, as long as that style draws disabled text differently.
bool greyed(const QLineEdit* edit) {
    const QPalette& p = edit->palette();
    return p.color(QPalette::Active, QPalette::Text) == p.color(QPalette::Disabled, QPalette::Text);
}

// Searches a square of 2 * radius + 1 pixels a side, so radius 2 looks at 25 pixels; the slack
// absorbs the rounding of a thin line. Positions outside the image count as not dark.
bool darkNear(const QImage& image, double x, double y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 64) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Ends the run with qFatal when the name is unknown, so callers can use the result without a null
// test.
QLineEdit* TestPatternState::edit(const char* name) const {
    auto* found = window_->findChild<QLineEdit*>(name);
    if (found == nullptr) {
        qFatal("no edit %s", name);
    }
    return found;
}

QPushButton* TestPatternState::button(const char* name) const {
    auto* found = window_->findChild<QPushButton*>(name);
    if (found == nullptr) {
        qFatal("no button %s", name);
    }
    return found;
}

void TestPatternState::compute() {
    QTest::mouseClick(button("BCompute"), Qt::LeftButton);
}

void TestPatternState::init() {
    // Decoration lives outside the window and would carry one test's values into the next, so it
    // is reset before the window is built.
    Decoration = {};
    failures_.clear();
    hints_.clear();
    TApplication::instance()->setFailureSink([this](const QString& text, const QString& hint) {
        failures_ << text;
        hints_ << hint;
    });
    TApplication::instance()->setLocaleSource([] { return Comma; });
    window_ = std::make_unique<TFMain>();
    window_->setPrintDialog(std::make_unique<TCountingDialog>(printAsked_));
    printAsked_ = 0;
}

void TestPatternState::cleanup() {
    // The window goes first, while the sink and the locale source it may use are still in place.
    // The sink captures this, so it must not stay installed after the test.
    window_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

void TestPatternState::editingAnEntryWithdrawsPrint_data() {
    QTest::addColumn<QString>("entry");
    for (const char* name : EntryNames) {
        QTest::newRow(name) << name;
    }
}

void TestPatternState::editingAnEntryWithdrawsPrint() {
    QFETCH(QString, entry);
    QSignalSpy changes(window_.get(), &TFMain::patternCurrentChanged);
    compute();
    QVERIFY(window_->isPatternCurrent());
    QVERIFY(button("BPrint")->isEnabled());
    QStringList shown;
    for (const char* name : ResultNames) {
        shown << edit(name)->text();
        QVERIFY2(!greyed(edit(name)), name);
    }

    // One keystroke in any entry: the pattern on screen is no longer the entries'.
    changes.clear();
    QLineEdit* typedIn = edit(entry.toLatin1().constData());
    typedIn->setFocus();
    QTest::keyClick(typedIn, Qt::Key_5);
    QVERIFY(!window_->isPatternCurrent());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.front().front().toBool(), false);
    QVERIFY(!button("BPrint")->isEnabled());
    for (int i = 0; i < 5; ++i) {
        QLineEdit* result = edit(ResultNames[i]);
        QCOMPARE(result->text(), shown[i]); // still there to read, but greyed
        QVERIFY2(greyed(result), ResultNames[i]);
        QVERIFY(result->toolTip().contains("Press Compute"));
    }
    // Neither the button nor its access key reaches the print dialog.
    QTest::mouseClick(button("BPrint"), Qt::LeftButton);
    // A shortcut is delivered only in an active window; without this the Alt+P check would pass
    // for the wrong reason.
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(typedIn, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(50);
    QCOMPARE(printAsked_, 0);

    // Further edits change nothing more; the next Compute makes the pattern current again.
    QTest::keyClick(typedIn, Qt::Key_Backspace);
    // Backspace took the 5 out again, so the entry reads as it did at the last Compute. Even so no
    // signal reports the pattern current: that takes another Compute, not just equal text.
    QCOMPARE(changes.size(), 1);
    compute();
    QCOMPARE(failures_, QStringList());
    QVERIFY(window_->isPatternCurrent());
    QVERIFY(button("BPrint")->isEnabled());
    for (const char* name : ResultNames) {
        QVERIFY2(!greyed(edit(name)), name);
    }
    QTest::mouseClick(button("BPrint"), Qt::LeftButton);
    QCOMPARE(printAsked_, 1);
}

void TestPatternState::failedComputeAfterAnEditKeepsPrintWithdrawn() {
    compute();
    const QString bigR = edit("EBigR")->text();
    // A number that parses but is refused for its sign. The edit withdraws the pattern, and the
    // failed Compute must neither restore it nor touch the result texts of the first one.
    edit("ER2")->setText("-5,97");
    compute();
    QCOMPARE(failures_, QStringList{"Diameter 2 must not be negative."});
    QVERIFY(!button("BPrint")->isEnabled());
    QVERIFY(!window_->isPatternCurrent());
    QCOMPARE(edit("EBigR")->text(), bigR);
    QVERIFY(greyed(edit("EBigR")));
    QTest::mouseClick(button("BPrint"), Qt::LeftButton);
    QCOMPARE(printAsked_, 0);
}

void TestPatternState::resultsBeforeTheFirstComputeAreNotGreyed() {
    for (const char* name : ResultNames) {
        QCOMPARE(edit(name)->text(), QString("4"));
        QVERIFY2(!greyed(edit(name)), name);
    }
    edit("ER1")->setText("3");
    for (const char* name : ResultNames) {
        QVERIFY2(!greyed(edit(name)), name);
    }
    QVERIFY(!button("BPrint")->isEnabled());
}

void TestPatternState::hintBesideTheMessage_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hint");
    QTest::newRow("point in a comma locale")
        << "ER2"
        << "3.2"
        << "'3.2' is not a valid floating point value."
        << "Diameter 2: Decimals are written with a comma here: 3,2";
    QTest::newRow("distance too short")
        << "EDist"
        << "0,5"
        << "Invalid floating point operation."
        << "Distance: The distance along the surface must be at least half the difference of "
           "the diameters";
    // Relies on ER1 starting out as 4,385: with ER2 the same, the difference of the diameters that
    // the radius is divided by becomes zero.
    QTest::newRow("equal diameters")
        << "ER2"
        << "4,385"
        << "Floating point division by zero."
        << "Diameter 1 and Diameter 2: Equal diameters describe a cylinder, not a cone";
    QTest::newRow("negative distance")
        << "EDist"
        << "-4"
        << "Distance must not be negative."
        << "Distance: Measure along the surface from one circle to the other: a length, "
           "without a minus sign";
    QTest::newRow("empty shift") << "EShift"
                                 << ""
                                 << "'' is not a valid floating point value."
                                 << "Vertical shift for print: The entry is empty: type a number "
                                    "such as 0";
}

void TestPatternState::hintBesideTheMessage() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, hint);
    edit(entry.toLatin1().constData())->setText(text);
    compute();
    QCOMPARE(failures_, QStringList{message});
    QCOMPARE(hints_, QStringList{hint});
}

void TestPatternState::errorBoxShowsTheHintAsInformativeText() {
    // The real box: the message as its text, exactly; the hint below it.
    TApplication::instance()->setFailureSink(nullptr);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QString text;
    QString informative;
    // Queued before the click because compute() does not return while the box is open. The modal
    // box runs its own event loop, in which the timer fires, reads the texts and presses OK.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        text = box->text();
        informative = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    edit("ER2")->setText("3.2");
    compute();
    QCOMPARE(text, QString("'3.2' is not a valid floating point value."));
    QCOMPARE(informative, QString("Diameter 2: Decimals are written with a comma here: 3,2"));

    // A failure the calculation cannot place has no hint.
    const auto box = MakeFailureBox("Printer selected is not valid.", nullptr,
                                    FailureHintText(TFailure("Printer selected is not valid")));
    QCOMPARE(box->informativeText(), QString());
}

void TestPatternState::resultsExplainThemselves() {
    QVERIFY(edit("EBigR")->toolTip().startsWith("Outer radius of the sector"));
    edit("ER1")->setText("4,385");
    compute();
    // The last line is the first one in millimetres, to two decimals: 15,0662… cm gives 150,66 mm.
    QCOMPARE(edit("EBigR")->toolTip(),
             QString("15,0662460567823 cm\nOuter radius of the sector: from the apex to the "
                     "outer arc\n150,66 mm"));
    QCOMPARE(edit("EUpDist")->toolTip(),
             QString("11,0662460567823 cm\nInner radius of the sector: from the apex to the "
                     "inner arc\n110,66 mm"));
    QVERIFY(edit("ESideA")->toolTip().contains("inner arc"));
    QVERIFY(edit("ESideB")->toolTip().contains("outer arc"));
    QCOMPARE(edit("EW")->toolTip(),
             QString("6,0753053583782 cm\nHeight of the outline: from the ends of the inner arc "
                     "down to the lowest point of the outer arc\n60,75 mm"));
}

void TestPatternState::sectorWiderThanAHalfTurnIsDrawnWhole() {
    // 10 -> 18 over 6: a half angle of 120°, BigR 13.5 cm = 202.5 pixels about (202.5, 202.5).
    window_->resize(600, TFMain::DrawingTop + 420);
    edit("ER1")->setText("10");
    edit("ER2")->setText("18");
    edit("EDist")->setText("6");
    compute();
    QCOMPARE(failures_, QStringList());
    // The apex is 6 * 10 / 8 = 7.5 cm from the inner arc. Past a half turn that arc ends above the
    // apex, so the height is 13.5 - 7.5 * cos 120° = 17.25.
    QCOMPARE(edit("EW")->text(), QString("17,25"));
    // The drawing area at actual size, from its own corner.
    QCOMPARE(window_->outlineView().zoom(), 1.0);
    const QImage image = window_->outlineView().viewport()->grab().toImage();
    const double apex = 202.5;
    // Measures the angle from straight down, the middle of the sector: 0° is the lowest point, 90°
    // is level with the apex and more lies above it, as y grows downwards. side mirrors the point
    // left or right.
    auto onCircle = [&](double radius, double degreesFromDown, int side) {
        const double t = degreesFromDown * std::numbers::pi / 180;
        return QPointF(apex + side * radius * std::sin(t), apex + radius * std::cos(t));
    };
    for (int side : {-1, 1}) {
        // Above the apex's height, below the controls: only the true sector reaches there.
        for (double degrees : {95.0, 100.0}) {
            // 95° and 100° are within the half angle of 120° and lie some 18 and 35 pixels above
            // the apex; a drawing cut off at a half turn would have nothing there.
            const QPointF p = onCircle(202.5, degrees, side);
            QVERIFY2(darkNear(image, p.x(), p.y(), 2),
                     qPrintable(QString("no outer arc at %1°").arg(side * degrees)));
        }
        // Between the arcs there is nothing.
        const QPointF between = onCircle(160, 95, side);
        // The arcs have radii of 7.5 * 15 = 112.5 and 202.5 pixels, so 160 is well away from both
        // lines.
        QVERIFY(!darkNear(image, between.x(), between.y(), 2));
    }
    QVERIFY(darkNear(image, apex, 405, 1)); // the lowest point
}
