// The template options: loading, saving and their dialog.
#include "ui/template_options.h"

#include "core/failure.h"
#include "ui/application.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace clubdeco::ui {

namespace {

// The ranges the dialog offers, in millimetres. A value from the settings file outside its
// range (edited by hand, or from a later version) is taken as absent.
struct TRange {
    // Both ends belong to the range: lengthOr compares with >= and <=, and lengthBox hands the
    // same pair to the spin box, so a loaded value is one the box can hold.
    double lowest, highest;
};
constexpr TRange MarginRange{0, 50};
constexpr TRange OverlapRange{0, 50};
constexpr TRange TabRange{0, 50};
// 0 is no roll; a roll is 50 mm to 5 m wide, as --sheet-width takes it.
constexpr TRange RollRange{0, 5000};
// RollRange cannot express the gap between 0 and this width, so Load and the dialog's accept each
// test for it separately.
constexpr double LeastRollMm = 50;

// A missing key or text that is no number leaves `ok` false and gives the fallback. A value out of
// range is replaced, not clamped: a margin of 50 is kept, 50.1 becomes the default 10.
double lengthOr(const QSettings& settings, const char* key, TRange range, double fallback) {
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    return ok && std::isfinite(value) && value >= range.lowest && value <= range.highest ? value
                                                                                         : fallback;
}

// The comparison is exact and case-sensitive, so "A4" is not "a4" and gives the fallback. A
// missing key reads as an empty string, which counts as a choice only where the list holds one, as
// the papers do.
QString choiceOr(const QSettings& settings, const char* key, const QStringList& choices,
                 const QString& fallback) {
    const QString value = settings.value(key).toString();
    return choices.contains(value) ? value : fallback;
}

// Anything but a saved true or false keeps the default.
bool flagOr(const QSettings& settings, const char* key, bool fallback) {
    // Read as text because a bool turns into "true" or "false" both straight from the QVariant and
    // from the file. QVariant's own toBool would take other words, such as "yes", for true.
    const QString text = settings.value(key).toString();
    return text == "true" ? true : text == "false" ? false : fallback;
}

// The range has to be set before the value: a new QDoubleSpinBox ends at 99.99 and would cut a
// roll of 610 mm down to that. With one decimal, a stored 10.26 shows, and is later saved, as
// 10.3. The parent owns the box.
QDoubleSpinBox* lengthBox(double value, TRange range, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(range.lowest, range.highest);
    box->setDecimals(1);
    box->setSuffix(" mm");
    box->setValue(value);
    return box;
}

} // namespace

// The order matters: the dialog uses an entry's position here as the index of its combo box item.
// A new layout goes in at the same place in both. These strings are also what the settings file
// holds.
const QStringList& TemplateLayouts() {
    static const QStringList layouts = {"page", "tiles", "pieces"};
    return layouts;
}

const QStringList& TemplateMarks() {
    static const QStringList marks = {"outside", "inside", "none"};
    return marks;
}

// The empty first entry stands for no paper of its own; because it is in the list, choiceOr keeps
// an empty stored value as it is.
const QStringList& TemplatePapers() {
    static const QStringList papers = {"", "a4", "letter", "a3", "legal", "mat12x12", "mat12x24"};
    return papers;
}

// Names that are not recognised fall back to the one-page layout and to marks outside. Neither
// printAndCut nor rollWidthMm is carried into the job here: askPdfMarks adds the first, and the
// second has to be read from the options.
TTemplateJob TTemplateOptions::job(const std::string& title) const {
    TTemplateJob job;
    job.kind = LayoutKindByName(layout.toStdString()).value_or(TLayoutKind::Page);
    // With no paper named, job.paper stays as TTemplateJob initialises it.
    if (!paper.isEmpty()) {
        job.paper = PaperByName(paper.toStdString());
    }
    job.marginMm = marginMm;
    job.overlapMm = overlapMm;
    job.tabMm = tabMm;
    job.rulers = rulers;
    job.marks = MarksPlacementByName(marks.toStdString()).value_or(TMarksPlacement::Outside);
    job.title = title;
    // Load takes this text untrimmed, so blanks around a name edited in the settings file are
    // dropped here.
    job.correctFor = correctFor.trimmed().toStdString();
    job.output.cutOnly = cutOnly;
    job.output.mirror = mirror;
    return job;
}

// Call this after job(), which sets the margin afresh from the options. With printAndCut off the
// job is left unchanged.
void TTemplateOptions::askPdfMarks(TTemplateJob& job) const {
    if (printAndCut) {
        // The list starts empty and is held by a shared pointer, so copies of the job fill and
        // read the same one.
        job.output.printAndCut = std::make_shared<std::vector<TCutPage>>();
        // The margin is only ever raised, and only in the job; the user's own marginMm stays as it
        // was.
        job.marginMm = std::max(job.marginMm, silhouette::MarginMm);
    }
}

