// The main window: the form built from its designed bounds, the two click handlers, and the
// drawing area below the controls that shows the outline.
#include "ui/main_window.h"

#include "club/section.h"
#include "core/decoration.h"
#include "core/mapping.h"
#include "core/number_text.h"
#include "layout/template_layout.h"
#include "qt/painter_canvas.h"
#include "ui/application.h"
#include "ui/fit_question.h"
#include "ui/outline_view.h"
#include "ui/status_text.h"
#include "ui/template_options.h"
#include "ui/window_printing.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace clubdeco::ui {

namespace {

// "MS Sans Serif" is rarely installed outside Windows. Liberation Sans keeps the designed
// widths within a few pixels, where the usual fallback (DejaVu Sans) is a fifth wider.
QFont formFont() {
    // Adds each substitute once, however often it is called.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial"});
    // The first of them the system has is asked for by name: a family it lacks sends
    // fontconfig through every installed font for a fallback, which cost the window's start
    // a sixth of its time.
    static const QString family = [] {
        for (const char* name : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
            if (QFontDatabase::hasFamily(name)) {
                return QString(name);
            }
        }
        return QString("MS Sans Serif");
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

std::string entryText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Designed labels end at least 2 pixels before the edit beside them.
constexpr int LabelGap = 2;

// What each result is, in a decorator's words, for its tooltip.
QString resultMeaning(const QString& name) {
    if (name == "EUpDist") {
        return QCoreApplication::translate(
            "clubdeco::ui::TFMain", "Inner radius of the sector: from the apex to the inner arc");
    }
    if (name == "EBigR") {
        return QCoreApplication::translate(
            "clubdeco::ui::TFMain", "Outer radius of the sector: from the apex to the outer arc");
    }
    if (name == "ESideA") {
        return QCoreApplication::translate(
            "clubdeco::ui::TFMain",
            "Half the straight distance between the two ends of the inner arc");
    }
    if (name == "ESideB") {
        return QCoreApplication::translate(
            "clubdeco::ui::TFMain",
            "Half the straight distance between the two ends of the outer arc");
    }
    return QCoreApplication::translate(
        "clubdeco::ui::TFMain", "Height of the outline: from the ends of the inner arc down to "
                                "the lowest point of the outer arc");
}

constexpr const char* StaleNote = QT_TRANSLATE_NOOP(
    "clubdeco::ui::TFMain",
    "Greyed: an entry has changed since this Compute. Press Compute to update the results and "
    "to print.");

} // namespace

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
    setObjectName("FMain");
    setWindowTitle(tr("Juggling clubs decoration"));
    setFont(formFont());
    // The form's colour is the button face, as dialogs are.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    move(203, 112);
    resize(460, 169);
    setMinimumSize(460, 160);

    const TEntries initial = DefaultEntries(DecimalSeparator());
    auto text = [](const std::string& entry) { return QString::fromStdString(entry); };

    // Created in tab order; labels take no focus.
    ER1 = addEdit("ER1", text(initial.d1), {64, 8, 73, 21}, false);
    ER2 = addEdit("ER2", text(initial.d2), {64, 40, 73, 21}, false);
    EDist = addEdit("EDist", text(initial.dist), {64, 72, 73, 21}, false);
    BCompute = addButton("BCompute", tr("&Compute"), {8, 104, 57, 25});
    EUpDist = addEdit("EUpDist", "4", {200, 8, 73, 21}, true);
    EBigR = addEdit("EBigR", "4", {200, 40, 73, 21}, true);
    ESideA = addEdit("ESideA", "4", {200, 72, 73, 21}, true);
    ESideB = addEdit("ESideB", "4", {200, 104, 73, 21}, true);
    EW = addEdit("EW", "4", {360, 8, 73, 21}, true);
    BPrint = addButton("BPrint", tr("&Print"), {80, 104, 57, 25});
    EShift = addEdit("EShift", text(initial.shift), {360, 64, 73, 21}, false);
    BPrint->setEnabled(false);
    // Beside the entries, in the room the form leaves below the print shift.
    CBCylinder = new QCheckBox(tr("Cylinder"), this);
    CBCylinder->setObjectName("CBCylinder");
    CBCylinder->setGeometry(288, 108, 145, 17);
    CBCylinder->setToolTip(tr("Equal diameters unroll to a rectangle: as wide as the "
                              "circumference, as tall as the distance"));
    view_ = new TOutlineView(this);
    // The decoration of the last run; a settings file that cannot be read leaves none, and is
    // told when something is saved.
    try {
        decoration_ = TDecorationOptions::Load();
    } catch (const std::exception&) {
        decoration_ = {};
    }
    view_->setGeometry(0, DrawingTop, width(), std::max(0, height() - DrawingTop));
    for (QLineEdit* result : {EUpDist, EBigR, ESideA, ESideB, EW}) {
        result->setToolTip(resultMeaning(result->objectName()));
    }

    alignLeftEdges({addLabel("LR1", tr("Diameter 1:"), {8, 12, 54, 13}, {.limit = ER1->x()}),
                    addLabel("LR2", tr("Diameter 2:"), {8, 44, 54, 13}, {.limit = ER2->x()}),
                    addLabel("Label1", tr("Distance:"), {8, 76, 45, 13}, {.limit = EDist->x()})});
    // The middle column's captions end where their edits begin.
    addLabel("LUpDist", tr("Upper dist.:"), {144, 12, 54, 13}, {.fixed = true});
    addLabel("LBigR", tr("Big radius:"), {149, 44, 49, 13}, {.fixed = true});
    addLabel("Label2", tr("Side A:"), {164, 76, 34, 13}, {.fixed = true});
    addLabel("Label3", tr("Side B:"), {164, 108, 34, 13}, {.fixed = true});
    addLabel("LW", tr("Draw Vertical.:"), {288, 12, 69, 13}, {.limit = EW->x()});
    // Its edit sits below it, not beside it: nothing limits its right end.
    addLabel("LShift", tr("Vertical shift for print:"), {288, 40, 98, 13}, {});

    setTabOrder(ER1, ER2);
    setTabOrder(ER2, EDist);
    setTabOrder(EDist, BCompute);
    setTabOrder(BCompute, EUpDist);
    setTabOrder(EUpDist, EBigR);
    setTabOrder(EBigR, ESideA);
    setTabOrder(ESideA, ESideB);
    setTabOrder(ESideB, EW);
    setTabOrder(EW, BPrint);
    setTabOrder(BPrint, EShift);
    setTabOrder(EShift, CBCylinder);

    connect(BCompute, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BComputeClick(); }); });
    connect(BPrint, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrintClick(); }); });
    // Any change to an entry makes the pattern on screen an old one: Print and the results
    // wait for the next Compute, so an edited entry can never print the previous pattern.
    for (QLineEdit* entry : {ER1, ER2, EDist, EShift}) {
        connect(entry, &QLineEdit::textChanged, this, [this] { setPatternCurrent(false); });
    }
    // The switch changes what the entries make, as an edit does.
    connect(CBCylinder, &QCheckBox::toggled, this, [this] { setPatternCurrent(false); });
}

