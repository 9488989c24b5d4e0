// The smallest Qt Widgets program: one empty window. The yardstick for the window's start-up;
// it quits after its first paint the same way the program does.
#include "ui/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    clubdeco::ui::ExitAfterFirstPaintIfAsked(window);
    window.show();
    return QApplication::exec();
}
