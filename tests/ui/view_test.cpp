// The window around the form, offscreen: the drawing area's zoom, fit and pixels, the Cylinder
// switch, Print in the template options' layout, the status bar, Recent clubs and the
// remembered size.
#include "core/decoration.h"
#include "core/mapping.h"
#include "print_ui/template_preview.h"
#include "printing/qt_printer.h"
#include "qt/painter_canvas.h"
#include "qt/user_settings.h"
#include "ui/application.h"
#include "ui/club_window.h"
#include "ui/decoration_dialog.h"
#include "ui/main_shell.h"
#include "ui/outline_view.h"
#include "ui/status_text.h"
#include "ui/template_options.h"
#include "ui_tests.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

const QLocale Comma(QLocale::German, QLocale::Germany);

void compute(TMainShell& shell, const QString& d1, const QString& d2, const QString& dist) {
    edit(&shell, "ER1")->setText(d1);
    edit(&shell, "ER2")->setText(d2);
    edit(&shell, "EDist")->setText(dist);
    QTest::mouseClick(shell.findChild<QPushButton*>("BCompute"), Qt::LeftButton);
}

int darkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

QImage seen(TOutlineView& view) {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The mapped outline of the module's record drawn as the form drew it before it had a drawing
// area: aliased, black, one pixel, from the corner, on the window's face.
QImage designedPicture(QSize size, QColor face) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(face);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    TPainterCanvas canvas(painter);
    canvas.SetPenColor(Black);
    canvas.SetPenWidth(1);
    IssueOps(canvas, MapOutline(Decoration, ScreenMapping(), ScreenMapping()));
    return image;
}

QString runCli(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    process.start(CLUBDECO_PROGRAM, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The progress dialog of the window's work, when one shows.
QProgressDialog* workProgress() {
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->objectName() == "WorkProgress" ? dialog : nullptr;
}

// A 3000 × 3000 pixel photograph-like PNG: wrapped onto 16 tile pages at 50 dpi, their PDF
// takes about a second to draw, the long work of the window.
QString heavyArtwork(const QTemporaryDir& folder) {
    QImage image(3000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qRgb((x * 7 + y * 3) % 256, (x * 5 + y) % 256, (x + y * 11) % 256);
        }
    }
    const QString path = folder.filePath("art.png");
    return image.save(path) ? path : QString();
}

// A PDF without the time it was made (its information's CreationDate).
QByteArray undated(QByteArray pdf) {
    const qsizetype at = pdf.indexOf("/CreationDate (");
    const qsizetype end = at < 0 ? -1 : pdf.indexOf(')', at);
    if (end > at) {
        pdf.remove(at, end - at + 1);
    }
    return pdf;
}

// A print dialog that confirms at once.
class TConfirmingDialog : public TPrintDialog {
  public:
    bool Execute() override { return true; }
};

} // namespace

void TestWindowView::init() {
    Decoration = {};
    failures_.clear();
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setLocaleSource([] { return Comma; });
    UserSettings()->clear();
    shell_ = std::make_unique<TMainShell>();
    shell_->resize(900, 800);
    shell_->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
}

