// The question the window's Print asks when the outline does not fit the page, and the box that
// asks it.
#pragma once

#include "core/decoration.h"
#include "layout/template_layout.h"

#include <optional>
#include <string>

class QWidget;

namespace clubdeco {

enum class TFitChoice { Tiles, Pieces, PageAnyway, Cancel };

/// Asks how to print an outline that does not fit the page. A small interface, so tests
/// answer it without a user.
class TFitQuestion {
  public:
    virtual ~TFitQuestion() = default;
    /// `overrun` says where and by how much the outline runs off; `tilePages` and
    /// `pieceCount` are what tiles and pieces would print, 0 where they cannot.
    virtual TFitChoice Ask(const std::string& overrun, int tilePages, int pieceCount) = 0;
    /// Whether to go on with a template larger than any club; `warning` says how large and
    /// asks whether the entries were typed in mm. Going on is the default.
    virtual bool ConfirmSize(const std::string& warning) {
        (void)warning;
        return true;
    }
};

/// The warning for a template larger than any club: the job's shape when it has one (a
/// cylinder's rectangle), else the record's sector; none for one of a club's size.
std::optional<std::string> JobSizeWarning(const TDecoration& d, const TTemplateJob& job);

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
