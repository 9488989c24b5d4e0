// The yardstick for the window's start-up: a plain Qt Widgets program showing a window with
// the same kinds of widgets as clubdeco's, in about the same numbers and nothing more: a menu
// bar of three menus, a form of labels, line edits (four to type in, five read-only), two
// buttons and a check box inside a scroll area, a drawing area below them that paints nothing
// until there is something to draw, and a status bar. It links the libraries the window
// starts with (Qt Widgets, and Qt Svg, which reads artwork), and quits after its first paint
// the way the program does.
#include "ui/first_paint.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QWidget>

int main(int argc, char** argv) {
    // Qt Svg loaded as the window loads it, though nothing is read with it at the start (the
    // linker keeps a library only for a symbol that is used).
    volatile bool never = false;
    if (never) {
        QSvgRenderer unused;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.setWindowTitle(QStringLiteral("Juggling clubs decoration"));

    const char* fileItems[] = {"Open club…",         "Add to club…",      "New profile section…",
                               "Export SVG…",        "Export DXF…",       "Export PDF…",
                               "Print template…",    "Template options…", "Decoration…",
                               "Calibrate printer…", "Preferences…",      "Quit"};
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (const char* item : fileItems) {
        file->addAction(QString::fromUtf8(item));
    }
    file->addMenu(QStringLiteral("Recent clubs"));
    QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
    for (const char* item : {"Zoom in", "Zoom out", "Zoom to fit", "Actual size", "3D preview"}) {
        view->addAction(QString::fromUtf8(item));
    }
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    for (const char* item : {"How to measure a club", "Keyboard shortcuts", "About"}) {
        help->addAction(QString::fromUtf8(item));
    }

    auto* form = new QWidget;
    form->setMinimumSize(441, 300);
    auto label = [&](const char* caption, int x, int y) {
        (new QLabel(QString::fromUtf8(caption), form))->move(x, y);
    };
    auto edit = [&](const char* text, int x, int y, bool readOnly) {
        auto* e = new QLineEdit(QString::fromUtf8(text), form);
        e->setGeometry(x, y, 73, 21);
        e->setReadOnly(readOnly);
    };
    label("Diameter 1:", 8, 12);
    label("Diameter 2:", 8, 44);
    label("Distance:", 8, 76);
    label("Upper dist.:", 144, 12);
    label("Big radius:", 144, 44);
    label("Side A:", 144, 76);
    label("Side B:", 144, 108);
    label("Draw Vertical.:", 280, 12);
    label("Vertical shift for print:", 280, 44);
    edit("4,385", 64, 8, false);
    edit("5,97", 64, 40, false);
    edit("4", 64, 72, false);
    for (int y : {8, 40, 72, 104}) {
        edit("4", 200, y, true);
    }
    edit("4", 360, 8, true);
    edit("0", 360, 64, false);
    (new QPushButton(QStringLiteral("&Compute"), form))->setGeometry(8, 104, 57, 25);
    auto* print = new QPushButton(QStringLiteral("&Print"), form);
    print->setGeometry(80, 104, 57, 25);
    print->setEnabled(false);
    (new QCheckBox(QStringLiteral("Cylinder"), form))->setGeometry(288, 108, 145, 17);
    // The drawing area: a scroll area whose viewport paints only what has been drawn.
    auto* drawing = new QAbstractScrollArea(form);
    drawing->setGeometry(0, 136, 800, 400);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    window.setCentralWidget(scroll);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Zoom 100 %")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));

    clubdeco::ui::ExitAfterFirstPaintIfAsked(window);
    window.show();
    return QApplication::exec();
}
