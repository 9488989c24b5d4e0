// The main window FMain: four entries, five results, Compute and Print, and the outline drawn
// behind the controls.
#pragma once

#include "core/outline.h"
#include "qt/qt_printer.h"
#include "ui/print_decoration.h"
#include "ui/print_template.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace clubdeco::ui {

class TFMain : public QWidget {
    Q_OBJECT

  public:
    explicit TFMain(QWidget* parent = nullptr);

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
    /// The title naming the pattern of the last Compute ("clubdeco 4.385 / 5.97 / 4").
    const std::string& patternTitle() const { return title_; }
    /// The print job's name for that pattern ("club-4.385-5.97-4").
    const std::string& patternName() const { return name_; }

    /// The printer object Print uses, made on first use (the system's default printer).
    TQtPrinter& printer();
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

  protected:
    void paintEvent(QPaintEvent* event) override;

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
    void setPatternCurrent(bool current);
    void showResultState();
    TPrintDialog& printDialog();
    void holdOutline();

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

    std::unique_ptr<TQtPrinter> Printer;
    std::unique_ptr<TPrintDialog> PD;
    std::unique_ptr<TFitQuestion> fitQuestion_;
    /// Names the pattern of the last successful Compute: the print job's title.
    std::string title_;
    std::string name_; ///< the print job's name (PatternName)

    /// The outline of the last Compute that got through, in window pixels; painted on every
    /// repaint. None after a Compute that computed the numbers but could not draw them.
    std::optional<TOutline> outline_;
    std::optional<TEntryTexts> computed_;
    bool patternCurrent_ = false;
    /// Each result's tooltip for the value it shows, from the last successful Compute.
    QHash<QLineEdit*, QString> resultTips_;
};

} // namespace clubdeco::ui
