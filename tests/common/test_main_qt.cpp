#include <gtest/gtest.h>

#include <QApplication>

#include "process_data_home.h"

// Tests that create widgets, fonts or pixmaps need one QApplication for the whole run.
int main(int argc, char** argv) {
    ProcessDataHome home;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
