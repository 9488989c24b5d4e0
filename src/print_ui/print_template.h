// The window's Print when the outline may not fit the page: the dialog, then the design's
// page as before when it fits; otherwise a question offers tiles, pieces, the page anyway, or
// cancelling.
#pragma once

#include "layout/template_layout.h"
#include "printing/qt_printer.h"
#include "ui/print_decoration.h"

#include <optional>
#include <string>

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

/// Asks to confirm a template larger than any club first (ConfirmSize). Runs the print
/// dialog, offering the job's paper; on confirm prints the window's record in the job's
/// layout, as Print template does. The one-page layout prints as always (PrintOutline) when
/// the outline fits; when it does not, the question's answer says what to print instead. The
/// job's name is the one the dialog proposes for "Print to File". Returns the pages printed,
/// 0 when cancelled. Failures throw TFailure.
int PrintTemplateFromWindow(TPrintDialog& PD, TQtPrinter& printer, TFitQuestion& question,
                            const TTemplateJob& job);

} // namespace clubdeco
