// The program's window: start-up and the message loop.
#pragma once

namespace clubdeco::ui {

/// Initialises the application, shows the main window maximised and runs until it is closed.
int RunWindow(int argc, char** argv);

} // namespace clubdeco::ui
