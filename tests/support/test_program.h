// What every test program's main sets up: a private runtime directory, a
// failure for any message box no test scripted, and a quit forgotten after
// each test.
#pragma once

#include "platform/win/message_box.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace support {

// A private runtime directory (XDG_RUNTIME_DIR), so that the program's
// single-instance lock and Qt's runtime files are the test program's own.
class RuntimeDir {
public:
    RuntimeDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelbin-rt-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        chmod(pattern.c_str(), 0700);
        Path = pattern;
        setenv("XDG_RUNTIME_DIR", Path.c_str(), 1);
    }
    ~RuntimeDir()
    {
        if (Path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

private:
    std::string Path;
};

// A quit that a test's program asked for (its main window went) would end
// every later event loop of the test program at once, the next test's
// dialogs and boxes among them: after each test it is forgotten, by a loop
// of the application's own that ends at once.
class ForgetQuitAfterEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (!QCoreApplication::instance())
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

// With the application made: a box that no test scripted is a failure,
// never a wait; and each test's quit is forgotten after it.
inline void GuardTests()
{
    win::SetBoxResponder([](const win::BoxCall& box) {
        ADD_FAILURE() << "unexpected message box: \"" << box.Text << "\" (" << box.Caption << ")";
        return win::HarmlessAnswer(box.Style);
    });
    testing::UnitTest::GetInstance()->listeners().Append(new ForgetQuitAfterEachTest);
}

} // namespace support