TTemplateOptions TTemplateOptions::Load() {
    const auto settings = UserSettings();
    settings->beginGroup("template");
    // An untouched object supplies the fallbacks, so the defaults are written once, in the
    // struct's member initialisers.
    const TTemplateOptions defaults;
    TTemplateOptions options;
    options.layout = choiceOr(*settings, "layout", TemplateLayouts(), defaults.layout);
    options.paper = choiceOr(*settings, "paper", TemplatePapers(), defaults.paper);
    options.marginMm = lengthOr(*settings, "margin", MarginRange, defaults.marginMm);
    options.overlapMm = lengthOr(*settings, "overlap", OverlapRange, defaults.overlapMm);
    options.tabMm = lengthOr(*settings, "tab", TabRange, defaults.tabMm);
    options.rulers = flagOr(*settings, "rulers", defaults.rulers);
    options.correctFor = settings->value("correctFor").toString();
    options.marks = choiceOr(*settings, "marks", TemplateMarks(), defaults.marks);
    options.cutOnly = flagOr(*settings, "cutOnly", defaults.cutOnly);
    options.mirror = flagOr(*settings, "mirror", defaults.mirror);
    options.printAndCut = flagOr(*settings, "printAndCut", defaults.printAndCut);
    options.rollWidthMm = lengthOr(*settings, "rollWidth", RollRange, defaults.rollWidthMm);
    // A width such as 30 passes RollRange but lies in the gap below the narrowest roll, so it is
    // replaced by the default; 0 and 50 both stay.
    if (options.rollWidthMm > 0 && options.rollWidthMm < LeastRollMm) {
        options.rollWidthMm = defaults.rollWidthMm;
    }
    return options;
}

// Group and keys must be the ones Load reads; a key spelled differently would make its option fall
// back to the default at the next start.
void TTemplateOptions::save() const {
    const auto settings = UserSettings();
    settings->beginGroup("template");
    settings->setValue("layout", layout);
    settings->setValue("paper", paper);
    settings->setValue("margin", marginMm);
    settings->setValue("overlap", overlapMm);
    settings->setValue("tab", tabMm);
    settings->setValue("rulers", rulers);
    settings->setValue("correctFor", correctFor);
    settings->setValue("marks", marks);
    settings->setValue("cutOnly", cutOnly);
    settings->setValue("mirror", mirror);
    settings->setValue("printAndCut", printAndCut);
    settings->setValue("rollWidth", rollWidthMm);
    // The group is closed first, so SyncUserSettings gets the settings back at their top level.
    settings->endGroup();
    SyncUserSettings(*settings);
}

