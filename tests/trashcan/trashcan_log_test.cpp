// The trashcan log: its fields, the names that may be acted on, reading
// it, and its rewrite through a temporary file with the backup.
#include "platform/dos/dos.h"
#include "tests/trashcan/trashcan_fixture.h"
#include "trashcan/trashcan_log.h"

#include <filesystem>

namespace {

using trashcantest::TrashcanTest;
namespace fs = std::filesystem;

TEST(TrashcanLogFields, LinesSplitAndFormatAsTheLogHoldsThem)
{
    const TrashcanLogFields four = TrashcanLogFields::Split("app.exe,app.001,c:\\win, 5-Jan-27");
    EXPECT_EQ(four.Count, 4);
    EXPECT_EQ(four.FormerPath(), "c:\\win\\app.exe");
    EXPECT_EQ(four.CopyPath({"c:\\t", "c:\\t\\trashcan.log"}), "c:\\t\\app.001");
    EXPECT_EQ(four.Date, "5-Jan-27");   // the blank before a one-digit day is skipped
    EXPECT_FALSE(four.HasLongName());

    TrashcanLogFields quoted{"my~1x2.exe", "my~1x2.exe", "c:", " 5-Jan-27", "My,Tool.exe"};
    EXPECT_EQ(quoted.Line(), "my~1x2.exe,my~1x2.exe,c:, 5-Jan-27,\"My,Tool.exe\"");
    const TrashcanLogFields back = TrashcanLogFields::Split(quoted.Line());
    EXPECT_EQ(back.Count, 5);
    EXPECT_EQ(back.LongName, "My,Tool.exe");

    // Blanks at either end of a long name are kept by the quotes too.
    for (const std::string name : {" Lead.txt", "Trail.txt ", "  "}) {
        const TrashcanLogFields blank{"x.txt", "x.txt", "c:", " 5-Jan-27", name};
        EXPECT_EQ(blank.Line(), "x.txt,x.txt,c:, 5-Jan-27,\"" + name + "\"");
        EXPECT_EQ(TrashcanLogFields::Split(blank.Line()).LongName, name);
    }

    // A line written before names were quoted still reads, its long name cut
    // at the comma.
    const TrashcanLogFields old = TrashcanLogFields::Split("my~1x2.exe,my~1x2.exe,c:, 5-Jan-27,my,tool.exe");
    EXPECT_EQ(old.Count, 6);
    EXPECT_EQ(old.LongName, "my");
    EXPECT_EQ(old.FormerPath(), "c:\\my~1x2.exe");

    const TrashcanLogFields short_ = TrashcanLogFields::Split("lonely");
    EXPECT_EQ(short_.Count, 1);
    EXPECT_EQ(short_.TrashcanName, "");
}

class TrashcanLog : public TrashcanTest {
protected:
    const std::string log = "c:\\quelbin\\trashcan\\trashcan.log";
};

TEST_F(TrashcanLog, NamesAndDirectoriesFromTheLogMustStayWhereTheyBelong)
{
    for (const char* bare : {"app.exe", "app.001", "readme", "a b"})
        EXPECT_TRUE(IsBareFileName(bare)) << bare;
    for (const char* not_bare : {"", ".", "..", "..\\x", "a\\b", "a/b", "c:x", "c:"})
        EXPECT_FALSE(IsBareFileName(not_bare)) << not_bare;
    for (const char* known : {"c:", "c:\\win", "D:\\a\\b"})
        EXPECT_TRUE(IsKnownDosDirectory(known)) << known;
    for (const char* unknown : {"", "c", "q:\\win", "c:win", "c:\\", "c:\\a\\..\\..", "c:\\a\\.", "c:\\a/b",
                                "c:\\a\\\\b", "\\\\server\\share", "c:\\a:b"})
        EXPECT_FALSE(IsKnownDosDirectory(unknown)) << unknown;
}

TEST_F(TrashcanLog, ReadingKeepsEveryLineWithAField)
{
    EXPECT_TRUE(ReadTrashcanLog(log).empty());   // no log yet
    WriteLog("a.exe,a.exe,c:\\x, 5-Jan-27\r\n\r\nb.dll,b.dll,c:\\y,12-Feb-26\nc.exe\r\n");
    EXPECT_EQ(ReadTrashcanLog(log),
              (std::vector<std::string>{"a.exe,a.exe,c:\\x, 5-Jan-27", "b.dll,b.dll,c:\\y,12-Feb-26", "c.exe"}));
    // A line past the limit comes back in pieces, none longer than the limit.
    WriteLog(std::string(600, 'x') + "\r\n");
    const std::vector<std::string> pieces = ReadTrashcanLog(log);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 511u);
}

