// The start-up probe: with CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 the event loop ends right after
// the window's first paint, and without it nothing is watched.
#include "ui/first_paint.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class TCountingWidget : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstPaint, QuitsTheLoopAfterTheFirstPaintWhenAsked) {
    ::setenv("CLUBDECO_EXIT_AFTER_FIRST_PAINT", "1", 1);
    QApplication& app = *qApp;
    TCountingWidget window;
    window.resize(200, 100);
    clubdeco::ui::ExitAfterFirstPaintIfAsked(window);
    bool gaveUp = false;
    // Only a safety net: the loop should end long before.
    QTimer::singleShot(30000, &app, [&] {
        gaveUp = true;
        QApplication::quit();
    });
    window.show();
    QApplication::exec();
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(window.paints, 1);
    ::unsetenv("CLUBDECO_EXIT_AFTER_FIRST_PAINT");
}

TEST(FirstPaint, WatchesNothingOtherwise) {
    for (const char* value : {"", "0", "yes"}) {
        ::setenv("CLUBDECO_EXIT_AFTER_FIRST_PAINT", value, 1);
        QWidget window;
        clubdeco::ui::ExitAfterFirstPaintIfAsked(window);
        EXPECT_TRUE(window.findChildren<QObject*>().isEmpty()) << "value '" << value << "'";
    }
    ::unsetenv("CLUBDECO_EXIT_AFTER_FIRST_PAINT");
}

} // namespace
