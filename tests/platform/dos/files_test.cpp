// Files by handle, their dates and last access, and whole-file operations.
#include "child_process.h"
#include "listing.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fcntl.h>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using dostest::DosDate;
using dostest::DosTime;
using fixtures::TempDrive;

namespace {

// Takes a fresh snapshot of the host file, following a symbolic link to its target. The DOS calls
// give times as two-second words, so tests that need the exact host times ask here instead.
struct stat StatOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st;
}

// Compares down to the nanosecond. A time that went through a DOS word and was written back would
// lose its odd second and fraction and so show up as a difference.
bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads from the current position, so a caller that has just written must seek back first. An
// error ends the loop the same way as the end of the file does, and the text read so far is
// returned.
std::string ReadAll(int handle)
{
    std::string text;
    // Smaller than the longer test contents, so the loop has to join several reads: "some content"
    // comes as 7 bytes, then 5, then 0.
    char buffer[7];
    for (int n; (n = dos::Read(handle, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

} // namespace

TEST(Handles, ReadWriteSeekAndLength)
{
    TempDrive drive("c");
    drive.AddFile('c', "data.bin", "0123456789");
    const int h = dos::Open("c:\\data.bin", dos::OpenReadWrite);
    ASSERT_GE(h, 5);  // 0-4 are the standard devices
    EXPECT_EQ(dos::FileLength(h), 10);
    char buffer[4] = {};
    EXPECT_EQ(dos::Read(h, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Two back from the end of ten bytes is position 8, which leaves two bytes for the read of
    // four that follows.
    EXPECT_EQ(dos::Seek(h, -2, dos::SeekEnd), 8);
    EXPECT_EQ(dos::Read(h, buffer, 4), 2);   // a short read at the end
    EXPECT_EQ(dos::Read(h, buffer, 4), 0);
    EXPECT_EQ(dos::Seek(h, 2, dos::SeekSet), 2);
    EXPECT_EQ(dos::Seek(h, 1, dos::SeekCur), 3);
    // Overwrites in place: "345" at positions 3 to 5 becomes "abc", and the bytes after it stay.
    EXPECT_EQ(dos::Write(h, "abc", 3), 3);
    // Seeking past the end is allowed. The file has 10 bytes, so the single byte written at
    // position 12 makes it 13 long and leaves a gap at 10 and 11 that reads as zeros.
    EXPECT_EQ(dos::Seek(h, 12, dos::SeekSet), 12);
    EXPECT_EQ(dos::Write(h, "Z", 1), 1);
    EXPECT_EQ(dos::FileLength(h), 13);
    EXPECT_EQ(dos::Close(h), 0);
    // The length 13 is given because a plain C string would end at the first zero byte of the gap,
    // after ten characters.
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('c', "data.bin")), std::string("012abc6789\0\0Z", 13));
}

TEST(Handles, CreateTruncatesCreateNewRefusesAnExistingFile)
{
    TempDrive drive("c");
    drive.AddFile('c', "old.txt", "old content");
    // The upper-case name must find "old.txt" itself. If a second host file were made instead, the
    // check of "old.txt" further down would still read the old content.
    int h = dos::Create("c:\\OLD.TXT");
    ASSERT_GE(h, 0);
    EXPECT_EQ(dos::FileLength(h), 0);
    EXPECT_EQ(dos::Write(h, "new", 3), 3);
    // The write left the position at 3, the end of the file; without this seek ReadAll would
    // return an empty string.
    EXPECT_EQ(dos::Seek(h, 0, dos::SeekSet), 0);
    EXPECT_EQ(ReadAll(h), "new");  // Create opens for reading too
    dos::Close(h);
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('c', "old.txt")), "new");

    // Cleared so that the number checked below can come from CreateNew alone.
    dos::SetLastError(0);
    EXPECT_EQ(dos::CreateNew("c:\\old.txt"), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrFileExists);
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('c', "old.txt")), "new");

    // A new name keeps the case it was given.
    h = dos::CreateNew("c:\\New File.Txt");
    ASSERT_GE(h, 0);
    dos::Close(h);
    EXPECT_TRUE(std::filesystem::exists(drive.Host('c', "New File.Txt")));
    // The base name is just eight characters long but holds a space, so it still gets an alias:
    // the space is dropped, and four letters are followed by a tilde and three more characters.
    EXPECT_EQ(dostest::ShortNameOf("c:", "New File.Txt"), "NEWF~2PE.TXT");
}

