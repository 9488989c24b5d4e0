// Proving and correcting a printer's scale: the calibration page (two 150 mm rulers and the
// scale box) and the correction its measured rulers give.
#pragma once

#include "core/outline_export.h"
#include "core/page_surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace clubdeco {

/// The length of each ruler on the calibration page.
inline constexpr double CalibrationRulerMm = 150;
/// The smallest and largest correction accepted: a printer off by more has not printed the
/// page at actual size (a "fit to page" print shrinks it by 3 % or more).
inline constexpr double LeastCorrection = 0.95;
inline constexpr double GreatestCorrection = 1.05;

/// Factors by which a printer's pages are drawn so that they come out at true size: page
/// millimetres are multiplied by them, about the page's top-left corner.
struct TScaleCorrection {
    double x = 1;
    double y = 1;
    bool operator==(const TScaleCorrection&) const = default;
    bool isIdentity() const { return x == 1 && y == 1; }
};

/// The correction for rulers measured at `xMm` across and `yMm` down: 150 / measured per axis.
/// Throws TFailure when a length is not a positive number of millimetres or a factor falls
/// outside 0.95-1.05, saying that the page was probably printed with "fit to page".
TScaleCorrection CorrectionFromMeasured(double xMm, double yMm);

/// Reads the two measured rulers into the correction they give: "X_MM,Y_MM" with points, or
/// with the entries' decimal separator `separator`, the two parted by ";" (or, for a comma,
/// by the middle one of three commas): "150,9;149,1". Throws TFailure for anything else.
TScaleCorrection CorrectionFromMeasuredText(const std::string& text, std::string_view separator);

/// Reads one measured ruler as the window reads its entries: digits with the user's decimal
/// `separator` or a point ("150,9" or "150.9" where the separator is a comma), spaces around.
/// Throws TFailure for any other text, never reading part of it.
double ReadMeasuredLength(std::string_view text, std::string_view separator);

/// The factors as the user reads them: "x 0.99404 × y 1.00604".
std::string DescribeCorrection(const TScaleCorrection& correction);

/// Where the calibration page draws, from the paper's top-left corner in millimetres.
struct TCalibrationLayout {
    TPointMm horizontalRuler{30, 50}; ///< the left end (0 mm) of the ruler across the page
    TPointMm verticalRuler{25, 75};   ///< the top end (0 mm) of the ruler down the page
    TPointMm scaleBox{60, 130};       ///< the outer box's top-left corner
    TPointMm instruction{20, 30};     ///< the start of the instruction's baseline
};

/// The line on the page that tells the user what to measure.
extern const char* const CalibrationInstruction;

/// What `clubdeco calibrate` asks of the print system.
struct TCalibrateRequest {
    enum class TAction {
        Print,    ///< print the calibration page on `printer`
        WritePdf, ///< write it to `output`
        Store,    ///< store `measured` for `printer`
        Reset,    ///< remove the correction of `printer`
        Show,     ///< tell the correction of `printer`
    };
    TAction action = TAction::Print;
    std::string printer; ///< the printer (CUPS queue); empty for the system's default
    /// `printer` names a correction of its own, not a CUPS queue: for PDFs printed elsewhere
    /// (`export --correct-for NAME`); nothing is printed and no queue is looked up.
    bool named = false;
    std::string output;          ///< the PDF file, for WritePdf
    std::optional<TPaper> paper; ///< the paper; none for the printer's (A4 for a PDF)
    TScaleCorrection measured;   ///< for Store
};

/// Whether the request needs the print system: printing the page, a correction stored for a
/// printer (which must exist), or the default printer's correction shown or removed. The
/// others (the page as a PDF, named corrections) are the settings file's alone.
bool CalibrateNeedsPrintSystem(const TCalibrateRequest& request);

/// Draws the calibration page on one page of the given paper: the rulers with millimetre ticks
/// and numbers every 10 mm, the scale box (inside 100 × 50 mm, outside 4 × 2 in) and the
/// instruction. Every stroke lies 20 mm or more inside the paper's edges of A4 and Letter.
void DrawCalibrationPage(TPageSurface& surface, double paperWidthMm, double paperHeightMm,
                         const TCalibrationLayout& layout = {});

} // namespace clubdeco