void TestWindowView::cleanup() {
    shell_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

void TestWindowView::fitZoom_data() {
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<double>("zoom");
    QTest::newRow("twice as large") << QRectF(50, 50, 100, 100) << QSize(216, 216) << 2.0;
    QTest::newRow("the narrower side decides") << QRectF(0, 0, 400, 100) << QSize(216, 416) << 0.5;
    QTest::newRow("no room at all") << QRectF(0, 0, 100, 100) << QSize(10, 0) << 1.0;
    QTest::newRow("vast: the smallest zoom")
        << QRectF(0, 0, 1e12, 1e12) << QSize(216, 216) << TOutlineView::MinZoom;
    QTest::newRow("a dot: the largest zoom")
        << QRectF(0, 0, 1, 1) << QSize(216, 216) << TOutlineView::MaxZoom;
}

void TestWindowView::fitZoom() {
    QFETCH(QRectF, bounds);
    QFETCH(QSize, viewport);
    QFETCH(double, zoom);
    QCOMPARE(FitZoom(bounds, viewport, 8), zoom);
}

void TestWindowView::strokeBoundsAreTheDrawnPartOnly() {
    // The default outline: its arcs' rectangles reach (0, 0), but the strokes lie between the
    // outer arc's ends (94, 410), (358, 410), its lowest point (226, 452) and the inner arc's
    // ends at y 361.
    Decoration = {};
    compute(*shell_, "4,385", "5,97", "4");
    const QRectF box = shell_->form().outlineView().outlineBounds();
    QVERIFY2(std::abs(box.left() - 94) <= 1, qPrintable(QString::number(box.left())));
    QVERIFY2(std::abs(box.top() - 361) <= 1, qPrintable(QString::number(box.top())));
    QCOMPARE(box.right(), 359.0);
    QCOMPARE(box.bottom(), 453.0);
}

void TestWindowView::zoomStepsAndShortcuts() {
    TOutlineView& view = shell_->form().outlineView();
    auto* label = shell_->findChild<QLabel*>("ZoomLabel");
    compute(*shell_, "4,385", "5,97", "4");
    QCOMPARE(view.zoom(), 1.0);
    QCOMPARE(label->text(), QString("Zoom 100 %"));
    // The shortcuts work with the focus in an entry.
    edit(shell_.get(), "ER1")->setFocus();
    QTest::keyClick(edit(shell_.get(), "ER1"), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view.zoom(), TOutlineView::ZoomStep);
    QCOMPARE(label->text(), QString("Zoom 125 %"));
    QTest::keyClick(edit(shell_.get(), "ER1"), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view.zoom(), 1.0);
    action(shell_.get(), "ZoomOut")->trigger();
    action(shell_.get(), "ZoomOut")->trigger();
    QCOMPARE(view.zoom(), 1 / TOutlineView::ZoomStep / TOutlineView::ZoomStep);
    QCOMPARE(label->text(), QString("Zoom 64 %"));
    QCOMPARE(edit(shell_.get(), "ER1")->text(), QString("4,385")); // no key reached the entry
    QTest::keyClick(edit(shell_.get(), "ER1"), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view.zoom(), 1.0);
    QCOMPARE(view.scrollPosition(), QPoint(0, 0));

    // Ctrl+wheel zooms about the pointer: the model point under it stays there.
    // On a club body, larger than the window at this zoom.
    compute(*shell_, "5", "9", "20");
    view.setZoom(1);
    const QPointF pointer(300, 200);
    const QPointF under = (QPointF(view.scrollPosition()) + pointer) / view.zoom();
    QWheelEvent wheel(pointer, view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QCOMPARE(view.zoom(), TOutlineView::ZoomStep);
    const QPointF model = (QPointF(view.scrollPosition()) + pointer) / view.zoom();
    QVERIFY2(std::abs(model.x() - under.x()) <= 1 && std::abs(model.y() - under.y()) <= 1,
             qPrintable(QString("%1, %2").arg(model.x()).arg(model.y())));
    // A plain wheel scrolls and leaves the zoom.
    QWheelEvent plain(pointer, view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &plain);
    QCOMPARE(view.zoom(), TOutlineView::ZoomStep);

    // Zoom texts: whole percents, then two significant digits, never an exponent.
    QCOMPARE(ZoomText(1), QString("Zoom 100 %"));
    QCOMPARE(ZoomText(0.036), QString("Zoom 3,6 %"));
    QCOMPARE(ZoomText(0.00012), QString("Zoom 0,012 %"));
}

void TestWindowView::actualSizeDrawsTheMappedPixels_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("default") << QStringList{"4,385", "5,97", "4"};
    QTest::newRow("steep: a 300° sector") << QStringList{"4", "9", "3"};
    QTest::newRow("whole cone") << QStringList{"0", "5,97", "4"};
}

void TestWindowView::actualSizeDrawsTheMappedPixels() {
    QFETCH(QStringList, entries);
    TOutlineView& view = shell_->form().outlineView();
    compute(*shell_, entries[0], entries[1], entries[2]);
    QCOMPARE(failures_.join("|"), QString());
    QCOMPARE(view.zoom(), 1.0);
    QCOMPARE(view.scrollPosition(), QPoint(0, 0));
    const QColor face = view.viewport()->palette().color(QPalette::Window);
    const QImage expected = designedPicture(view.viewport()->size(), face);
    QVERIFY(darkPixels(expected) > 100);
    QCOMPARE(seen(view), expected);
    // Back at actual size after zooming, the same pixels again.
    view.zoomIn();
    view.zoomOut();
    view.zoomOut();
    QVERIFY(seen(view) != expected);
    action(shell_.get(), "ActualSize")->trigger();
    QCOMPARE(seen(view), expected);
}

void TestWindowView::nearCylinderIsFitted() {
    // 8.6 -> 9 over 20: a 3.6° sector of radius 4.3 m, 6500 px right and 13000 px down.
    TOutlineView& view = shell_->form().outlineView();
    compute(*shell_, "8,6", "9", "20");
    QCOMPARE(failures_.join("|"), QString());
    QVERIFY(view.zoom() <= 1);
    QVERIFY(QRectF(view.viewport()->rect()).contains(view.outlineInView()));
    QCOMPARE(shell_->findChild<QLabel*>("ZoomLabel")->text(), ZoomText(view.zoom()));
    QVERIFY(darkPixels(seen(view)) > 200);
    // At actual size from the origin nothing of it is in sight; Zoom to fit brings it back.
    action(shell_.get(), "ActualSize")->trigger();
    QCOMPARE(darkPixels(seen(view)), 0);
    action(shell_.get(), "ZoomToFit")->trigger();
    QVERIFY(QRectF(view.viewport()->rect()).contains(view.outlineInView()));
    QVERIFY(darkPixels(seen(view)) > 200);
    // Dragging pans by as much as the pointer moves.
    const QPoint before = view.scrollPosition();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(280, 170));
    QTest::mouseMove(view.viewport(), QPoint(300, 200));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(view.scrollPosition(), before - QPoint(20, 30));
}

