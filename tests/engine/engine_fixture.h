// A result to read into: drive c: in a temporary directory with the
// program's directory and the Windows directory, the application object
// (its settings from "c:\quelbin\quelbin.ini", defaults unless a test writes
// one first) and a main window whose result arrays have just been reset.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/scripted_boxes.h"

#include "platform/win/system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace enginetest {

class EngineFixture : public testing::Test {
protected:
    EngineFixture()
    {
        drive.AddFile('c', "quelbin/quelbin.exe", "");
        drive.AddDirectory('c', "windows/system");
        savedProgram = win::ProgramHostPath();
        win::SetProgramHostPath(drive.Host('c', "quelbin/quelbin.exe"));
    }

    void SetUp() override
    {
        app = std::make_unique<quelbinApp>();
        window = std::make_unique<quelbinWindow>();
        window->ResetSearchData();
    }

    ~EngineFixture() override
    {
        window.reset();
        app.reset();
        win::SetProgramHostPath(savedProgram);
    }

    // Writes `bytes` as c:\<relative> ("dir/name.ext") and gives its DOS path.
    std::string Put(const std::string& relative, const fixtures::Bytes& bytes)
    {
        const std::string host = drive.Host('c', relative);
        drive.AddFile('c', relative, "");
        fixtures::WriteHostFile(host, bytes);
        return DosPath(relative);
    }
    std::string PutText(const std::string& relative, const std::string& content)
    {
        drive.AddFile('c', relative, content);
        return DosPath(relative);
    }
    static std::string DosPath(std::string relative)
    {
        for (char& c : relative)
            if (c == '/')
                c = '\\';
        return "c:\\" + relative;
    }

    std::string Host(const std::string& relative) const { return drive.Host('c', relative); }

    fixtures::TempDrive drive{"c"};
    TestBoxes boxes;
    std::unique_ptr<quelbinApp> app;
    std::unique_ptr<quelbinWindow> window;

private:
    std::string savedProgram;
};

// A file's access and status-change times, to the nanosecond.
struct FileTimes {
    timespec Access{};
    timespec Change{};

    static FileTimes Of(const std::string& hostPath)
    {
        struct stat st {};
        stat(hostPath.c_str(), &st);
        return {st.st_atim, st.st_ctim};
    }
    bool operator==(const FileTimes& o) const
    {
        return Access.tv_sec == o.Access.tv_sec && Access.tv_nsec == o.Access.tv_nsec
            && Change.tv_sec == o.Change.tv_sec && Change.tv_nsec == o.Change.tv_nsec;
    }
};

} // namespace enginetest