QLabel* TFMain::addLabel(const char* name, const QString& caption, QRect designed, LabelEnd end) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setFocusPolicy(Qt::NoFocus);
    // Labels size themselves to their caption, never below the designed width.
    QRect bounds = designed;
    bounds.setWidth(std::max(designed.width(), label->fontMetrics().horizontalAdvance(caption)));
    bounds.setHeight(std::max(designed.height(), label->fontMetrics().height()));
    if (end.fixed) {
        // The designed right edge holds and the label grows to the left.
        bounds.moveRight(designed.right());
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    } else if (end.limit > 0 && bounds.right() + 1 + LabelGap > end.limit) {
        // Never into the edit: a caption wider than designed moves left as far as it must.
        bounds.moveLeft(std::max(0, end.limit - LabelGap - bounds.width()));
    }
    label->setGeometry(bounds);
    return label;
}

void TFMain::alignLeftEdges(std::initializer_list<QLabel*> column) {
    // A label moved left for a wide caption takes the others of its column along.
    int left = std::numeric_limits<int>::max();
    for (const QLabel* label : column) {
        left = std::min(left, label->x());
    }
    for (QLabel* label : column) {
        label->move(left, label->y());
    }
}

TFMain::TEntryTexts TFMain::entries() const {
    return {ER1->text(), ER2->text(), EDist->text(), {}};
}

void TFMain::setEntries(const QString& diameter1, const QString& diameter2,
                        const QString& distance) {
    ER1->setText(diameter1);
    ER2->setText(diameter2);
    EDist->setText(distance);
}

