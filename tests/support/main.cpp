// The test programs' main: headless Qt with a private runtime directory.
#include <gtest/gtest.h>

#include "platform/win/message_box.h"
#include "tests/support/forget_quit.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
    // Honour a deliberate choice of platform; otherwise stay off any display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string runtimeDir = MakeRuntimeDir();
    if (!runtimeDir.empty())
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A box that no test scripted is a failure, never a wait.
    win::SetBoxResponder([](const win::BoxCall& box) {
        ADD_FAILURE() << "unexpected message box: \"" << box.Text << "\" (" << box.Caption << ")";
        return win::HarmlessAnswer(box.Style);
    });
    testing::UnitTest::GetInstance()->listeners().Append(new support::ForgetQuitAfterEachTest);
    const int result = RUN_ALL_TESTS();
    if (!runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir, ignored);
    }
    return result;
}
