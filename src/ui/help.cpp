// The Help pages: plain dialogs with a text, and the drawing of a club section.
#include "ui/help.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#ifndef CLUBDECO_VERSION
// Used when the build defines no version. A definition must be a string literal, because MakeAbout
// joins it to its neighbours at compile time.
#define CLUBDECO_VERSION "unknown"
#endif
#ifndef CLUBDECO_LICENSE
#define CLUBDECO_LICENSE "unknown"
#endif

namespace clubdeco::ui {

namespace {

// A dialog with the given widgets above one Close button.
std::unique_ptr<QDialog> page(QWidget* parent, const char* name, const QString& title,
                              std::initializer_list<QWidget*> content) {
    // The dialog takes over the widgets in `content`, which arrive without a parent, and stacks
    // them in list order. The caller owns the dialog, and destroying it destroys them too.
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    auto* column = new QVBoxLayout(dialog.get());
    for (QWidget* widget : content) {
        widget->setParent(dialog.get());
        column->addWidget(widget);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
    // Close has the reject role in Qt, so its click arrives as rejected, and accepted would not
    // fire for it.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    column->addWidget(buttons);
    return dialog;
}

// Returns a label without a parent; it must be given to page, which becomes its owner through the
// dialog. The minimum width equals that of the club drawing, so text and drawing line up and the
// wrapped lines do not become too narrow.
QLabel* text(const QString& html) {
    auto* label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setMinimumWidth(420);
    return label;
}

// "Alt+C" for "&Compute": the access key a caption marks, as the keyboard page names it.
QString accessKey(const QString& caption) {
    // The letter after the first ampersand is the key: "Zoom &in" gives "Alt+I". A caption with no
    // ampersand, or with one as its last character, gives an empty string instead of reading past
    // the end.
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size()
               ? QStringLiteral("Alt+") + caption.at(amp + 1).toUpper()
               : QString();
}

// Removes each ampersand, so "Zoom &in" reads "Zoom in"; a caption meant to show one would lose
// it.
QString withoutAccessKey(QString caption) {
    return caption.remove(u'&');
}

// An arrow from `from` to `to` with heads at both ends, as dimensions are drawn.
void dimension(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    // A vector of length 1, so the heads have the same size on long and short arrows. The two
    // points must differ, or this divides by zero.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    // Each tip is paired with the direction leading back into the arrow. From (0, 0) to (100, 0)
    // the first head has its base corners at (7, 3) and (7, -3), the second at (93, 3) and (93,
    // -3).
    for (const auto& [tip, back] : {std::pair{from, along}, std::pair{to, -along}}) {
        QPainterPath head(tip);
        head.lineTo(tip + 7 * back + 3 * across);
        head.lineTo(tip + 7 * back - 3 * across);
        head.closeSubpath();
        // Filled with the pen's colour, so the heads match the line whichever pen the caller set.
        painter.fillPath(head, painter.pen().color());
    }
}

} // namespace

TClubSectionDrawing::TClubSectionDrawing(QWidget* parent) : QWidget(parent) {
    setObjectName("ClubSection");
    setMinimumSize(sizeHint());
}

QSize TClubSectionDrawing::sizeHint() const {
    // Fits the fixed coordinates in paintEvent: the lowest label ends at 95 + 48 + 6 + 20 = 169,
    // and the rightmost at 410. Moving the drawing there means checking this size too.
    return {420, 170};
}

// Draws at fixed coordinates that do not scale with the widget; a larger widget only gains empty
// space to the right and below. Later strokes cover earlier ones, so the filled body comes first
// and the dimensions last.
void TClubSectionDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor accent(0, 90, 170);

