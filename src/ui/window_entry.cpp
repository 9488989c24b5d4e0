// Start-up: the application, the main window shown maximised, the loop until it is closed.
#include "ui/window_entry.h"

#include "ui/application.h"
#include "ui/first_paint.h"
#include "ui/main_shell.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace clubdeco::ui {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool NoDisplayToOpen() {
#if defined(__unix__) && !defined(__APPLE__)
    // The platform Qt will load: the first of QT_QPA_PLATFORM's list, without its options
    // ("xcb:option=…"); unset, it is X11 or Wayland, whichever the session offers.
    std::string platform = environment("QT_QPA_PLATFORM");
    platform = platform.substr(0, platform.find_first_of(";:"));
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty();
    if (platform.empty()) {
        return !x11 && !wayland;
    }
    if (platform == "xcb") {
        return !x11;
    }
    if (platform.starts_with("wayland")) {
        return !wayland;
    }
#endif
    // Other platforms (offscreen, vnc, eglfs, Windows, macOS) bring their own display.
    return false;
}

int RunWindow(int argc, char** argv) {
    // Qt would abort with its plugin message (exit status 134) where no display answers.
    if (NoDisplayToOpen()) {
        std::cerr << "no display to open the window on: set DISPLAY, or use a command such as "
                     "'clubdeco compute'\n";
        return 1;
    }
    TApplication application(argc, argv);
    TMainShell window;
    // Start-up measurement: with CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 the loop ends after one paint.
    ExitAfterFirstPaintIfAsked(window.form());
    window.showMaximized();
    return application.exec();
}

} // namespace clubdeco::ui
