// Start-up: the application, the main window shown maximised, the loop until it is closed.
#include "ui/window_entry.h"

#include "ui/application.h"
#include "ui/first_paint.h"
#include "ui/main_shell.h"
#include "ui/translations.h"

#include <algorithm>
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
    // QT_QPA_PLATFORM lists the platforms Qt tries in turn ("wayland;xcb"), each maybe with
    // options ("xcb:option=…"); unset, it is X11 or Wayland, whichever the session offers.
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty();
    const std::string list = environment("QT_QPA_PLATFORM");
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        const std::string platform = entry.substr(0, entry.find(':'));
        const bool opens = platform.empty()                  ? x11 || wayland
                           : platform == "xcb"               ? x11
                           : platform.starts_with("wayland") ? wayland
                                                             : true; // offscreen, vnc, …
        if (opens) {
            return false;
        }
        start = end + 1;
    }
    return true;
#else
    // Windows and macOS have their display.
    return false;
#endif
}

int RunWindow(int argc, char** argv) {
    // Qt would abort with its plugin message (exit status 134) where no display answers.
    if (NoDisplayToOpen()) {
        std::cerr << "no display to open the window on: set DISPLAY, or use a command such as "
                     "'clubdeco compute'\n";
        return 1;
    }
    TApplication application(argc, argv);
    // Before the first window: its texts are translated as they are made.
    InstallChosenTranslations(application);
    TMainShell window;
    // Start-up measurement: with CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 the loop ends after one paint.
    ExitAfterFirstPaintIfAsked(window.form());
    if (window.restoreRemembered()) {
        window.show();
    } else {
        window.showMaximized();
    }
    return application.exec();
}

} // namespace clubdeco::ui
