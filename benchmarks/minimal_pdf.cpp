// The yardstick for many-page tiles: a minimal QtGui program writing PAGES A4 pages with
// QPdfWriter, each with what a tile page of a 1 -> 2 m cone holds: an arc of the outline and
// its seam ticks, three tinted overlap strips, six registration marks each named by its two
// pages, a dashed trim line with its words, the page's three-line label, and two 100 mm
// rulers (101 ticks, a number every 10 mm, centred, and "mm"). Counted from those pages:
// about 7 fills, 22 strokes and 210 glyphs a page.
// Usage: minimal_pdf FILE PAGES
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cstdlib>

namespace {

void DrawText(QPainter& painter, double mm, QPointF at, double heightMm, const QString& text,
              bool centred = false) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(static_cast<int>(heightMm * mm));
    painter.setFont(font);
    const double dx = centred ? -painter.fontMetrics().horizontalAdvance(text) / 2.0 : 0;
    painter.drawText(at * mm + QPointF(dx, 0), text);
}

void DrawRuler(QPainter& painter, double mm, double x0, double y0, bool alongX) {
    QPainterPath ticks;
    auto point = [&](double along, double across) {
        return alongX ? QPointF(x0 + along, y0 - across) * mm
                      : QPointF(x0 + across, y0 + along) * mm;
    };
    ticks.moveTo(point(0, 0));
    ticks.lineTo(point(100, 0));
    for (int tick = 0; tick <= 100; ++tick) {
        const double length = tick % 10 == 0 ? 4 : tick % 5 == 0 ? 2.5 : 1.5;
        ticks.moveTo(point(tick, 0));
        ticks.lineTo(point(tick, length));
    }
    painter.setPen(QPen(QColor(0, 114, 178), 0.1 * mm));
    painter.drawPath(ticks);
    for (int tick = 0; tick <= 100; tick += 10) {
        const QPointF at = point(tick, 4.6) / mm;
        DrawText(painter, mm, at, 1.8, QString::number(tick), true);
    }
    DrawText(painter, mm, point(103, 0) / mm, 1.8, QStringLiteral("mm"));
}

} // namespace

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
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 235, 247));
        painter.drawRect(QRectF(10 * mm, 10 * mm, 10 * mm, 277 * mm));
        painter.drawRect(QRectF(190 * mm, 10 * mm, 10 * mm, 277 * mm));
        painter.drawRect(QRectF(10 * mm, 10 * mm, 190 * mm, 10 * mm));
        painter.setBrush(Qt::NoBrush);

        // Across the page, as the outline crosses a tile page.
        QPainterPath outline;
        const QRectF circle(-995 * mm, 100 * mm, 2200 * mm, 2200 * mm);
        outline.arcMoveTo(circle, 80 + page % 7 * 0.5);
        outline.arcTo(circle, 80 + page % 7 * 0.5, 20);
        painter.setPen(QPen(Qt::black, 0.2 * mm, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(outline);
        painter.setPen(QPen(QColor(0, 114, 178), 0.3 * mm));
        painter.drawLine(QPointF(15 * mm, 60 * mm), QPointF(15 * mm, 66 * mm));
        painter.drawLine(QPointF(120 * mm, 15 * mm), QPointF(126 * mm, 15 * mm));

        for (int mark = 0; mark < 6; ++mark) {
            const QPointF at((mark < 2   ? 15
                              : mark < 4 ? 195
                                         : 55 + (mark - 4) * 100) *
                                 mm,
                             (mark < 4 ? 80 + (mark % 2) * 140 : 15) * mm);
            painter.setPen(QPen(QColor(0, 114, 178), 0.15 * mm));
            QPainterPath cross;
            cross.addEllipse(at, 3 * mm, 3 * mm);
            cross.moveTo(at - QPointF(4 * mm, 0));
            cross.lineTo(at + QPointF(4 * mm, 0));
            cross.moveTo(at - QPointF(0, 4 * mm));
            cross.lineTo(at + QPointF(0, 4 * mm));
            painter.drawPath(cross);
            DrawText(painter, mm, at / mm + QPointF(1, 8.5), 1.8,
                     QStringLiteral("M%1 | N%2").arg(page % 9 + 1).arg(page % 9 + 2));
        }

        QPen dashed(QColor(0, 114, 178), 0.15 * mm);
        dashed.setDashPattern({4, 1, 1, 1});
        painter.setPen(dashed);
        painter.drawLine(QPointF(15 * mm, 10 * mm), QPointF(15 * mm, 287 * mm));
        DrawText(painter, mm, QPointF(16, 14), 2.2, QStringLiteral("\u2702 trim here"));

        DrawText(painter, mm, QPointF(20, 40), 3.5,
                 QStringLiteral("N%1  page %2 of %3").arg(page % 9 + 1).arg(page + 1).arg(pages));
        DrawText(painter, mm, QPointF(20, 44.55), 3.5, QStringLiteral("clubdeco 100 / 200 / 100"));
        DrawText(painter, mm, QPointF(20, 49.1), 3.5,
                 QStringLiteral("sheet %1 of %2 \u00b7 print at 100 % (actual size)")
                     .arg(page + 1)
                     .arg(pages));
        DrawRuler(painter, mm, 60, 270, true);
        DrawRuler(painter, mm, 25, 100, false);
    }
    return painter.end() ? 0 : 1;
}