    // The section lies on its side: the narrow end on the left, the wide end on the right.
    const double axisY = 95, leftX = 110, rightX = 300, r1 = 26, r2 = 48;
    QPainterPath body;
    body.moveTo(leftX, axisY - r1);
    body.lineTo(rightX, axisY - r2);
    // Angles are in degrees, counter-clockwise from the right, so 90 with a sweep of -180 runs
    // from the top over the right side to the bottom. The ellipse is centred on `rightX`, so the
    // arc begins exactly where the slanted line ended, at (300, 47).
    body.arcTo(QRectF(rightX - 12, axisY - r2, 24, 2 * r2), 90, -180);
    body.lineTo(leftX, axisY + r1);
    // From the bottom over the left side back to the top, which closes the outline at its starting
    // point.
    body.arcTo(QRectF(leftX - 7, axisY - r1, 14, 2 * r1), 270, -180);
    painter.fillPath(body, QColor(235, 225, 200));
    painter.setPen(QPen(ink, 1.5));
    painter.drawPath(body);
    // The whole ellipse adds the near half of the rim, so the narrow end looks like an open
    // circle.
    painter.drawEllipse(QRectF(leftX - 7, axisY - r1, 14, 2 * r1));
    // The rest of the club, faintly: the handle to the left, the body's round end to the right.
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(QPointF(20, axisY - 9), QPointF(leftX - 4, axisY - 9));
    painter.drawLine(QPointF(20, axisY + 9), QPointF(leftX - 4, axisY + 9));
    // QPainter counts angles in sixteenths of a degree, unlike the path's arcTo above, hence the
    // factor 16.
    painter.drawArc(QRectF(rightX - 40, axisY - r2, 2 * r2 + 20, 2 * r2), 90 * 16, -180 * 16);

    painter.setPen(QPen(accent, 1.2));
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.95);
    painter.setFont(small);
    // The arrow spans 2 * 26 = 52 pixels, the full narrow end, and stands 22 pixels to its left,
    // clear of the ellipse.
    dimension(painter, {leftX - 22, axisY - r1}, {leftX - 22, axisY + r1});
    painter.drawText(QRectF(0, axisY + r1 + 6, 2 * leftX - 40, 20), Qt::AlignCenter,
                     QCoreApplication::translate("clubdeco::ui::Help", "Diameter 1"));
    dimension(painter, {rightX + 40, axisY - r2}, {rightX + 40, axisY + r2});
    painter.drawText(QRectF(rightX - 10, axisY + r2 + 6, 120, 20), Qt::AlignCenter,
                     QCoreApplication::translate("clubdeco::ui::Help", "Diameter 2"));
    // Distance is measured on the surface, so the arrow follows the slanted side.
    const QPointF lift(0, -10);
    // Both ends are raised by the same 10 pixels, so the arrow stays parallel to the side: (110,
    // 69) to (300, 47) becomes (110, 59) to (300, 37).
    dimension(painter, QPointF(leftX, axisY - r1) + lift, QPointF(rightX, axisY - r2) + lift);
    painter.drawText(
        QRectF(leftX, 4, rightX - leftX, 20), Qt::AlignCenter,
        QCoreApplication::translate("clubdeco::ui::Help", "Distance, along the surface"));
}

// The drawing and the text explain each other, so the names in bold must stay the same as the
// labels TClubSectionDrawing paints.
std::unique_ptr<QDialog> MakeMeasureHelp(QWidget* parent) {
    return page(
        parent, "MeasureHelp",
        QCoreApplication::translate("clubdeco::ui::Help", "How to measure a club"),
        {new TClubSectionDrawing,
         text(QCoreApplication::translate(
             "clubdeco::ui::Help",
             "<p>The decoration covers a <b>tapered section</b> of the club: a cone cut off "
             "at both ends. Measure it in <b>centimetres</b>:</p>"
             "<ul>"
             "<li><b>Diameter 1</b>: the diameter of the narrow end of the section.</li>"
             "<li><b>Diameter 2</b>: the diameter of the wide end.</li>"
             "<li><b>Distance</b>: from one end to the other <i>along the surface</i>: lay a "
             "tape on the club from circle to circle, not along its axis.</li>"
             "<li><b>Vertical shift for print</b> moves the printed outline down (positive) "
             "or up (negative) on the page.</li>"
             "</ul>"
             "<p>Write decimals with your regional separator, then press Compute. A "
             "calliper gives the diameters best; a diameter is also the circumference "
             "divided by 3.1416.</p>"))});
}

