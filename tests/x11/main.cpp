// The X suite's main: its own X server and window manager, the program on
// Qt's xcb platform, a private runtime directory, GoogleTest. Where no X
// server can be started, every test is skipped and says why.
#include <gtest/gtest.h>

#include "platform/win/message_box.h"
#include "tests/support/forget_quit.h"
#include "tests/x11/x_session.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Qt's xcb platform keeps a D-Bus connection's allocations until the end.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

std::string MakeRuntimeDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quelbin-rt-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    chmod(pattern.c_str(), 0700);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (!GTEST_FLAG_GET(list_tests))
        x11::Session::Start();
    setenv("QT_QPA_PLATFORM", x11::Session::Running() ? "xcb" : "offscreen", 1);
    const std::string runtimeDir = MakeRuntimeDir();
    if (!runtimeDir.empty())
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);

    int result = 0;
    {
        QApplication app(argc, argv);
        // A box that no test scripted is a failure, never a wait.
        win::SetBoxResponder([](const win::BoxCall& box) {
            ADD_FAILURE() << "unexpected message box: \"" << box.Text << "\" (" << box.Caption << ")";
            return win::HarmlessAnswer(box.Style);
        });
        testing::UnitTest::GetInstance()->listeners().Append(new support::ForgetQuitAfterEachTest);
        result = RUN_ALL_TESTS();
    }
    // The server goes only after the program's connection to it.
    x11::Session::Stop();
    if (!runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir, ignored);
    }
    return result;
}
