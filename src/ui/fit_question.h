// The question box the window's Print shows when the outline does not fit the page.
#pragma once

#include "ui/print_template.h"

class QWidget;

namespace clubdeco {

class TQtFitQuestion : public TFitQuestion {
  public:
    explicit TQtFitQuestion(QWidget* parent) : parent_(parent) {}
    /// A modal box naming the overrun, with a button for each choice; the tiles and pieces
    /// buttons only where they can print. Escape cancels.
    TFitChoice Ask(const std::string& overrun, int tilePages, int pieceCount) override;
    /// A modal question box (object name "SizeQuestion"): Yes goes on, No (the default)
    /// stops.
    bool ConfirmSize(const std::string& warning) override;

  private:
    QWidget* parent_;
};

} // namespace clubdeco
