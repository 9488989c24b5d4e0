// The smallest Qt Widgets program: one empty window, the yardstick for the window's start-up.
// With --with-text it also shows a label, an edit and a button, to tell the cost of drawing
// text (fonts) from the rest. It quits after its first paint the same way the program does.
#include "ui/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    if (argc > 1 && std::strcmp(argv[1], "--with-text") == 0) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Diameter 1:")));
        layout->addWidget(new QLineEdit(QStringLiteral("4,385")));
        layout->addWidget(new QPushButton(QStringLiteral("Compute")));
    }
    clubdeco::ui::ExitAfterFirstPaintIfAsked(window);
    window.show();
    return QApplication::exec();
}
