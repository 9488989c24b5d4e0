// The calibration page on Qt's print system, and the calibrate command's work on a printer
// (printing, storing, removing and showing a printer's correction); the page as a PDF and the
// named corrections are in qt/calibration_pdf.h.
#pragma once

#include "core/calibration.h"

#include <QString>
#include <string>

class QPrinter;

namespace clubdeco {

/// Draws the calibration page on `printer` as one job on its whole paper, never corrected: the
/// page shows how the printer itself prints. On a queue, checked as every print is (refusing,
/// stopped, the job stopped or lost: TFailure); returns the queue's notice of a job that waits
/// (a paused queue), else an empty text.
std::string DrawCalibrationOn(QPrinter& printer);

/// The printer a calibrate command means: `name`, or the system's default when empty. Throws
/// TFailure for a printer the system does not know, or no default.
QString CalibratedPrinterName(const std::string& name);

/// Does what the request asks, on the print system or not (RunCalibrateWithoutPrinter), and
/// returns what to tell the user (empty for nothing). Needs no application object: it makes
/// its own. Throws TFailure.
std::string RunCalibrateRequest(const TCalibrateRequest& request);

} // namespace clubdeco
