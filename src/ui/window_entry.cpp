// Start-up: the application, the main window shown maximised, the loop until it is closed.
#include "ui/window_entry.h"

#include "ui/application.h"
#include "ui/first_paint.h"
#include "ui/main_shell.h"

namespace clubdeco::ui {

int RunWindow(int argc, char** argv) {
    TApplication application(argc, argv);
    TMainShell window;
    // Start-up measurement: with CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 the loop ends after one paint.
    ExitAfterFirstPaintIfAsked(window.form());
    window.showMaximized();
    return application.exec();
}

} // namespace clubdeco::ui
