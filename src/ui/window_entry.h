// The program's window: start-up and the message loop.
#pragma once

namespace clubdeco::ui {

/// Whether the window has no display to open on: on X11 and Wayland systems, neither DISPLAY
/// nor WAYLAND_DISPLAY names one for the platform QT_QPA_PLATFORM picks (or the session's).
bool NoDisplayToOpen();

/// Without a display, says so on standard error and returns 1. Otherwise initialises the
/// application, shows the main window maximised and runs until it is closed.
int RunWindow(int argc, char** argv);

} // namespace clubdeco::ui