QLineEdit* TFMain::addEdit(const char* name, const QString& text, QRect bounds, bool readOnly) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setGeometry(bounds);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* TFMain::addButton(const char* name, const QString& caption, QRect bounds) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(bounds);
    // Neither is the default or cancel button: Enter and Escape in an entry press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void TFMain::showResult(QLineEdit* edit, double value) {
    const QString text = QString::fromStdString(FormatNumber(value));
    edit->setText(text);
    // Read from the first digit: setText leaves the view scrolled to the end.
    edit->setCursorPosition(0);
    // The whole number, which the edit may be too narrow for, and the same in millimetres to
    // a hundredth, as a ruler is read.
    resultTips_[edit] = text + " cm\n" + resultMeaning(edit->objectName()) + "\n" +
                        MillimetreText(static_cast<double>(static_cast<Extended>(value) * 10));
}

void TFMain::showResultText(QLineEdit* edit, const QString& text, const QString& tip) {
    edit->setText(text);
    edit->setCursorPosition(0);
    resultTips_[edit] = tip;
}

void TFMain::setPatternCurrent(bool current) {
    if (current == patternCurrent_) {
        return;
    }
    patternCurrent_ = current;
    BPrint->setEnabled(current);
    showResultState();
    emit patternCurrentChanged(current);
}

void TFMain::showResultState() {
    // Results of an earlier Compute stay readable but greyed; the "4"s shown before the first
    // Compute are left as they are.
    const bool greyed = !patternCurrent_ && !resultTips_.isEmpty();
    for (QLineEdit* result : {EUpDist, EBigR, ESideA, ESideB, EW}) {
        QPalette colours;
        if (greyed) {
            colours = palette();
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                colours.setColor(group, QPalette::Text,
                                 colours.color(QPalette::Disabled, QPalette::Text));
            }
        }
        // A default palette resolves nothing of its own: the edit follows the window again.
        result->setPalette(colours);
        if (resultTips_.contains(result)) {
            result->setToolTip(greyed ? resultTips_[result] + "\n\n" + tr(StaleNote)
                                      : resultTips_[result]);
        }
    }
}

void TFMain::BComputeClick() {
    // Print is offered only for a record that one Compute filled completely.
    setPatternCurrent(false);
    const TEntries entries{entryText(ER1), entryText(ER2), entryText(EDist), entryText(EShift)};
    if (CBCylinder->isChecked() && club::IsCylinder(entries, DecimalSeparator())) {
        computeCylinder(entries);
        return;
    }
    ComputeDecoration(entries.d1, entries.d2, entries.dist, entries.shift);
    shape_.reset();
    section_.reset();
    title_ = PatternTitle(entries);
    name_ = PatternName(entries, DecimalSeparator());
    showResult(EUpDist, Decoration.UpDist);
    showResult(EBigR, Decoration.BigR);
    showResult(ESideA, Decoration.SideA);
    showResult(ESideB, Decoration.SideB);
    showResult(EW, Decoration.W);
    // The old outline goes even when the new one cannot be drawn: the picture must never
    // disagree with the numbers beside it.
    view_->clearOutline();
    const TOutline outline = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    view_->showOutline({outline.begin(), outline.end()});
    // The section as the command line's decoration options compute it, for the template the
    // decoration is drawn on. A decoration the pattern cannot take fails Compute: what is
    // printed must be what the user asked for.
    section_ = club::ComputeEntries(entries, DecimalSeparator(), false);
    if (!decoration_.empty()) {
        shape_ = decoration_.shapeOf(*section_);
    }
    showDecoration(shape_);
    computed_ = TEntryTexts{ER1->text(), ER2->text(), EDist->text(), EShift->text()};
    setPatternCurrent(true);
    emit wrappedShapeChanged();
}

