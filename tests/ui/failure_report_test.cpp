// The central failure handler: the box's text, its look, and failures stopped at the
// application; the decimal separator read from a locale.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui_tests.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace clubdeco;
using namespace clubdeco::ui;

void TestFailureReport::failureText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Invalid floating point operation"
                            << "Invalid floating point operation.";
    QTest::newRow("entry refused") << "'' is not a valid floating point value"
                                   << "'' is not a valid floating point value.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    // Codes at or below that of ".": no full stop.
    QTest::newRow("hyphen") << "a -"
                            << "a -";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("space") << "gap "
                           << "gap ";
    // Just above ".".
    QTest::newRow("slash") << "a/"
                           << "a/.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("non-ASCII") << QString::fromUtf8("trop grand: 10 µ")
                               << QString::fromUtf8("trop grand: 10 µ.");
    QTest::newRow("empty") << ""
                           << "";
}

void TestFailureReport::failureText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(FailureText(message), shown);
}

void TestFailureReport::boxLooksLikeAnErrorBox() {
    const auto box = MakeFailureBox("Floating point division by zero.", nullptr);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->text(), QString("Floating point division by zero."));
    // The program sets no title of its own: the platform's default stays.
    QCOMPARE(box->windowTitle(), QGuiApplication::applicationDisplayName());
    QVERIFY(!box->windowTitle().isEmpty());
    // A message is shown as it stands, never interpreted as markup.
    const auto marked = MakeFailureBox("'<b>' is not a valid floating point value.", nullptr);
    QCOMPARE(marked->textFormat(), Qt::PlainText);
}

namespace {

// What the real error box showed, read while it is open and then closed with its OK button.
struct TShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

void closeNextBox(TShownBox& shown) {
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            closeNextBox(shown);
            return;
        }
        shown = {box->windowTitle(), box->text(), box->icon(),
                 static_cast<int>(box->buttons().size())};
        box->button(QMessageBox::Ok)->click();
    });
}

class TThrowingObject : public QObject {
  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw TFailure("Printer selected is not valid");
        }
        return QObject::event(event);
    }
};

} // namespace

void TestFailureReport::failureReachesTheBoxAndTheWindowStaysUsable() {
    Decoration = {};
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* diameter2 = window.findChild<QLineEdit*>("ER2");
    auto* compute = window.findChild<QPushButton*>("BCompute");
    const QString entered = diameter2->text();

    // The real box, modal: read it while it is open and close it with OK.
    TShownBox shown;
    closeNextBox(shown);
    diameter2->setText("");
    QTest::mouseClick(compute, Qt::LeftButton);
    QCOMPARE(shown.text, QString("'' is not a valid floating point value."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, 1);
    QCOMPARE(shown.title, QGuiApplication::applicationDisplayName());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(window.findChild<QLineEdit*>("EUpDist")->text(), QString("4"));

    // Once it is closed the window works as before.
    diameter2->setText(entered);
    QTest::mouseClick(compute, Qt::LeftButton);
    QCOMPARE(window.findChild<QLineEdit*>("EUpDist")->text().left(5),
             QString("11") + QString::fromStdString(DecimalSeparator()) + "06");
    QVERIFY(window.findChild<QPushButton*>("BPrint")->isEnabled());
}

void TestFailureReport::handlerFailureEndsAtTheBox() {
    // The failing handler stops at the box; the next handler runs as usual.
    TShownBox shown;
    closeNextBox(shown);
    bool after = false;
    RunHandler([] { throw TFailure("Invalid floating point operation"); });
    RunHandler([&after] { after = true; });
    QCOMPARE(shown.text, QString("Invalid floating point operation."));
    QVERIFY(after);
}

void TestFailureReport::failureInAnEventHandlerStopsAtTheApplication() {
    QStringList shown;
    TApplication::instance()->setFailureSink(
        [&shown](const QString& text, const QString&) { shown << text; });
    TThrowingObject object;
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QCOMPARE(shown, QStringList{"Printer selected is not valid."});
    TApplication::instance()->setFailureSink(nullptr);
}

void TestFailureReport::separatorFromLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("C") << QLocale::c() << ".";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ",";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << ",";
    // A separator outside ASCII is one character all the same.
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt)
                           << QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint();
}

void TestFailureReport::separatorFromLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    SetDecimalSeparator("#");
    ApplyDecimalSeparator(locale);
    QCOMPARE(QString::fromStdString(DecimalSeparator()), separator);
    SetDecimalSeparator(".");
}