TEST(Handles, FailingCallsGiveTheirDosErrorNumbers)
{
    TempDrive drive("c");
    drive.AddFile('c', "file.txt", "x");
    drive.AddDirectory('c', "dir");
    // Two handles on one file, each open in one direction, so the read and write cases below fail
    // because of the handle's mode and not because of the file.
    const int readOnly = dos::Open("c:\\file.txt", dos::OpenRead);
    const int writeOnly = dos::Open("c:\\file.txt", dos::OpenWrite);
    ASSERT_GE(readOnly, 0);
    ASSERT_GE(writeOnly, 0);
    char byte = 0;
    struct Case {
        const char* what;
        // Each call is stored as a lambda and run later in the loop, which lets the last error be
        // cleared immediately before it.
        std::function<long()> call;
        int error;
    };
    const Case cases[] = {
        {"open missing file", [] { return dos::Open("c:\\none.txt", dos::OpenRead); }, dos::ErrFileNotFound},
        {"open in missing dir", [] { return dos::Open("c:\\nodir\\file.txt", dos::OpenRead); }, dos::ErrPathNotFound},
        {"open through a file", [] { return dos::Open("c:\\file.txt\\x", dos::OpenRead); }, dos::ErrPathNotFound},
        {"open on unmapped drive", [] { return dos::Open("q:\\file.txt", dos::OpenRead); }, dos::ErrPathNotFound},
        {"open a directory", [] { return dos::Open("c:\\dir", dos::OpenRead); }, dos::ErrAccessDenied},
        {"open with a bad mode", [] { return dos::Open("c:\\file.txt", 3); }, dos::ErrInvalidAccess},
        {"create over a directory", [] { return dos::Create("c:\\dir"); }, dos::ErrAccessDenied},
        {"create a wildcard name", [] { return dos::Create("c:\\a*.txt"); }, dos::ErrPathNotFound},
        {"create in missing dir", [] { return dos::Create("c:\\nodir\\new.txt"); }, dos::ErrPathNotFound},
        {"read a write-only handle", [&] { return dos::Read(writeOnly, &byte, 1); }, dos::ErrAccessDenied},
        {"write a read-only handle", [&] { return dos::Write(readOnly, "x", 1); }, dos::ErrAccessDenied},
        {"read a bad handle", [&] { return dos::Read(99, &byte, 1); }, dos::ErrInvalidHandle},
        {"write a standard device", [] { return dos::Write(1, "x", 1); }, dos::ErrInvalidHandle},
        {"seek before the start", [&] { return dos::Seek(readOnly, -5, dos::SeekSet); }, dos::ErrInvalidParameter},
        {"seek from nowhere", [&] { return dos::Seek(readOnly, 0, 7); }, dos::ErrInvalidFunction},
        {"length of a bad handle", [] { return dos::FileLength(-1); }, dos::ErrInvalidHandle},
        {"close a bad handle", [] { return dos::Close(1000); }, dos::ErrInvalidHandle},
    };
    for (const Case& c : cases) {
        // Neighbouring rows often expect the same number, such as the path errors in a row, so a
        // number left over from the row before would hide a call that sets none.
        dos::SetLastError(0);
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(dos::LastError(), c.error) << c.what;
    }
    // Closed after the loop, because the lambdas capture both handles by reference and need them
    // open while they run.
    EXPECT_EQ(dos::Close(readOnly), 0);
    EXPECT_EQ(dos::Close(readOnly), -1);  // closed twice
    EXPECT_EQ(dos::LastError(), dos::ErrInvalidHandle);
    dos::Close(writeOnly);
}

