// A result to read into: drive c: in a temporary directory with the
// program's directory and the Windows directory, the program's default
// settings and an engine whose result has just been reset.
#pragma once

#include "tests/fixtures/exe_builder.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/engine_window.h"
#include "tests/support/scripted_boxes.h"

#include "platform/win/system.h"

#include <gtest/gtest.h>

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

    void SetUp() override { Engine().ResetSearchData(); }

    ~EngineFixture() override { win::SetProgramHostPath(savedProgram); }

    SearchEngine Engine() { return engine.Engine(); }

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
    TestEngine engine;
    SearchResult& result = engine.Result;
    TestSettings& settings = engine.Settings;
    TestWindow& window = engine.Window;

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
