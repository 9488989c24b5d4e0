/*
 * Turns the size and fit warnings into modal message boxes and their answers into a bool or a
 * TFitChoice. The warning text comes from the layout code and passes through WindowText before it
 * is shown. Both boxes preselect an answer that does not force the oversized print, and a box left
 * without a choice counts as a refusal. Nothing is kept between calls except the parent widget.
 */
#include "ui/fit_question.h"

#include "layout/page_fit.h"
#include "ui/translations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace clubdeco {

std::optional<std::string> JobSizeWarning(const TDecoration& d, const TTemplateJob& job) {
    return job.shape ? TemplateSizeWarning(job.shape->widthMm, job.shape->heightMm)
                     : TemplateSizeWarning(d);
}

bool TQtFitQuestion::ConfirmSize(const std::string& warning) {
    QString text = ui::WindowText(QString::fromStdString(warning));
    // Indexing the first character needs a non-empty string.
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    QMessageBox box(QMessageBox::Question,
                    QCoreApplication::translate("clubdeco::TQtFitQuestion", "Template size"), text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setObjectName("SizeQuestion");
    box.setInformativeText(
        QCoreApplication::translate("clubdeco::TQtFitQuestion", "Go on with it anyway?"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

TFitChoice TQtFitQuestion::Ask(const std::string& overrun, int tilePages, int pieceCount) {
    QMessageBox box(
        QMessageBox::Question, QCoreApplication::translate("clubdeco::TQtFitQuestion", "Print"),
        ui::WindowText(QString::fromStdString(overrun)), QMessageBox::NoButton, parent_);
    box.setObjectName("FitQuestion");
    box.setInformativeText(
        QCoreApplication::translate("clubdeco::TQtFitQuestion", "How do you want to print it?"));
    // These stay null when their button is not offered, which the default button and the checks
    // after exec() rely on.
    QPushButton* tiles = nullptr;
    QPushButton* pieces = nullptr;
    if (tilePages > 0) {
        tiles = box.addButton(
            QCoreApplication::translate("clubdeco::TQtFitQuestion", "Print over %1 pages")
                .arg(tilePages),
            QMessageBox::AcceptRole);
        tiles->setObjectName("Tiles");
    }
    if (pieceCount > 0) {
        pieces = box.addButton(
            QCoreApplication::translate("clubdeco::TQtFitQuestion", "Print in %1 pieces")
                .arg(pieceCount),
            QMessageBox::AcceptRole);
        pieces->setObjectName("Pieces");
    }
    QPushButton* anyway = box.addButton(
        QCoreApplication::translate("clubdeco::TQtFitQuestion", "Print this page anyway"),
        QMessageBox::DestructiveRole);
    anyway->setObjectName("PageAnyway");
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName("Cancel");
    // The first way offered that prints the whole outline, else Cancel: with 0 tile pages and 3
    // pieces, Enter prints the pieces.
    box.setDefaultButton(tiles ? tiles : pieces ? pieces : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    const auto* clicked = box.clickedButton();
    // The null check matters: with no button clicked and no tiles offered, both pointers are null
    // and would compare equal.
    if (clicked != nullptr && clicked == tiles) {
        return TFitChoice::Tiles;
    }
    if (clicked != nullptr && clicked == pieces) {
        return TFitChoice::Pieces;
    }
    if (clicked == anyway) {
        return TFitChoice::PageAnyway;
    }
    return TFitChoice::Cancel;
}

} // namespace clubdeco