TEST(Handles, RunOutAtTheDosLimitAndComeBackWhenClosed)
{
    TempDrive drive("c");
    drive.AddFile('c', "file.txt");
    std::vector<int> handles;
    int h;
    // The open comes before the size check, so at the limit h holds the -1 of the failed call. The
    // bound of 1000 ends the loop should no limit be met; h is then a valid handle and the next
    // check fails.
    while ((h = dos::Open("c:\\file.txt", dos::OpenRead)) >= 0 && handles.size() < 1000)
        handles.push_back(h);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(dos::LastError(), dos::ErrTooManyOpenFiles);
    EXPECT_LE(handles.back(), 254);
    dos::Close(handles[3]);
    // With all other numbers taken, the one just closed has to come back. It equals handles[3], so
    // the loop below closes it too without a change to the list.
    EXPECT_EQ(dos::Open("c:\\file.txt", dos::OpenRead), handles[3]);
    for (int open : handles)
        dos::Close(open);
}

TEST(LastError, IsSetByFailingCallsOnly)
{
    TempDrive drive("c");
    drive.AddFile('c', "file.txt", "abc");
    // This number must survive every successful call below: success does not reset the last error
    // to 0. A caller therefore has to look at a call's result first and ask for the last error
    // after a failure.
    dos::SetLastError(77);
    const int h = dos::Open("c:\\file.txt", dos::OpenRead);
    char buffer[3];
    EXPECT_EQ(dos::Read(h, buffer, 3), 3);
    uint16_t date, time;
    EXPECT_EQ(dos::GetFileDateTime(h, date, time), 0);
    EXPECT_EQ(dos::Close(h), 0);
    dos::FindData data;
    EXPECT_EQ(dos::FindFirst("c:\\*.*", 0, data), 0);
    std::string host;
    EXPECT_TRUE(dos::HostPath("c:\\file.txt", host));
    EXPECT_FALSE(dos::Exists("c:\\none.txt"));  // a question, not a failure
    EXPECT_EQ(dos::LastError(), 77);
}

