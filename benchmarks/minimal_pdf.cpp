// The yardstick for many-page tiles: a minimal QtGui program writing PAGES A4 pages with
// QPdfWriter, each with what a tile page holds (an arc of the outline, seam lines, a tinted
// overlap strip, registration marks, a ruler's ticks and a few lines of text).
// Usage: minimal_pdf FILE PAGES
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(1200);
    const int pages = std::atoi(argv[2]);
    QPainter painter(&writer);
    const double mm = writer.resolution() / 25.4;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.fillRect(QRectF(10 * mm, 10 * mm, 190 * mm, 10 * mm), QColor(230, 230, 230));
        QPainterPath outline;
        outline.arcMoveTo(QRectF(-400 * mm, -300 * mm, 1000 * mm, 1000 * mm), 60 + page % 7);
        outline.arcTo(QRectF(-400 * mm, -300 * mm, 1000 * mm, 1000 * mm), 60 + page % 7, 25);
        painter.setPen(QPen(Qt::black, 0.3 * mm));
        painter.drawPath(outline);
        painter.drawLine(QPointF(10 * mm, 20 * mm), QPointF(200 * mm, 20 * mm));
        for (int mark = 0; mark < 4; ++mark) {
            const QPointF at((20 + mark * 50) * mm, 15 * mm);
            painter.drawEllipse(at, 3 * mm, 3 * mm);
            painter.drawLine(at - QPointF(4 * mm, 0), at + QPointF(4 * mm, 0));
            painter.drawLine(at - QPointF(0, 4 * mm), at + QPointF(0, 4 * mm));
        }
        for (int tick = 0; tick <= 100; ++tick) {
            const double length = tick % 10 == 0 ? 4 : tick % 5 == 0 ? 2.5 : 1.5;
            painter.drawLine(QPointF((50 + tick) * mm, 270 * mm),
                             QPointF((50 + tick) * mm, (270 - length) * mm));
        }
        QFont font = painter.font();
        font.setPixelSize(static_cast<int>(3.5 * mm));
        painter.setFont(font);
        painter.drawText(
            QPointF(20 * mm, 40 * mm),
            QStringLiteral("B%1 page %2 of %3").arg(page % 9 + 1).arg(page + 1).arg(pages));
        painter.drawText(QPointF(20 * mm, 46 * mm), QStringLiteral("clubdeco 100 / 200 / 100"));
    }
    return painter.end() ? 0 : 1;
}
