#include "qt/gui_application.h"

#include <QGuiApplication>
#include <QThreadPool>

namespace clubdeco {

namespace {
// Qt keeps references to argc and argv for the application's life. "-platform" takes
// precedence over QT_QPA_PLATFORM, so a session's xcb setting cannot demand a display here.
int argc = 3;
char name[] = "clubdeco";
char platformOption[] = "-platform";
char platform[] = "offscreen";
char* argv[] = {name, platformOption, platform, nullptr};

// The commands report their own failures; Qt's debug notes and warnings (a missing
// XDG_RUNTIME_DIR, font probing) would only clutter a script's stderr. Critical messages stay.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qt_message_output(type, context, message);
    }
}
} // namespace

TGuiApplication::TGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        qInstallMessageHandler(quietMessages);
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
}

TGuiApplication::~TGuiApplication() {
    // Qt scales and converts large images on its global thread pool, whose idle threads live
    // on for half a minute: they are ended here, with the application, so that no thread of
    // Qt's outlives it into the process's exit (where a leak check stops every thread).
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace clubdeco