std::unique_ptr<QDialog> MakeShortcutsHelp(QWidget* parent) {
    // The keys as the captions mark them in the window's language.
    const QString compute = QCoreApplication::translate("clubdeco::ui::TFMain", "&Compute");
    // Looked up under the window classes' own translation contexts. The English text must match
    // the caption there, ampersand included, or no translation is found and the English comes
    // back.
    const QString print = QCoreApplication::translate("clubdeco::ui::TFMain", "&Print");
    const QString file = QCoreApplication::translate("clubdeco::ui::TMainShell", "&File");
    const QString help = QCoreApplication::translate("clubdeco::ui::TMainShell", "&Help");
    const QString quit = QCoreApplication::translate("clubdeco::ui::TMainShell", "&Quit");
    const QString zoomIn = QCoreApplication::translate("clubdeco::ui::TMainShell", "Zoom &in");
    const QString zoomOut = QCoreApplication::translate("clubdeco::ui::TMainShell", "Zoom &out");
    const QString actual =
        QCoreApplication::translate("clubdeco::ui::TMainShell", "&Actual size (15 px/cm)");
    // Keys as the platform and the language name them ("Strg+Q" in German).
    auto native = [](QKeyCombination keys) {
        return QKeySequence(keys).toString(QKeySequence::NativeText);
    };
    // The strings go into the table as HTML without escaping, so captions are stripped of their
    // ampersands before they get here.
    auto row = [](const QString& keys, const QString& what) {
        return "<tr><td><b>" + keys + "</b></td><td>" + what + "</td></tr>";
    };
    // The wheel row needs the modifier's name alone. It takes the native text of Ctrl with A and
    // drops two characters, so "Ctrl+A" leaves "Ctrl".
    return page(
        parent, "ShortcutsHelp",
        QCoreApplication::translate("clubdeco::ui::Help", "Keyboard shortcuts"),
        {text("<table cellspacing='6'>" + row(accessKey(compute), withoutAccessKey(compute)) +
              row(accessKey(print), withoutAccessKey(print)) + "<tr><td><b>" + native(Qt::Key_Tab) +
              "</b>, <b>" + native(Qt::SHIFT | Qt::Key_Tab) + "</b></td><td>" +
              QCoreApplication::translate("clubdeco::ui::Help",
                                          "next or previous entry, result or button") +
              "</td></tr>" +
              row(accessKey(file), QCoreApplication::translate("clubdeco::ui::Help", "the %1 menu")
                                       .arg(withoutAccessKey(file))) +
              row(accessKey(help), QCoreApplication::translate("clubdeco::ui::Help", "the %1 menu")
                                       .arg(withoutAccessKey(help))) +
              row(native(Qt::CTRL | Qt::Key_Plus) + ", " + native(Qt::CTRL | Qt::Key_Minus),
                  withoutAccessKey(zoomIn) + ", " + withoutAccessKey(zoomOut)) +
              row(QCoreApplication::translate("clubdeco::ui::Help", "%1 and the mouse wheel")
                      .arg(native(Qt::CTRL | Qt::Key_A).chopped(2)),
                  QCoreApplication::translate("clubdeco::ui::Help", "zoom at the pointer")) +
              row(QCoreApplication::translate("clubdeco::ui::Help", "Dragging the drawing"),
                  QCoreApplication::translate("clubdeco::ui::Help", "moves it in view")) +
              row(native(Qt::CTRL | Qt::Key_0), withoutAccessKey(actual)) +
              row(native(Qt::CTRL | Qt::Key_Q), withoutAccessKey(quit)) + "</table><p>" +
              QCoreApplication::translate("clubdeco::ui::Help",
                                          "Enter and Escape in an entry press nothing.") +
              "</p>")});
}

// The version is part of the literal and stays out of the translated text, while the licence and
// Qt version fill a %1 that translators can move. QT_VERSION_STR is the Qt the program was
// compiled with, which can differ from the library it runs on.
std::unique_ptr<QDialog> MakeAbout(QWidget* parent) {
    return page(parent, "About",
                QCoreApplication::translate("clubdeco::ui::Help", "About clubdeco"),
                {text("<p><b>clubdeco " CLUBDECO_VERSION "</b></p>" +
                      QCoreApplication::translate(
                          "clubdeco::ui::Help",
                          "<p>Flat patterns for juggling club decorations: the tapered section "
                          "of a club unrolled into the annular sector that covers it, printed "
                          "and exported at true size.</p>") +
                      QCoreApplication::translate("clubdeco::ui::Help", "<p>Licence: %1</p>")
                          .arg(CLUBDECO_LICENSE) +
                      QCoreApplication::translate("clubdeco::ui::Help", "<p>Built with Qt %1.</p>")
                          .arg(QT_VERSION_STR))});
}

} // namespace clubdeco::ui