TEST(ErrorText, IsAFixedEnglishTextPerNumber)
{
    struct Case {
        int code;
        const char* text;
    };
    // The last row shows that a number without a text of its own gives a general text and not a
    // null pointer.
    const Case cases[] = {
        {dos::ErrFileNotFound, "File not found"},
        {dos::ErrPathNotFound, "Path not found"},
        {dos::ErrTooManyOpenFiles, "Too many open files"},
        {dos::ErrAccessDenied, "Access denied"},
        {dos::ErrInvalidHandle, "Invalid handle"},
        {dos::ErrNotSameDevice, "Not same device"},
        {dos::ErrNoMoreFiles, "No more files"},
        {dos::ErrFileExists, "File exists"},
        {12345, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(dos::ErrorText(c.code), c.text) << c.code;
}

TEST(FileDates, GetAndSetTheLastWriteInLocalTime)
{
    TempDrive drive("c");
    const std::string host = drive.AddFile('c', "file.txt", "x");
    // Open for reading is enough: the date is set through this handle although it could not write
    // content.
    const int h = dos::Open("c:\\file.txt", dos::OpenRead);
    ASSERT_GE(h, 0);
    // The second is even because a DOS time counts in steps of two: 58 is stored as 29 and comes
    // back as 58, while 59 would come back as 58 as well.
    ASSERT_EQ(dos::SetFileDateTime(h, DosDate(1999, 12, 31), DosTime(23, 59, 58)), 0);
    struct tm tm {};
    // The host's own time is checked as well as the value read back. If setting and getting both
    // used UTC by mistake, the round trip would agree and hide it. In struct tm the year counts
    // from 1900 and the month from 0, hence 99 and 11.
    const time_t mtime = StatOf(host).st_mtime;
    localtime_r(&mtime, &tm);
    EXPECT_EQ(tm.tm_year, 99);
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(tm.tm_mday, 31);
    EXPECT_EQ(tm.tm_hour, 23);
    EXPECT_EQ(tm.tm_min, 59);
    EXPECT_EQ(tm.tm_sec, 58);
    uint16_t date = 0, time = 0;
    ASSERT_EQ(dos::GetFileDateTime(h, date, time), 0);
    EXPECT_EQ(date, DosDate(1999, 12, 31));
    EXPECT_EQ(time, DosTime(23, 59, 58));

    // These date calls return the error number itself, not -1. Month 13 still fits the four month
    // bits of a DOS date, so the word is well formed and the layer has to check the range.
    EXPECT_EQ(dos::SetFileDateTime(h, DosDate(2000, 13, 1), 0), dos::ErrInvalidParameter);
    EXPECT_EQ(dos::SetFileDateTime(h, DosDate(2000, 1, 0), 0), dos::ErrInvalidParameter);
    EXPECT_EQ(dos::GetFileDateTime(77, date, time), dos::ErrInvalidHandle);
    dos::Close(h);
}

TEST(LastAccess, ReadingKeepsItAndSettingTheSameValueWritesNothing)
{
    TempDrive drive("c");
    const std::string host = drive.AddFile('c', "file.txt", "some content");
    // An access time older than the write time: a plain read would move it.
    const timespec times[2] = {{946684800, 0}, {UTIME_OMIT, UTIME_OMIT}};
    // UTIME_OMIT leaves the write time as it is, so this call sets the access time alone.
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    // Taken after the call above, because setting a time moves the change time too.
    const struct stat before = StatOf(host);

    const int h = dos::Open("c:\\file.txt", dos::OpenRead);
    ASSERT_GE(h, 0);
    uint16_t date = 0, time = 0;
    ASSERT_EQ(dos::GetLastAccessDateTime(h, date, time), 0);
    EXPECT_EQ(ReadAll(h), "some content");
    EXPECT_EQ(dos::SetLastAccessDateTime(h, date, time), 0);
    dos::Close(h);
    const struct stat after = StatOf(host);
    EXPECT_TRUE(SameTime(before.st_atim, after.st_atim));
    // The host moves the change time on any write to a file's times, even one of an equal value,
    // and utimensat cannot put it back. An unchanged value shows that the access time was neither
    // moved and restored nor written again.
    EXPECT_TRUE(SameTime(before.st_ctim, after.st_ctim));

    // A different value is written.
    const int again = dos::Open("c:\\file.txt", dos::OpenRead);
    ASSERT_EQ(dos::SetLastAccessDateTime(again, DosDate(2010, 6, 15), DosTime(12, 0, 0)), 0);
    ASSERT_EQ(dos::GetLastAccessDateTime(again, date, time), 0);
    EXPECT_EQ(date, DosDate(2010, 6, 15));
    EXPECT_EQ(time, DosTime(12, 0, 0));
    // Setting the access time must leave the write time alone, to the nanosecond.
    EXPECT_TRUE(SameTime(StatOf(host).st_mtim, before.st_mtim));
    dos::Close(again);
}

TEST(LastAccess, AFileOfAnotherOwnerStillOpensForReading)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another owner";
    TempDrive drive("c");
    const std::string host = drive.AddFile('c', "theirs.txt", "data");
    // The child below runs as another user, who needs search permission on the temporary folder
    // and read permission on the file to get as far as the open.
    chmod(drive.Root().c_str(), 0755);
    chmod(host.c_str(), 0644);
    // Only the owner may read without touching the access time; anybody
    // else is let in the ordinary way.
    const int result = dostest::RunInChild([] {
        // The group is changed first, since a process that has given up root may no longer change
        // it. This runs in a child so that the test process stays root, and each step has its own
        // result, 10, 11 or 12, to tell which one failed.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 10;
        const int h = dos::Open("c:\\theirs.txt", dos::OpenRead);
        if (h < 0)
            return 11;
        char buffer[4];
        return dos::Read(h, buffer, 4) == 4 ? 0 : 12;
    });
    EXPECT_EQ(result, 0);
}