TTemplateOptionsDialog::TTemplateOptionsDialog(const TTemplateOptions& options, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TemplateOptions");
    setWindowTitle(tr("Template options"));
    auto* form = new QFormLayout(this);

    layout_ = new QComboBox(this);
    layout_->setObjectName("layout");
    layout_->addItem(tr("One-page layout"), "page");
    layout_->addItem(tr("Tiles: true size over several pages"), "tiles");
    layout_->addItem(tr("Pieces with a glue tab, one a page"), "pieces");
    // indexOf gives -1 for a name not in the list, and max turns that into the first item. The
    // index fits only while the items above are added in the order of TemplateLayouts.
    layout_->setCurrentIndex(std::max(0, int(TemplateLayouts().indexOf(options.layout))));
    form->addRow(tr("&Layout:"), layout_);

    paper_ = new QComboBox(this);
    paper_->setObjectName("paper");
    // The second argument is the item's data, the name that is stored; the visible text is
    // translated and never saved. The items follow the order of TemplatePapers.
    paper_->addItem(tr("The printer's paper (A4 for a PDF)"), "");
    paper_->addItem("A4", "a4");
    paper_->addItem(tr("Letter"), "letter");
    paper_->addItem("A3", "a3");
    paper_->addItem(tr("Legal"), "legal");
    paper_->addItem(tr("Cutting mat 12 × 12 in"), "mat12x12");
    paper_->addItem(tr("Cutting mat 12 × 24 in"), "mat12x24");
    paper_->setCurrentIndex(std::max(0, int(TemplatePapers().indexOf(options.paper))));
    form->addRow(tr("Pap&er:"), paper_);

    margin_ = lengthBox(options.marginMm, MarginRange, this);
    margin_->setObjectName("margin");
    form->addRow(tr("&Margin:"), margin_);
    overlap_ = lengthBox(options.overlapMm, OverlapRange, this);
    overlap_->setObjectName("overlap");
    form->addRow(tr("&Overlap of tiles:"), overlap_);
    tab_ = lengthBox(options.tabMm, TabRange, this);
    tab_->setObjectName("tab");
    form->addRow(tr("&Glue tab of pieces:"), tab_);
    rulers_ = new QCheckBox(tr("&Rulers"), this);
    rulers_->setObjectName("rulers");
    rulers_->setToolTip(tr("A 100 mm ruler along each side of every page of tiles and pieces"));
    rulers_->setChecked(options.rulers);
    form->addRow(rulers_);
    marks_ = new QComboBox(this);
    marks_->setObjectName("marks");
    marks_->addItem(tr("Off the templates"), "outside");
    marks_->addItem(tr("Anywhere, on the templates too"), "inside");
    marks_->addItem(tr("Left out"), "none");
    marks_->setCurrentIndex(std::max(0, int(TemplateMarks().indexOf(options.marks))));
    marks_->setToolTip(tr("Where rulers, the scale box and labels go on tiles, pieces and club "
                          "sheets; left out, the pages' own labels stay"));
    form->addRow(tr("Mar&ks:"), marks_);
    correctFor_ = new QLineEdit(options.correctFor, this);
    correctFor_->setObjectName("correctFor");
    correctFor_->setPlaceholderText(tr("none"));
    correctFor_->setToolTip(tr("PDF exports are drawn at the correction stored for this "
                               "printer or name (File → Calibrate printer…), for printing them "
                               "there"));
    form->addRow(tr("&Correct PDFs for:"), correctFor_);

    cutOnly_ = new QCheckBox(tr("C&ut lines only"), this);
    cutOnly_->setObjectName("cutOnly");
    cutOnly_->setToolTip(tr("Only the cut lines, for a cutting machine or laser: no guides, "
                            "fold lines, marks, rulers or labels"));
    cutOnly_->setChecked(options.cutOnly);
    form->addRow(cutOnly_);
    mirror_ = new QCheckBox(tr("M&irrored (transfer film)"), this);
    mirror_->setObjectName("mirror");
    mirror_->setToolTip(tr("Every page mirrored left to right, its text still readable"));
    mirror_->setChecked(options.mirror);
    form->addRow(mirror_);
    printAndCut_ = new QCheckBox(tr("&Print and cut (Silhouette)"), this);
    printAndCut_->setObjectName("printAndCut");
    printAndCut_->setToolTip(tr("PDF exports carry the cutter's registration marks, and their "
                                "cut lines are saved beside them as NAME-cut.svg"));
    printAndCut_->setChecked(options.printAndCut);
    form->addRow(printAndCut_);
    roll_ = lengthBox(options.rollWidthMm, RollRange, this);
    roll_->setObjectName("rollWidth");
    // Whole millimetres replace the one decimal lengthBox set, which also rounds the value it
    // already holds.
    roll_->setDecimals(0);
    // Qt shows this text in place of the number at the box's minimum, so it stands for 0 only
    // while RollRange starts at 0.
    roll_->setSpecialValueText(tr("none: on the paper"));
    roll_->setToolTip(tr("A club's SVG and DXF drawings packed along a roll this wide "
                         "(50 mm or more)"));
    form->addRow(tr("Clu&b drawings on a roll:"), roll_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so the pointer to QDialog's member still reaches the override below,
    // which saves before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Builds the options from the widgets alone, starting from defaults. A field added to
// TTemplateOptions must be read here too, or pressing OK would save its default over the user's
// choice.
TTemplateOptions TTemplateOptionsDialog::options() const {
    TTemplateOptions options;
    options.layout = layout_->currentData().toString();
    options.paper = paper_->currentData().toString();
    options.marginMm = margin_->value();
    options.overlapMm = overlap_->value();
    options.tabMm = tab_->value();
    options.rulers = rulers_->isChecked();
    options.marks = marks_->currentData().toString();
    options.correctFor = correctFor_->text().trimmed();
    options.cutOnly = cutOnly_->isChecked();
    options.mirror = mirror_->isChecked();
    options.printAndCut = printAndCut_->isChecked();
    options.rollWidthMm = roll_->value();
    return options;
}

void TTemplateOptionsDialog::accept() {
    // A settings file that cannot be written goes to the error box; the dialog stays open.
    RunHandler([this] {
        const double roll = roll_->value();
        // The spin box allows 1 to 49, so the gap is refused here: 30 throws, 0 and 50 pass. The
        // throw skips both the saving and the closing below.
        if (roll > 0 && roll < LeastRollMm) {
            throw TFailure(tr("A roll is at least %1 mm wide; 0 packs the club on the paper.")
                               .arg(LeastRollMm)
                               .toStdString());
        }
        // Saving comes before closing: if save throws, QDialog::accept is not reached and the
        // entries remain for another try.
        options().save();
        QDialog::accept();
    });
}

} // namespace clubdeco::ui
