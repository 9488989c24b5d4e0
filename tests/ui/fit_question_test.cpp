// The window's Print when the outline does not fit the page: the question box, and what each
// answer prints (to a PDF printer, read back with poppler).
#include "core/decoration.h"
#include "layout/page_fit.h"
#include "printing/qt_printer.h"
#include "ui/application.h"
#include "ui/fit_question.h"
#include "ui/main_window.h"
#include "ui_tests.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

const char* const BodyOverrun =
    "The outline does not fit the page: it runs 34.1 mm past the left edge";

// A dialog that confirms at once, counting how often it is shown.
class TConfirmingDialog : public TPrintDialog {
  public:
    explicit TConfirmingDialog(int& shown) : shown_(shown) {}
    bool Execute() override {
        ++shown_;
        return true;
    }

  private:
    int& shown_;
};

// Answers as told and remembers what it was asked.
class TScriptedQuestion : public TFitQuestion {
  public:
    TScriptedQuestion(TFitChoice answer, QStringList& asked) : answer_(answer), asked_(asked) {}
    TFitChoice Ask(const std::string& overrun, int tilePages, int pieceCount) override {
        asked_ << QString("%1 | %2 | %3")
                      .arg(QString::fromStdString(overrun))
                      .arg(tilePages)
                      .arg(pieceCount);
        return answer_;
    }

  private:
    TFitChoice answer_;
    QStringList& asked_;
};

// Clicks the named button of the question box once it is open, and records the box's texts.
void clickWhenShown(const QString& buttonName, QStringList& seen) {
    QTimer::singleShot(0, [buttonName, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            seen << "no box";
            return;
        }
        seen << box->text();
        for (QAbstractButton* b : box->buttons()) {
            seen << b->objectName() + ": " + b->text();
        }
        QAbstractButton* chosen = box->findChild<QAbstractButton*>(buttonName);
        if (chosen == nullptr) {
            box->reject();
            return;
        }
        chosen->click();
    });
}

int pdfPages(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(20000);
    const auto match = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
                           .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void enter(TFMain& window, const char* d1, const char* d2, const char* dist) {
    window.findChild<QLineEdit*>("ER1")->setText(d1);
    window.findChild<QLineEdit*>("ER2")->setText(d2);
    window.findChild<QLineEdit*>("EDist")->setText(dist);
    QTest::mouseClick(window.findChild<QPushButton*>("BCompute"), Qt::LeftButton);
}

// The designed window with Qt's own PDF printer standing in for a printer (what it prints can
// be read back from `pdf`), its print dialog confirmed and counted, and the fit question
// answered with `answer`, what it asked kept.
struct TPrintingWindow {
    TPrintingWindow(const QString& pdf, TFitChoice answer) {
        window.printer().qprinter().setOutputFormat(QPrinter::PdfFormat);
        window.printer().qprinter().setOutputFileName(pdf);
        window.setPrintDialog(std::make_unique<TConfirmingDialog>(shown));
        window.setFitQuestion(std::make_unique<TScriptedQuestion>(answer, questions));
    }
    TFMain window;
    int shown = 0;
    QStringList questions;
};

} // namespace

void TestFitQuestion::boxOffersTheChoices_data() {
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("choice");
    QTest::newRow("tiles") << 2 << "Tiles" << static_cast<int>(TFitChoice::Tiles);
    QTest::newRow("pieces") << 3 << "Pieces" << static_cast<int>(TFitChoice::Pieces);
    QTest::newRow("anyway") << 3 << "PageAnyway" << static_cast<int>(TFitChoice::PageAnyway);
    QTest::newRow("cancel") << 3 << "Cancel" << static_cast<int>(TFitChoice::Cancel);
    QTest::newRow("no pieces") << 0 << "Pieces" << static_cast<int>(TFitChoice::Cancel);
}

