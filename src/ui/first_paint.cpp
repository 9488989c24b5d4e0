#include "ui/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace clubdeco::ui {

namespace {

class TFirstPaintWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the loop ends once this paint and the flush to the screen are done. An
            // exit, not a quit: a quit closes the windows first, and what a window does when
            // closed (saving its place) is no part of its start.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void ExitAfterFirstPaintIfAsked(QWidget& window) {
    if (qEnvironmentVariable("CLUBDECO_EXIT_AFTER_FIRST_PAINT") != QLatin1String("1")) {
        return;
    }
    window.installEventFilter(new TFirstPaintWatcher(&window));
}

} // namespace clubdeco::ui
