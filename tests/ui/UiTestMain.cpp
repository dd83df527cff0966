#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Widget tests run on the offscreen platform unless told otherwise, with one application for the run. They
// never reach the desktop's session bus, whose file manager would open windows: a test wanting a bus
// starts one of its own.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vetusweep-tests", 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
