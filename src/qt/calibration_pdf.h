// The calibration page as a PDF, and the calibrate command's work that needs no print system:
// the page written to a file, corrections stored, removed and shown by name.
#pragma once

#include "core/calibration.h"

#include <string>

class QPagedPaintDevice;
class QPainter;

namespace clubdeco {

/// The document name of the calibration page, in a PDF and as a print job.
inline constexpr const char* CalibrationDocumentName = "clubdeco calibration page";

/// Draws the calibration page on a paged device whose (0, 0) is the paper's corner.
void DrawCalibrationPageOn(QPainter& painter, QPagedPaintDevice& device, double pixelsPerMm);

/// Writes the calibration page as a one-page PDF of `paper`; the file appears only when
/// complete. Throws TFailure.
void WriteCalibrationPdf(const std::string& path, TPaper paper);

/// Does what a request that needs no print system asks (CalibrateNeedsPrintSystem false) and
/// returns what to tell the user. Makes its own application object. Throws TFailure.
std::string RunCalibrateWithoutPrinter(const TCalibrateRequest& request);

} // namespace clubdeco
