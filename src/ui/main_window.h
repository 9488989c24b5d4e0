// The main window FMain: four entries, five results, Compute and Print, and below them the
// drawing area with the outline.
#pragma once

#include "club/section.h"
#include "core/outline.h"
#include "layout/template_layout.h"
#include "ui/decoration_dialog.h"
#include "ui/fit_question.h"
#include "ui/print_decoration.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clubdeco {
class TQtPrinter;
} // namespace clubdeco

namespace clubdeco::ui {

class TOutlineView;

class TFMain : public QWidget {
    Q_OBJECT

  public:
    explicit TFMain(QWidget* parent = nullptr);

    /// Where the drawing area begins: below every control of the form, which keeps its own
    /// coordinates above it.
    static constexpr int DrawingTop = 137;

    /// Computes the record from the entries, shows the five results and the outline.
    void BComputeClick();
    /// Prints the outline of the last Compute at true size; asks first when it does not fit
    /// the page, and tells the user when the job waits.
    void BPrintClick();

    /// The entries as typed for the last successful Compute; empty before one.
    struct TEntryTexts {
        QString diameter1, diameter2, distance, shift;
    };
    const std::optional<TEntryTexts>& computedEntries() const { return computed_; }
    /// The three entries of the section as they stand now (the shift left empty).
    TEntryTexts entries() const;
    /// Puts a section's two diameters and distance into the entries, as if typed.
    void setEntries(const QString& diameter1, const QString& diameter2, const QString& distance);
    /// The title naming the pattern of the last Compute ("clubdeco 4.385 / 5.97 / 4").
    const std::string& patternTitle() const { return title_; }
    /// The print job's name for that pattern ("club-4.385-5.97-4").
    const std::string& patternName() const { return name_; }
    /// The template of the last Compute where it is not the record's own sector alone (a
    /// cylinder's rectangle, a decorated sector); none for a plain sector.
    const std::optional<TTemplate>& patternShape() const { return shape_; }
    /// The template of the last Compute as it is wrapped round the club (the plain sector
    /// too); none before a Compute.
    std::optional<TTemplate> wrappedShape() const;

    /// The decoration Compute puts on the pattern (Decoration…), from the user's settings.
    const TDecorationOptions& decoration() const { return decoration_; }
    /// The last Compute's template with `options` (the plain template for none); nullopt
    /// before a Compute. Throws TFailure for a decoration the pattern cannot take.
    std::optional<TTemplate> decoratedShape(const TDecorationOptions& options) const;
    /// Puts `options` on the pattern and on every later Compute; what is printed and exported
    /// follows at once. Throws TFailure, changing nothing, when the pattern cannot take it.
    void setDecoration(const TDecorationOptions& options);
    /// Shows `shape`'s decoration on the outline without changing the pattern (the dialog's
    /// live preview); none shows the pattern's own again.
    void previewDecoration(const std::optional<TTemplate>& shape);
    /// The template options' job for the pattern of the last Compute: titled and named after
    /// it, with its shape. What Print, Print template and Export PDF put out.
    TTemplateJob patternJob() const;

    /// The drawing area: zoom and pan of the outline.
    TOutlineView& outlineView() { return *view_; }

    /// The printer object Print uses, made on first use (the system's default printer). In the
    /// printing module (print_ui/form_printing.cpp), as printPattern is.
    TQtPrinter& printer();
    /// Print's work on the print system: the dialog, the fit question, the job and the status
    /// bar's words. BPrintClick reaches it through the printing module.
    void printPattern();
    /// Replaces the print dialog PD: tests confirm or cancel it without a user.
    void setPrintDialog(std::unique_ptr<TPrintDialog> dialog);
    /// Replaces the question asked when the outline does not fit: tests answer it.
    void setFitQuestion(std::unique_ptr<TFitQuestion> question);

    /// Whether the record, the results and the outline belong to the entries as they stand:
    /// true once a Compute succeeds, false from the next edit of any entry or the next Compute
    /// until one succeeds. Print, and whatever else puts the pattern out (exports), follow it.
    bool isPatternCurrent() const { return patternCurrent_; }

  signals:
    void patternCurrentChanged(bool current);
    /// The pattern's template changed (a Compute, a decoration): wrappedShape() tells it.
    void wrappedShapeChanged();
    /// A word on what a handler did, for the status bar ("Printed club-4-9-20 on Office,
    /// 2 pages").
    void statusMessage(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    /// How a label's right end is placed: held at its designed edge, or kept before `limit`
    /// (the left edge of the edit beside it; 0 for none).
    struct LabelEnd {
        bool fixed = false;
        int limit = 0;
    };
    QLabel* addLabel(const char* name, const QString& caption, QRect designed, LabelEnd end);
    void alignLeftEdges(std::initializer_list<QLabel*> column);
    QLineEdit* addEdit(const char* name, const QString& text, QRect bounds, bool readOnly);
    QPushButton* addButton(const char* name, const QString& caption, QRect bounds);
    void showResult(QLineEdit* edit, double value);
    void showResultText(QLineEdit* edit, const QString& text, const QString& tip);
    void computeCylinder(const TEntries& entries);
    void showDecoration(const std::optional<TTemplate>& shape);
    void setPatternCurrent(bool current);
    void showResultState();
    TPrintDialog& printDialog();

    QLineEdit* ER1;
    QLineEdit* ER2;
    QLineEdit* EDist;
    QPushButton* BCompute;
    QLineEdit* EUpDist;
    QLineEdit* EBigR;
    QLineEdit* ESideA;
    QLineEdit* ESideB;
    QLineEdit* EW;
    QPushButton* BPrint;
    QLineEdit* EShift;
    /// On: equal diameters unroll to a cylinder's rectangle; off: they are refused as always.
    QCheckBox* CBCylinder;
    TOutlineView* view_;

    // Shared, so that its deleter is the printing module's: the window holds it without
    // linking the print system.
    std::shared_ptr<TQtPrinter> Printer;
    std::unique_ptr<TPrintDialog> PD;
    std::unique_ptr<TFitQuestion> fitQuestion_;
    /// Names the pattern of the last successful Compute: the print job's title.
    std::string title_;
    std::string name_; ///< the print job's name (PatternName)
    std::optional<TTemplate> shape_;
    /// The last successful Compute as a club's section is computed; none before one.
    std::optional<club::TSectionResult> section_;
    TDecorationOptions decoration_;
    std::optional<TEntryTexts> computed_;
    bool patternCurrent_ = false;
    /// Each result's tooltip for the value it shows, from the last successful Compute.
    QHash<QLineEdit*, QString> resultTips_;
};

} // namespace clubdeco::ui
