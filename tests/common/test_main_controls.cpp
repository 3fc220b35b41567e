#include <gtest/gtest.h>

#include "application.h"

#include "process_data_home.h"

// The program's own QApplication: an exception that escapes an event reaches the application's
// handler here as it does in the program.
int main(int argc, char** argv) {
    ProcessDataHome home;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