TEST_F(TrashcanLog, TheRewriteLeavesTheOldLogAsTheBackup)
{
    EXPECT_EQ(TrashcanLogBackupName(log), "c:\\quelbin\\trashcan\\trashcan.bak");
    EXPECT_EQ(TrashcanLogBackupName("c:\\t\\log"), "c:\\t\\log.bak");
    WriteLog("old\r\n");
    drive.AddFile('c', "quelbin/trashcan/trashcan.bak", "older");
    std::string failed;
    ASSERT_TRUE(RewriteTrashcanLog(log, {"b,b,c:, 1-Jan-27", "a,a,c:, 2-Jan-27"}, failed));
    EXPECT_EQ(Log(), "b,b,c:, 1-Jan-27\r\na,a,c:, 2-Jan-27\r\n");
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Trash("trashcan.bak")), "old\r\n");
    EXPECT_FALSE(fs::exists(Trash("trashcan.log.new")));
}

TEST_F(TrashcanLog, AFailedRewriteKeepsTheOldLog)
{
    struct Case {
        const char* what;
        dos::Call call;
        int n;
        std::string failedName;
    };
    const Case cases[] = {
        {"the new file's open", dos::Call::Open, 1, "trashcan.log.new"},
        {"the new file's write", dos::Call::Write, 1, "trashcan.log.new"},
        {"the old backup's delete", dos::Call::Delete, 1, "trashcan.bak"},
        {"the log's rename to the backup", dos::Call::Rename, 1, "trashcan.log"},
        {"the new file's rename to the log", dos::Call::Rename, 2, "trashcan.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLog("old\r\n");
        drive.AddFile('c', "quelbin/trashcan/trashcan.bak", "older");
        dos::FailNthCall(c.call, c.n, dos::ErrAccessDenied);
        std::string failed;
        EXPECT_FALSE(RewriteTrashcanLog(log, {"new"}, failed));
        dos::ClearInjectedFailures();
        EXPECT_EQ(dos::LastError(), dos::ErrAccessDenied);
        EXPECT_EQ(failed, "c:\\quelbin\\trashcan\\" + c.failedName);
        EXPECT_EQ(Log(), "old\r\n");
        EXPECT_FALSE(fs::exists(Trash("trashcan.log.new")));
    }
}

} // namespace

namespace {

TEST(ArchiveDates, TwoDigitYearsLieInTheCenturyNearestToday)
{
    const TDate today(5, 1, 2027);
    struct Case {
        const char* text;
        TDate expected;
    };
    const Case cases[] = {
        {" 5-Jan-27", TDate(5, 1, 2027)},
        {"5-Jan-01", TDate(5, 1, 2001)},
        {"5-jan-80", TDate(5, 1, 1980)},
        {" 7-Sep-26", TDate(7, 9, 2026)},
        {"January 5, 1996", TDate(5, 1, 1996)},
        {"someday", TDate()},
        {"", TDate()},
    };
    for (const Case& c : cases) {
        const TDate read = ReadArchiveDate(c.text, today);
        EXPECT_EQ(read.DayNumber(), c.expected.DayNumber()) << c.text;
    }
    EXPECT_EQ(ReadArchiveDate("1-Jan-05", TDate(1, 1, 1996)).YearNumber(), 2005);
}

TEST(ArchiveDates, DaysBeforeCountsBackOverMonthsYearsAndLeapDays)
{
    EXPECT_EQ(DaysBefore(TDate(5, 1, 2027), 120).AsString(), TDate(7, 9, 2026).AsString());
    EXPECT_EQ(DaysBefore(TDate(1, 3, 2024), 1).DayNumber(), TDate(29, 2, 2024).DayNumber());
    EXPECT_EQ(DaysBefore(TDate(1, 3, 2023), 1).DayNumber(), TDate(28, 2, 2023).DayNumber());
    EXPECT_EQ(TDate(5, 1, 2027) - DaysBefore(TDate(5, 1, 2027), 32767), 32767);
    EXPECT_EQ(DaysBefore(TDate(5, 1, 2027), 0).DayNumber(), TDate(5, 1, 2027).DayNumber());
}

} // namespace