void TestWindowView::steepSectionIsNeverOverTheControls() {
    // 4 -> 9 over 3 unrolls to a 300° sector whose arcs' ends stand above the apex.
    TFMain& form = shell_->form();
    TOutlineView& view = form.outlineView();
    compute(*shell_, "4", "9", "3");
    QCOMPARE(failures_.join("|"), QString());
    QCOMPARE(view.geometry().top(), TFMain::DrawingTop);
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != &view) {
            QVERIFY2(control->geometry().bottom() < TFMain::DrawingTop,
                     qPrintable(control->objectName()));
        }
    }
    // Whole in the drawing area, its top included.
    QCOMPARE(view.zoom(), 1.0);
    QVERIFY(QRectF(view.viewport()->rect()).contains(view.outlineInView()));
    const QImage image = seen(view);
    int topRow = image.height();
    for (int y = 0; y < image.height() && topRow == image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 64) {
                topRow = y;
                break;
            }
        }
    }
    QCOMPARE(topRow, qRound(view.outlineBounds().top()));
}

void TestWindowView::cylinderSwitch_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("off: the designed refusal") << false;
    QTest::newRow("on: the rectangle") << true;
}

void TestWindowView::cylinderSwitch() {
    QFETCH(bool, on);
    TFMain& form = shell_->form();
    auto* cylinder = form.findChild<QCheckBox*>("CBCylinder");
    QVERIFY(cylinder != nullptr);
    QCOMPARE(cylinder->text(), QString("Cylinder"));
    QVERIFY(!cylinder->isChecked());
    cylinder->setChecked(on);
    compute(*shell_, "4,385", "4,385", "4");
    auto* print = form.findChild<QPushButton*>("BPrint");
    if (!on) {
        QCOMPARE(failures_, QStringList{"Floating point division by zero."});
        QVERIFY(!print->isEnabled());
        QVERIFY(!form.outlineView().hasOutline());
        return;
    }
    QCOMPARE(failures_.join("|"), QString());
    QVERIFY(print->isEnabled());
    QVERIFY(form.patternShape().has_value());
    QCOMPARE(form.patternShape()->kind, TTemplateKind::Rectangle);
    // The command line's rectangle, in the window's words.
    const QString cli = runCli({"compute", "--cylinder-ok", "--decimal-separator", ",",
                                "--diameter1", "4,385", "--diameter2", "4,385", "--distance", "4"});
    QVERIFY2(cli.startsWith("Width: "), qPrintable(cli));
    const QString width = cli.section('\n', 0, 0).mid(7);
    QCOMPARE(edit(&form, "EUpDist")->text(), QString("∞"));
    QCOMPARE(edit(&form, "EBigR")->text(), QString("∞"));
    QCOMPARE(edit(&form, "EW")->text(), QString("4"));
    QVERIFY2(edit(&form, "EW")->toolTip().contains("a rectangle " + width + " cm wide"),
             qPrintable(edit(&form, "EW")->toolTip()));
    // Drawn from the drawing area's corner: 15 px/cm, 4 cm tall.
    const QImage image = seen(form.outlineView());
    QVERIFY(qGray(image.pixel(0, 0)) < 64);
    QVERIFY(qGray(image.pixel(0, 59)) < 64);
    QVERIFY(qGray(image.pixel(100, 60)) < 64);
    QVERIFY(qGray(image.pixel(100, 30)) >= 64);
    // Switching it off withdraws the pattern, as an edit does.
    cylinder->setChecked(false);
    QVERIFY(!print->isEnabled());

    // Its SVG is the command line's.
    cylinder->setChecked(true);
    compute(*shell_, "4,385", "4,385", "4");
    const QTemporaryDir folder;
    const QString path = folder.filePath("cylinder.svg");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });
    action(shell_.get(), "ExportSvg")->trigger();
    QCOMPARE(failures_.join("|"), QString());
    const QString expected = folder.filePath("cli.svg");
    runCli({"export", "--format", "svg", "--output", expected, "--cylinder-ok",
            "--decimal-separator", ",", "--diameter1", "4,385", "--diameter2", "4,385",
            "--distance", "4"});
    QVERIFY(!contents(expected).isEmpty());
    QCOMPARE(contents(path), contents(expected));
    QCOMPARE(shell_->statusBar()->currentMessage(), QString("Saved cylinder.svg"));
}

