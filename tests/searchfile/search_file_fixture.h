// A drive to save search files on and read them from, today fixed, scripted
// message boxes, and a result to save next to a fresh one to read into.
#pragma once

#include "searchfile/search_file.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/scripted_boxes.h"

#include "platform/text/date.h"
#include "platform/win/system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace searchfile_test {

inline constexpr const char* kVersion = "2.00";

class SearchFileTest : public search_test::SearchTest {
protected:
    SearchFileTest()
    {
        win::FixToday({1996, 1, 5});
        TDate::SetPrintOption(TDate::Normal);
    }
    ~SearchFileTest() override { win::UnfixToday(); }

    // The host file of a DOS path on drive c: ("c:\x.dlp").
    std::string Host(const std::string& dosPath) const
    {
        std::string relative = dosPath.substr(3);
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        return home.Drive.Host('c', relative);
    }
    std::string ReadFile(const std::string& dosPath) const
    {
        return fixtures::TempDrive::ReadHostFile(Host(dosPath));
    }
    void WriteFile(const std::string& dosPath, const std::string& bytes) const
    {
        std::ofstream(Host(dosPath), std::ios::binary | std::ios::trunc) << bytes;
    }

    searchfile::SaveOutcome Save(const std::string& path, const std::string& startDir = "c:\\apps,c:\\lib")
    {
        return searchfile::SaveSearchFile(path, kVersion, startDir, result, window);
    }

    // A fresh engine that reads a search file as Open does: the reset first.
    struct Reader {
        enginetest::TestEngine Engine;
        searchfile::SavedHeader Header;
        bool Ok = false;
        bool Packed = false;

        void Open(const std::string& path)
        {
            Engine.Engine().ResetSearchData();
            searchfile::SearchFileReader reader(path);
            ASSERT_TRUE(reader.IsOpen()) << path;
            Ok = reader.Read(kVersion, Header, Engine.Result, Engine.Window, Engine.Window);
            Packed = reader.IsPacked();
        }
        SearchResult& Result() { return Engine.Result; }
    };

    // A small result with every kind of record, processed as a search
    // leaves it: two files with references (one with an extension), a file
    // without, and a configuration entry.
    void MakeSmallResult()
    {
        Reset();
        AddFile("c:\\apps\\app.exe", {"KERNEL", "MYLIB.DRV"}, ffW16);
        AddFile("c:\\lib\\mylib.drv", {}, ffW16 | ffArchived);
        AddFile("c:\\lib\\tool.exe", {"KERNEL32"}, ffW32);
        AddEntry("mylib", "mylib.drv", " system.ini", "boot");
        Engine().ProcessSearchData();
    }

    TestBoxes boxes;
};

// The bytes of a record as it lies in memory.
template <class Record>
std::string RecordBytes(const Record& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

} // namespace searchfile_test
