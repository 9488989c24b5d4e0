#include "cli/gui_application.h"

#include <QGuiApplication>

namespace clubdeco::cli {

namespace {
// Qt keeps references to argc and argv for the application's life. "-platform" takes
// precedence over QT_QPA_PLATFORM, so a session's xcb setting cannot demand a display here.
int argc = 3;
char name[] = "clubdeco";
char platformOption[] = "-platform";
char platform[] = "offscreen";
char* argv[] = {name, platformOption, platform, nullptr};
} // namespace

TGuiApplication::TGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
}

TGuiApplication::~TGuiApplication() = default;

} // namespace clubdeco::cli
