#include "engine/dos_services.h"

#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The year counts from 1980 in the top seven bits, then come four bits of month and five of day.
// 29 February 1996 gives 16 << 9 | 2 << 5 | 29, which is 0x205D. Nothing is range-checked, so a
// year before 1980 would give a wrong word.
uint16_t DosDate(int year, int month, int day)
{
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Five bits are left for the seconds, so they are halved and an odd second is lost: 59 is stored
// as 29 and reads back as 58.
uint16_t DosTime(int hours, int minutes, int seconds)
{
    return static_cast<uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

// The return value is checked here, so the tests can use the result directly in a subtraction.
uint64_t FileTime(uint16_t date, uint16_t time = 0)
{
    uint64_t t = 0;
    EXPECT_EQ(DosTimeToFileTime(date, time, &t), 1);
    return t;
}

// One day in units of 100 nanoseconds: 86400 seconds times 10,000,000.
constexpr uint64_t kDay = 864000000000ULL;

TEST(DosTimeToFileTime, KnownInstantsAndLeapYears)
{
    EXPECT_EQ(FileTime(DosDate(1980, 1, 1)), 119600064000000000ULL);
    EXPECT_EQ(FileTime(DosDate(1980, 3, 1)) - FileTime(DosDate(1980, 2, 28)), 2 * kDay);
    EXPECT_EQ(FileTime(DosDate(1981, 3, 1)) - FileTime(DosDate(1981, 2, 28)), kDay);
    EXPECT_EQ(FileTime(DosDate(2000, 3, 1)) - FileTime(DosDate(2000, 2, 28)), 2 * kDay);   // 2000 is leap
    EXPECT_EQ(FileTime(DosDate(2100, 3, 1)) - FileTime(DosDate(2100, 2, 28)), kDay);       // 2100 is not
    EXPECT_EQ(FileTime(DosDate(1981, 1, 1)) - FileTime(DosDate(1980, 1, 1)), 366 * kDay);
    // Seconds are kept in two-second steps.
    EXPECT_EQ(FileTime(DosDate(1980, 1, 1), DosTime(23, 59, 59)) - FileTime(DosDate(1980, 1, 1)),
              (23 * 3600 + 59 * 60 + 58) * 10000000ULL);
}

TEST(DosTimeToFileTime, MonthsOutsideTheYearTakeTheNearestMonth)
{
    const uint16_t base = DosDate(1995, 1, 10);
    // The month field has four bits and can hold 0 to 15. Clearing it gives month 0, which counts
    // as January, while 13 to 15 count as December.
    EXPECT_EQ(FileTime(static_cast<uint16_t>(base & ~(0xF << 5))), FileTime(DosDate(1995, 1, 10)));
    for (int month = 13; month <= 15; ++month)
        EXPECT_EQ(FileTime(static_cast<uint16_t>((base & ~(0xF << 5)) | (month << 5))), FileTime(DosDate(1995, 12, 10)));
}

TEST(FileTimeToParts, GivesBackTheDateAndTime)
{
    FileTimeParts p{};
    FileTimeToParts(FileTime(DosDate(1996, 2, 29), DosTime(13, 45, 30)), &p);
    EXPECT_EQ(p.Year, 1996);
    EXPECT_EQ(p.Month, 2);
    EXPECT_EQ(p.Day, 29);
    EXPECT_EQ(p.Hour, 13);
    EXPECT_EQ(p.Minute, 45);
    EXPECT_EQ(p.Second, 30);
    EXPECT_EQ(p.DayOfWeek, 4);  // a Thursday
}

// What the long-name find gives for a pattern, entry by entry.
struct Entry {
    std::string longName, shortName;
    uint32_t attributes;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os)
    {
        *os << "{\"" << e.longName << "\", \"" << e.shortName << "\", " << e.attributes << "}";
    }
};
using Entries = std::vector<Entry>;

Entries FindAll(const char* pattern)
{
    Entries found;
    LfnFindData data;
    const uint16_t h = LfnFindFirst(pattern, &data);
    for (int more = h != 0; more; more = LfnFindNext(h, &data))
        found.push_back({data.LongName, data.ShortName, data.Attributes});
    if (h)
        LfnFindClose(h);
    return found;
}

class LongNameFind : public testing::Test {
protected:
    // The switch is global and some tests turn it off; without this, later tests would go through
    // the classic find.
    void TearDown() override { SetLongNameServicePresent(true); }
    fixtures::TempDrive drive{"c"};
};

TEST_F(LongNameFind, GivesTheLongAndTheShortName)
{
    drive.AddFile('c', "apps/Program Files Library.dll", "abc");
    LfnFindData data;
    const uint16_t h = LfnFindFirst("c:\\apps\\prog*.dll", &data);
    ASSERT_NE(h, 0);
    EXPECT_EQ(LastDosError, 0);
    EXPECT_STREQ(data.LongName, "Program Files Library.dll");
    // Four characters, the tilde at index 4, three more and ".dll" make the full 12 characters of
    // an 8.3 name.
    EXPECT_EQ(std::strlen(data.ShortName), 12u);
    EXPECT_EQ(std::string(data.ShortName).substr(4, 1), "~");
    EXPECT_EQ(uint32_t{data.SizeLow}, 3u);
    EXPECT_EQ(uint32_t{data.SizeHigh}, 0u);
    EXPECT_NE(uint64_t{data.LastWriteTime}, 0u);  // a copy: the record is packed
    // Running out of matches does not close the search; the handle is still valid for exactly one
    // close.
    EXPECT_EQ(LfnFindNext(h, &data), 0);
    EXPECT_EQ(LfnFindClose(h), 1);
    EXPECT_EQ(LfnFindClose(h), 0);
}

TEST_F(LongNameFind, AnEightDotThreeNameHasNoShortName)
{
    drive.AddFile('c', "io.sys");
    LfnFindData data;
    const uint16_t h = LfnFindFirst("c:\\io.sys", &data);
    ASSERT_NE(h, 0);
    EXPECT_STREQ(data.LongName, "io.sys");
    EXPECT_STREQ(data.ShortName, "");
    LfnFindClose(h);
}

TEST_F(LongNameFind, ShowsWhatANameCannotHoldAsQuestionMarksBesideItsAlias)
{
    // "日本/日本語.exe", "日本/back\slash.dll", "日本/ok.dll"
    drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.exe", "MZ");
    drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC/back\\slash.dll");
    drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC/ok.dll");
    EXPECT_EQ(FindAll("c:\\*.*"), (Entries{{"??", "__~K0U", dos::AttrDirectory}}));
    const Entries inside = {
        {".", "", dos::AttrDirectory},
        {"..", "", dos::AttrDirectory},
        {"back?slash.dll", "BACK~MBO.DLL", dos::AttrArchive},
        {"ok.dll", "", dos::AttrArchive},
        {"???.exe", "___~T9R.EXE", dos::AttrArchive},
    };
    EXPECT_EQ(FindAll("c:\\__~k0u\\*.*"), inside);
    EXPECT_EQ(FindAll("c:\\__~k0u\\*.exe"), (Entries{inside.back()}));
    // The shown name is no name to look for.
    EXPECT_TRUE(FindAll("c:\\??\\*.*").empty());
    EXPECT_TRUE(FindAll("c:\\__~k0u\\back?slash.dll").empty());
}

TEST_F(LongNameFind, FallsBackToTheClassicFind)
{
    SetLongNameServicePresent(false);
    drive.AddFile('c', "io.sys");
    LfnFindData data;
    const uint16_t h = LfnFindFirst("c:\\io.sys", &data);
    ASSERT_NE(h, 0);
    EXPECT_STREQ(data.LongName, "IO.SYS");
    EXPECT_STREQ(data.ShortName, "");
    EXPECT_EQ(uint64_t{data.LastAccessTime}, 0u);
    EXPECT_EQ(LfnFindClose(h), 1);
}

TEST_F(LongNameFind, NoMatchGivesZeroAndTheDosErrorOnBothRoads)
{
    for (bool present : {true, false}) {
        SetLongNameServicePresent(present);
        LfnFindData data;
        EXPECT_EQ(LfnFindFirst("c:\\nothing.here", &data), 0);
        EXPECT_NE(LastDosError, 0);
        EXPECT_EQ(DosLastError(), LastDosError);
        // A missing directory has its own error code, and both roads must give the same one.
        EXPECT_EQ(LfnFindFirst("c:\\no\\such\\dir\\x.dll", &data), 0);
        EXPECT_EQ(LastDosError, dos::ErrPathNotFound);
    }
}

TEST_F(LongNameFind, LastAccessDateGoesBackAsItWas)
{
    const std::string host = drive.AddFile('c', "x.dll", "data");
    const int h = dos::Open("c:\\x.dll", dos::OpenRead);
    ASSERT_GE(h, 0);
    uint16_t date = 0, time = 0;
    ASSERT_EQ(GetLastAccessDate(h, &date, &time), 0);
    EXPECT_NE(date, 0);
    EXPECT_EQ(SetLastAccessDate(h, date, time), 0);
    dos::Close(h);
    EXPECT_NE(GetLastAccessDate(-5, &date, &time), 0);
}

} // namespace
