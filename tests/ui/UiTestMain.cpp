// Runs the window tests inside the program's own application object. An error that reaches its
// last-resort display fails the test that was running.
#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A configuration folder of the tests' own, in which the program must write nothing.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    TQuorbelApplication app(argc, argv);
    KeepNoSettings();
    app.SetErrorDisplay(
        [](const QString& text) { ADD_FAILURE() << "error display: " << text.toStdString(); });
    return RUN_ALL_TESTS();
}