void TestWindowView::printFollowsTheTemplateOptions() {
    // Tiles on Letter: the main Print lays the pattern out as Print template… does.
    TTemplateOptions options;
    options.layout = "tiles";
    options.paper = "letter";
    options.save();
    compute(*shell_, "5", "9", "20");
    QCOMPARE(failures_.join("|"), QString());
    TFMain& form = shell_->form();
    const QTemporaryDir folder;
    const QString path = folder.filePath("printed.pdf");
    form.printer().qprinter().setOutputFileName(path);
    form.setPrintDialog(std::make_unique<TConfirmingDialog>());
    QTest::mouseClick(form.findChild<QPushButton*>("BPrint"), Qt::LeftButton);
    QCOMPARE(failures_.join("|"), QString());
    QProcess info;
    info.start("pdfinfo", {path});
    QVERIFY(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(text.contains("(letter)"), qPrintable(text));
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(text).captured(1).toInt();
    QVERIFY2(pages > 1, qPrintable(text));
    // The preview shows as many pages on a printer: one job for both.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        TTemplatePreview* preview = shell_->openTemplatePreview();
        QTRY_COMPARE(preview->summary().isEmpty(), false);
        QCOMPARE(preview->warning(), QString());
        QCOMPARE(preview->pageCount(), pages);
        preview->close();
    }
    QCOMPARE(shell_->statusBar()->currentMessage(), SavedText(path, pages));
    QVERIFY(shell_->statusBar()->currentMessage().startsWith("Saved printed.pdf, "));
    // Neither the job's name nor the file name proposed for it has a slash.
    QCOMPARE(form.printer().qprinter().docName(), QString("club-5-9-20"));
}

void TestWindowView::longExportRunsOffTheGuiThread_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("earlier"); // a file of that name before the export
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("cancelled over an earlier file") << true << true;
    QTest::newRow("finished over an earlier file") << false << true;
}

void TestWindowView::longExportRunsOffTheGuiThread() {
    QFETCH(bool, cancel);
    QFETCH(bool, earlier);
    const QTemporaryDir folder;
    const QString artwork = heavyArtwork(folder);
    QVERIFY(!artwork.isEmpty());
    TTemplateOptions options;
    options.layout = "tiles";
    options.save();
    compute(*shell_, "30", "60", "30");
    TDecorationOptions decoration;
    decoration.artwork = artwork;
    decoration.dpi = 50;
    TDecorationDialog* dialog = shell_->openDecoration();
    dialog->setOptions(decoration);
    dialog->accept();
    QCOMPARE(failures_.join("|"), QString());
    const QString path = folder.filePath("tiles.pdf");
    if (earlier) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return path; });

    // The window's events go on while it draws: a timer ticks, and as soon as the progress
    // shows, Cancel is pressed: the drawing stops before its next page. (Pressed later, it
    // could come while the finished document is being written, when it is too late.)
    int ticks = 0;
    int ticksShown = -1;
    bool pressed = false;
    QTimer clock;
    connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        QProgressDialog* progress = workProgress();
        if (progress != nullptr && ticksShown < 0) {
            ticksShown = ticks;
        }
        if (cancel && progress != nullptr && !pressed) {
            pressed = true;
            progress->findChild<QPushButton*>()->click();
        }
    });
    clock.start(10);
    action(shell_.get(), "ExportPdf")->trigger();
    clock.stop();
    QCOMPARE(failures_.join("|"), QString());
    QVERIFY2(ticksShown >= 0, "no progress dialog");
    QVERIFY(ticks > ticksShown);
    QVERIFY(workProgress() == nullptr);
    if (cancel) {
        QCOMPARE(shell_->statusBar()->currentMessage(),
                 QString("Export cancelled: nothing was written"));
        QCOMPARE(QFileInfo::exists(path), earlier);
        if (earlier) {
            QCOMPARE(contents(path), QByteArray("earlier"));
        }
        QStringList files{"art.png"};
        if (earlier) {
            files << "tiles.pdf";
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), files);
        return;
    }
    // The command line's file, byte for byte but for the second it was made in.
    QCOMPARE(shell_->statusBar()->currentMessage(), SavedText(path, 16));
    const QString expected = folder.filePath("cli.pdf");
    runCli({"export", "--format", "pdf", "--layout", "tiles", "--diameter1", "30", "--diameter2",
            "60", "--distance", "30", "--artwork", artwork, "--dpi", "50", "--output", expected});
    QVERIFY(!contents(expected).isEmpty());
    QVERIFY(undated(contents(path)) == undated(contents(expected)));
}

