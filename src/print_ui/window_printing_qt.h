// The window's printing on Qt's print system: what the printing module lends the window
// (ui/window_printing.h).
#pragma once

#include "ui/window_printing.h"

namespace clubdeco::ui {

/// The one TWindowPrinting on Qt's print system, for the module to export and for a program or
/// test that links it in to pass to UseWindowPrinting.
TWindowPrinting& QtWindowPrinting();

} // namespace clubdeco::ui
