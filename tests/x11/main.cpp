// The X suite's main: its own X server and window manager, the program on
// Qt's xcb platform, a private runtime directory, GoogleTest. Where no X
// server can be started, every test is skipped and says why.
#include "tests/support/test_program.h"
#include "tests/x11/x_session.h"

#include <QApplication>

#include <cstdlib>

// Qt's xcb platform keeps a D-Bus connection's allocations until the end.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (!GTEST_FLAG_GET(list_tests))
        x11::Session::Start();
    setenv("QT_QPA_PLATFORM", x11::Session::Running() ? "xcb" : "offscreen", 1);
    const support::RuntimeDir runtimeDir;

    int result = 0;
    {
        QApplication app(argc, argv);
        support::GuardTests();
        result = RUN_ALL_TESTS();
    }
    // The server goes only after the program's connection to it.
    x11::Session::Stop();
    return result;
}
