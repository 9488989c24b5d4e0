// Runs the window's Qt tests under the program's own application object, offscreen by default.
#include "ui/application.h"
#include "ui_tests.h"

#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    clubdeco::ui::TApplication application(argc, argv);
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
        TestPatternState test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestFitQuestion test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
