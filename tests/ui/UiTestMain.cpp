// Runs the window tests inside the program's own application object. An error that reaches its
// last-resort display fails the test that was running.
#include "ui/ErrorDisplay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TQuorbelApplication app(argc, argv);
    app.SetErrorDisplay(
        [](const QString& text) { ADD_FAILURE() << "error display: " << text.toStdString(); });
    return RUN_ALL_TESTS();
}
