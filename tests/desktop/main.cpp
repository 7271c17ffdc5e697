// Tests against real desktop components. Every test runs in a process of its
// own (CTest), so each may point the program at its own private servers
// before the first use. The program's windows run offscreen here; tests that
// need a real display start the program itself on one.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
