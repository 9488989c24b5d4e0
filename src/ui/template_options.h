// The template options of Print template and Export PDF (layout, paper, margin, overlap, tab,
// rulers), with the command line's defaults, kept in the user's settings between runs.
#pragma once

#include "layout/template_layout.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace clubdeco::ui {

struct TTemplateOptions {
    QString layout = "page"; ///< page, tiles or pieces
    QString
        paper; ///< a paper's name (a4, letter, mat12x12, …); empty: the printer's (A4 for a PDF)
    double marginMm = 10;
    double overlapMm = 10;
    double tabMm = 10;
    bool rulers = true; ///< tiles and pieces: the 100 mm rulers on every page
    /// PDF exports drawn at the correction stored for this printer or name ("Copy shop"), as
    /// `export --correct-for` draws them; empty for none.
    QString correctFor;
    /// Where rulers, the scale box and labels go: outside, inside or none, as `--marks`.
    QString marks = "outside";
    bool cutOnly = false; ///< the cut lines alone, as `--cut-only`
    bool mirror = false;  ///< every page mirrored left to right, as `--mirror`
    /// PDF exports carry a Silhouette cutter's registration marks and write their cut lines
    /// beside them, as `--print-and-cut silhouette`. A print has no file to put them beside.
    bool printAndCut = false;
    /// A club's SVG and DXF drawings along a roll this wide, as `--sheet-width`; 0: on the
    /// paper.
    double rollWidthMm = 0;

    bool operator==(const TTemplateOptions&) const = default;

    /// The job these options ask for, titled `title`, as the command line's options make it.
    TTemplateJob job(const std::string& title) const;
    /// Makes `job` a PDF export's: with print and cut on, the cutter's registration marks on
    /// every page and the templates kept clear of them; WriteCutFiles(job.output, file) then
    /// writes its cut files.
    void askPdfMarks(TTemplateJob& job) const;

    /// The options last saved; defaults for any that are missing or not understood.
    static TTemplateOptions Load();
    void save() const;
};

/// Names a layout and a paper take, in the order the dialog offers them.
const QStringList& TemplateLayouts();
const QStringList& TemplatePapers();

/// The dialog that edits the options; Accept saves them.
class TTemplateOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TTemplateOptionsDialog(const TTemplateOptions& options, QWidget* parent = nullptr);
    TTemplateOptions options() const;
    void accept() override;

  private:
    QComboBox* layout_;
    QComboBox* paper_;
    QDoubleSpinBox* margin_;
    QDoubleSpinBox* overlap_;
    QDoubleSpinBox* tab_;
    QCheckBox* rulers_;
    QComboBox* marks_;
    QCheckBox* cutOnly_;
    QCheckBox* mirror_;
    QCheckBox* printAndCut_;
    QDoubleSpinBox* roll_;
    QLineEdit* correctFor_;
};

} // namespace clubdeco::ui