void TFMain::computeCylinder(const TEntries& entries) {
    const club::TSectionResult r = club::ComputeEntries(entries, DecimalSeparator(), true);
    // The record holds the radii, the distance and the shift; a sector's fields stay 0.
    Decoration = r.record;
    section_ = r;
    shape_ = club::TemplateOf(r);
    title_ = PatternTitle(entries);
    name_ = PatternName(entries, DecimalSeparator());
    // A cylinder is the cone whose apex lies infinitely far: its radii are infinite, its arcs
    // straight lines as long as the circumference, its height the distance.
    const QString width = QString::fromStdString(FormatNumber(r.widthCm));
    const QString height = QString::fromStdString(FormatNumber(r.record.Dist));
    const QString rectangle =
        tr("Cylinder: a rectangle %1 cm wide (the circumference) and %2 cm tall")
            .arg(width, height);
    const QString half = QString::fromStdString(FormatNumber(r.widthCm / 2));
    auto tip = [&](const QString& cm, double mm) {
        return cm + " cm\n" + rectangle + "\n" + MillimetreText(mm);
    };
    const QString infinite = QStringLiteral("∞");
    showResultText(EUpDist, infinite, rectangle);
    showResultText(EBigR, infinite, rectangle);
    showResultText(ESideA, half, tip(half, r.widthCm * 5));
    showResultText(ESideB, half, tip(half, r.widthCm * 5));
    showResultText(EW, height, tip(height, r.record.Dist * 10));
    view_->clearOutline();
    // Its top-left corner at model (0, 0), as the sector's bounding square's.
    const TMapping screen = ScreenMapping();
    const std::int32_t right = screen(r.widthCm);
    const std::int32_t bottom = screen(r.record.Dist);
    auto op = [](TCanvasOp::Kind kind, std::int32_t x, std::int32_t y) {
        TCanvasOp made{kind, {}};
        made.args[0] = x;
        made.args[1] = y;
        return made;
    };
    using Kind = TCanvasOp::Kind;
    view_->showOutline({op(Kind::MoveTo, 0, 0), op(Kind::LineTo, right, 0),
                        op(Kind::LineTo, right, bottom), op(Kind::LineTo, 0, bottom),
                        op(Kind::LineTo, 0, 0)});
    if (!decoration_.empty()) {
        shape_ = decoration_.shapeOf(r);
    }
    showDecoration(shape_);
    computed_ = TEntryTexts{ER1->text(), ER2->text(), EDist->text(), EShift->text()};
    setPatternCurrent(true);
    emit wrappedShapeChanged();
}

std::optional<TTemplate> TFMain::wrappedShape() const {
    if (shape_) {
        return shape_;
    }
    return section_ ? std::optional(club::TemplateOf(*section_)) : std::nullopt;
}

std::optional<TTemplate> TFMain::decoratedShape(const TDecorationOptions& options) const {
    if (!section_) {
        return std::nullopt;
    }
    return options.shapeOf(*section_);
}

void TFMain::setDecoration(const TDecorationOptions& options) {
    std::optional<TTemplate> shape;
    if (section_ && (!options.empty() || section_->shape == TTemplateKind::Rectangle)) {
        shape = options.shapeOf(*section_);
    }
    decoration_ = options;
    if (section_) {
        shape_ = std::move(shape);
        showDecoration(shape_);
        emit wrappedShapeChanged();
    }
}

void TFMain::previewDecoration(const std::optional<TTemplate>& shape) {
    showDecoration(shape ? shape : shape_);
}

void TFMain::showDecoration(const std::optional<TTemplate>& shape) {
    // A sector's apex is the centre of the square about its outer circle, whose top-left
    // corner is the drawing's origin; a rectangle's top-left corner is that origin.
    QPointF origin;
    if (shape && shape->kind == TTemplateKind::Sector) {
        const TMapping screen = ScreenMapping();
        const double apex =
            static_cast<double>(static_cast<Extended>(Decoration.BigR) * screen.Factor);
        origin = {apex, apex};
    }
    view_->showDecoration(shape, origin);
}

TTemplateJob TFMain::patternJob() const {
    TTemplateJob job = TTemplateOptions::Load().job(title_);
    job.name = name_;
    job.shape = shape_;
    return job;
}

void TFMain::BPrintClick() {
    WindowPrinting().PrintPattern(*this);
}

void TFMain::setFitQuestion(std::unique_ptr<TFitQuestion> question) {
    fitQuestion_ = std::move(question);
}

void TFMain::setPrintDialog(std::unique_ptr<TPrintDialog> dialog) {
    PD = std::move(dialog);
}

void TFMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The drawing area takes whatever the form has below its controls.
    view_->setGeometry(0, DrawingTop, width(), std::max(0, height() - DrawingTop));
}

} // namespace clubdeco::ui
