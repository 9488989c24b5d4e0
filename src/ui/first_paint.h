// Start-up measurement: with CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 in the environment the program
// quits as soon as its window has painted its first frame, so a script can time start-up.
#pragma once

class QWidget;

namespace clubdeco::ui {

/// When CLUBDECO_EXIT_AFTER_FIRST_PAINT is "1", quits the application once `window` has
/// painted for the first time; otherwise does nothing. Call it before showing the window.
void ExitAfterFirstPaintIfAsked(QWidget& window);

} // namespace clubdeco::ui