void TestWindowView::statusAfterAnExport() {
    compute(*shell_, "4,385", "5,97", "4");
    const QTemporaryDir folder;
    QString suggested;
    shell_->setFileChooser([&](const QString&, const QString& name, const QString&) {
        suggested = QFileInfo(name).fileName();
        return folder.filePath(suggested);
    });
    action(shell_.get(), "ExportPdf")->trigger();
    QCOMPARE(failures_.join("|"), QString());
    QCOMPARE(suggested, QString("club-4.385-5.97-4.pdf"));
    QCOMPARE(shell_->statusBar()->currentMessage(), QString("Saved club-4.385-5.97-4.pdf, 1 page"));
    action(shell_.get(), "ExportDxf")->trigger();
    QCOMPARE(shell_->statusBar()->currentMessage(), QString("Saved club-4.385-5.97-4.dxf"));
    QCOMPARE(PagesText(2), QString("2 pages"));
}

void TestWindowView::recentClubs() {
    const QTemporaryDir folder;
    const QByteArray example = contents(CLUBDECO_SOURCE_DIR "/examples/club.json");
    QVERIFY(!example.isEmpty());
    QStringList paths;
    for (int i = 0; i < TMainShell::MaxRecentClubs + 2; ++i) {
        const QString path = folder.filePath(QString("club%1.json").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(example);
        file.close();
        shell_->showClub(path)->close();
        paths.prepend(path);
    }
    // Newest first, bounded.
    QCOMPARE(shell_->recentClubs(), paths.mid(0, TMainShell::MaxRecentClubs));
    // The menu lists them with access keys 1, 2, …
    auto* menu = shell_->findChild<QMenu*>("RecentClubs");
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), TMainShell::MaxRecentClubs);
    QCOMPARE(menu->actions().front()->text(),
             QString("&1 club%1.json").arg(TMainShell::MaxRecentClubs + 1));
    // Opening one again moves it to the front.
    shell_->openRecentClub(paths[3]);
    QCOMPARE(shell_->recentClubs().front(), paths[3]);
    // A file no longer there is told and taken off.
    QVERIFY(QFile::remove(paths[1]));
    RunHandler([&] { shell_->openRecentClub(paths[1]); });
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].contains("club" + QString::number(TMainShell::MaxRecentClubs) +
                                   ".json: the club file is no longer there"),
             qPrintable(failures_[0]));
    QVERIFY(!shell_->recentClubs().contains(paths[1]));
    QCOMPARE(shell_->recentClubs().size(), TMainShell::MaxRecentClubs - 1);
}

void TestWindowView::sizeIsRemembered() {
    shell_->resize(700, 520);
    edit(shell_.get(), "ER1")->setText("7");
    shell_->close();
    shell_ = std::make_unique<TMainShell>();
    QVERIFY(shell_->restoreRemembered());
    QCOMPARE(shell_->size(), QSize(700, 520));
    // Never the entries.
    QCOMPARE(edit(shell_.get(), "ER1")->text(), QString("4,385"));
    // A club window opens at the size it was closed at.
    const QString example = CLUBDECO_SOURCE_DIR "/examples/club.json";
    TClubWindow* club = shell_->showClub(example);
    club->resize(640, 300);
    club->close();
    club = shell_->showClub(example);
    QCOMPARE(club->size(), QSize(640, 300));
    club->close();
    // Nothing remembered: the caller shows the window maximised.
    UserSettings()->clear();
    QVERIFY(!TMainShell().restoreRemembered());
}