void TestFitQuestion::boxOffersTheChoices() {
    QFETCH(int, pieces);
    QFETCH(QString, click);
    QFETCH(int, choice);
    QStringList seen;
    clickWhenShown(click, seen);
    TQtFitQuestion question(nullptr);
    const TFitChoice answer = question.Ask(
        "The outline does not fit the page: it runs 12.0 mm past the bottom edge.", 4, pieces);
    QCOMPARE(static_cast<int>(answer), choice);
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.front(),
             QString("The outline does not fit the page: it runs 12.0 mm past the bottom edge."));
    QVERIFY(seen.contains("Tiles: Print over 4 pages"));
    QCOMPARE(seen.contains(QString("Pieces: Print in %1 pieces").arg(pieces)), pieces > 0);
    QVERIFY(seen.contains("PageAnyway: Print this page anyway"));
}

void TestFitQuestion::printAsksOnlyWhenTheOutlineDoesNotFit_data() {
    QTest::addColumn<QString>("d1");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("pages");
    const auto as = [](TFitChoice c) { return static_cast<int>(c); };
    QTest::newRow("fits") << "4" << as(TFitChoice::Cancel) << false << 1;
    QTest::newRow("tiles") << "5" << as(TFitChoice::Tiles) << true << 2;
    QTest::newRow("pieces") << "5" << as(TFitChoice::Pieces) << true << 2;
    QTest::newRow("anyway") << "5" << as(TFitChoice::PageAnyway) << true << 1;
    QTest::newRow("cancel") << "5" << as(TFitChoice::Cancel) << true << 0;
}

void TestFitQuestion::printAsksOnlyWhenTheOutlineDoesNotFit() {
    QFETCH(QString, d1);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, pages);
    Decoration = {};
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    TPrintingWindow printing(pdf, static_cast<TFitChoice>(answer));
    TFMain& window = printing.window;
    const int& shown = printing.shown;
    const QStringList& questions = printing.questions;
    // 4 → 5 over 4 cm fits the page (200 mm deep, 153 mm wide); the body, 5 → 9 over 20,
    // does not.
    if (d1 == "4") {
        enter(window, "4", "5", "4");
    } else {
        enter(window, "5", "9", "20");
    }
    QTest::mouseClick(window.findChild<QPushButton*>("BPrint"), Qt::LeftButton);
    QCOMPARE(shown, 1);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY2(questions.front().startsWith(BodyOverrun), qPrintable(questions.front()));
        QVERIFY2(questions.front().endsWith(" | 2 | 2"), qPrintable(questions.front()));
    }
    QCOMPARE(pdfPages(pdf), pages);
}

// A calibrated printer draws the page larger or smaller: the question comes when the outline
// as drawn does not fit, even though it fits uncorrected.
void TestFitQuestion::printChecksTheFitAtThePrintersCorrection_data() {
    QTest::addColumn<double>("correction");
    QTest::addColumn<bool>("asked");
    QTest::newRow("none") << 1.0 << false;
    QTest::newRow("smaller") << 0.97 << false;
    QTest::newRow("4 % larger") << 1.04 << true;
}

void TestFitQuestion::printChecksTheFitAtThePrintersCorrection() {
    QFETCH(double, correction);
    QFETCH(bool, asked);
    Decoration = {};
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    TPrintingWindow printing(pdf, TFitChoice::Cancel);
    TFMain& window = printing.window;
    const int& shown = printing.shown;
    const QStringList& questions = printing.questions;
    window.printer().SetCorrection(TScaleCorrection{correction, correction});
    // 4 → 5 over 4 cm reaches 200 mm below its apex: 8 cm down, 280 mm of the page's 289.9;
    // 4 % larger, 291.2 mm.
    window.findChild<QLineEdit*>("EShift")->setText("8");
    enter(window, "4", "5", "4");
    QTest::mouseClick(window.findChild<QPushButton*>("BPrint"), Qt::LeftButton);
    QCOMPARE(shown, 1);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        // The outline's lowest point, 280 mm down, drawn 4 % lower on the printable height.
        const double height = static_cast<double>(window.printer().PrintableHeightMm());
        const QString overrun = QString::fromStdString(OverrunDecimal(280 * correction - height));
        QVERIFY2(questions.front().startsWith("The outline does not fit the page: it runs " +
                                              overrun + " mm past the bottom edge."),
                 qPrintable(questions.front()));
    }
    QCOMPARE(pdfPages(pdf), asked ? 0 : 1);
}
