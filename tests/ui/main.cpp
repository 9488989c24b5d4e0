// Runs the window's Qt tests under the program's own application object, offscreen by default.
#include "print_ui/window_printing_qt.h"
#include "ui/application.h"
#include "ui_tests.h"

#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window's settings go to a folder of the test's own, never the user's; it is read once,
    // before the first settings object.
    const QTemporaryDir config;
    if (!config.isValid()) {
        qFatal("no temporary folder for the settings");
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    clubdeco::ui::TApplication application(argc, argv);
    // The printing linked in, where the program loads its module.
    clubdeco::ui::UseWindowPrinting(&clubdeco::ui::QtWindowPrinting());
    int status = 0;
    {
        TestFailureReport test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestMainWindow test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestFitQuestion test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestMainShell test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestClubWindow test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestClubEditor test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestPatternState test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestTranslations test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestWindowView test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestProfileDialog test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestDecoration test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
