// Runs the window tests inside the program's own application object.
#include "ui/ErrorDisplay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TQuorbelApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
