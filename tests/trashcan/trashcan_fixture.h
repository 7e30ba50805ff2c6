// A program's drive for the trashcan's tests: drives c: and d:, the
// trashcan below c:\quelbin, today fixed, the string table loaded and the
// boxes scripted by each test.
#pragma once

#include "engine/search_result.h"
#include "platform/text/date.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "resources/string_table.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/result_records.h"
#include "tests/support/scripted_boxes.h"
#include "trashcan/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trashcantest {

class TrashcanTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::RegisterStringTable(kStringTable, kStringTableSize);
        win::FixToday({2027, 1, 5});
        drive.AddDirectory('c', "quelbin");
        result.Renew();
    }
    void TearDown() override
    {
        win::UnfixToday();
        TDate::SetPrintOption(TDate::Normal);
    }

    // A file on the drive and its record in the result; the record's index
    // until the next record comes (the array is sorted).
    uint16_t AddFile(const std::string& dosPath, const std::string& hostRelative, const std::string& content = "x")
    {
        drive.AddFile('c', hostRelative, content);
        EXPECT_TRUE(support::AddFileRecord(result, dosPath));
        return IndexOf(dosPath);
    }
    uint16_t IndexOf(const std::string& dosPath) const
    {
        for (uint32_t i = 0; i < result.FileInformation()->Count(); ++i)
            if (result.FileAt(i)->PathText() == dosPath)
                return static_cast<uint16_t>(i);
        return SearchResult::None;
    }

    std::string Trash(const std::string& name = "") const
    {
        return drive.Host('c', "quelbin/trashcan" + (name.empty() ? "" : "/" + name));
    }
    std::string Log() const
    {
        return std::filesystem::exists(Trash("trashcan.log")) ? fixtures::TempDrive::ReadHostFile(Trash("trashcan.log"))
                                                              : std::string();
    }
    void WriteLog(const std::string& bytes)
    {
        std::filesystem::create_directories(Trash());
        drive.AddFile('c', "quelbin/trashcan/trashcan.log", bytes);
    }

    // Archives with a Yes to the question.
    bool ArchiveWithYes(uint16_t index)
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "Do you really want to archive:\n\n");
        return ArchiveFile(result, index, settings);
    }

    fixtures::TempDrive drive{"cd"};
    SearchResult result;
    ArchiveSettings settings{{"c:\\quelbin\\trashcan", "c:\\quelbin\\trashcan\\trashcan.log"}, 1};
};

} // namespace trashcantest
