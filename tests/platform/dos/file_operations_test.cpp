// Rename, copy, delete, make and remove a directory, and the failure seam.
#include "child_process.h"
#include "listing.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using dostest::DosDate;
using dostest::DosTime;
using fixtures::TempDrive;

namespace {

// The structure is zeroed first, so a path that cannot be read gives 0, which matches none of the
// dates expected here.
time_t MtimeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtime;
}

} // namespace

TEST(Rename, MovesAFileKeepingItsDateAndNeverOverwrites)
{
    TempDrive drive("cd");
    // A fixed date well in the past, so that a file written anew during the move would show by its
    // current date.
    const std::string from = drive.AddFile('c', "a.txt", "aaa", 1000000000);
    drive.AddFile('c', "taken.txt", "keep me");
    drive.AddDirectory('c', "dir");

    ASSERT_EQ(dos::Rename("c:\\a.txt", "c:\\dir\\Moved Name.TXT"), 0);
    const std::string to = drive.Host('c', "dir/Moved Name.TXT");
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(TempDrive::ReadHostFile(to), "aaa");
    EXPECT_EQ(MtimeOf(to), 1000000000);

    struct Case {
        const char* from;
        const char* to;
        int error;
    };
    // The refused calls must change nothing, so all rows start from the same files. "TAKEN.TXT"
    // differs from the existing file only in case and must still count as taken, though the host's
    // own file system may tell the two apart.
    const Case refused[] = {
        {"c:\\dir\\moved~1.txt", "c:\\b.txt", dos::ErrFileNotFound},            // no such alias
        {"c:\\dir\\Moved Name.TXT", "c:\\TAKEN.TXT", dos::ErrAccessDenied},     // never overwrites
        {"c:\\dir\\Moved Name.TXT", "c:\\dir", dos::ErrAccessDenied},
        {"c:\\dir\\Moved Name.TXT", "d:\\moved.txt", dos::ErrNotSameDevice},
        {"c:\\dir\\Moved Name.TXT", "c:\\nodir\\x.txt", dos::ErrPathNotFound},
        {"c:\\none.txt", "c:\\x.txt", dos::ErrFileNotFound},
        {"c:\\", "c:\\root", dos::ErrAccessDenied},
    };
    for (const Case& c : refused) {
        // Cleared for each row, because neighbouring rows expect the same error and a code left
        // over from the row before would pass.
        dos::SetLastError(0);
        EXPECT_EQ(dos::Rename(c.from, c.to), -1) << c.from << " -> " << c.to;
        EXPECT_EQ(dos::LastError(), c.error) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('c', "taken.txt")), "keep me");
    EXPECT_EQ(TempDrive::ReadHostFile(to), "aaa");

    // A directory is renamed with what it holds.
    ASSERT_EQ(dos::Rename("c:\\dir", "c:\\folder"), 0);
    EXPECT_TRUE(dos::Exists("c:\\folder\\moved name.txt"));
}

TEST(Rename, AcrossHostFileSystemsInsideADriveCopiesThenDeletes)
{
    TempDrive drive("c");
    drive.AddFile('c', "src.txt", "moving across", 1000000000);
    drive.AddFile('c', "stay.txt", "stays");
    drive.AddDirectory('c', "dirmove/inner");
    // This directory lies inside c:, so both names are on one DOS drive. Once a tmpfs is mounted
    // on it, though, the host can no longer rename between them, and the file has to be copied.
    const std::string mnt = drive.AddDirectory('c', "mnt");
    // 77: no private mount here; other codes name the check that failed.
    const int result = dostest::RunInChild([&] {
        if (!dostest::MountTmpfs(mnt))
            return 77;
        // The order matters: the drive map is reloaded after the mount and before the first drive
        // call, and the file below is written after the mount, which would otherwise hide it.
        dos::ReloadDriveMap();
        std::ofstream(mnt + "/stay.txt") << "other";
        if (dos::Rename("c:\\src.txt", "c:\\mnt\\src.txt") != 0)
            return 1;
        if (fs::exists(drive.Host('c', "src.txt")))
            return 2;
        if (TempDrive::ReadHostFile(mnt + "/src.txt") != "moving across")
            return 3;
        // The file on the tmpfs is a new one, so its date is right only if the move carries it
        // over.
        if (MtimeOf(mnt + "/src.txt") != 1000000000)
            return 4;
        // Still never over an existing file.
        if (dos::Rename("c:\\stay.txt", "c:\\mnt\\stay.txt") != -1 || dos::LastError() != dos::ErrAccessDenied)
            return 5;
        // After the refusal both files must keep their own text: the target is not overwritten,
        // and the source is not deleted as it would be after a copy that worked.
        if (TempDrive::ReadHostFile(drive.Host('c', "stay.txt")) != "stays"
            || TempDrive::ReadHostFile(mnt + "/stay.txt") != "other")
            return 6;
        // A directory is not copied across.
        if (dos::Rename("c:\\dirmove", "c:\\mnt\\dirmove") != -1 || dos::LastError() != dos::ErrNotSameDevice)
            return 7;
        return 0;
    });
    if (result == 77)
        GTEST_SKIP() << "this host gives tests no private mount namespace for a second file system";
    EXPECT_EQ(result, 0) << "check " << result << " failed";
}

TEST(Copy, CopiesContentAndDateAndKeepsTheSource)
{
    TempDrive drive("cd");
    // Long enough that a copy ending after a first small block would be noticed, and dated in the
    // past so that a fresh date would be too.
    const std::string from = drive.AddFile('c', "orig.dat", std::string(100000, 'q'), 1100000000);
    drive.AddFile('d', "there.dat", "old");
    ASSERT_EQ(dos::Copy("c:\\orig.dat", "d:\\copy.dat"), 0);
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('d', "copy.dat")), std::string(100000, 'q'));
    EXPECT_EQ(MtimeOf(drive.Host('d', "copy.dat")), 1100000000);
    EXPECT_TRUE(fs::exists(from));

    dos::SetLastError(0);
    EXPECT_EQ(dos::Copy("c:\\orig.dat", "d:\\there.dat"), -1);
    // Copy reports an existing target as "file exists", whereas Rename reports access denied for
    // the same situation.
    EXPECT_EQ(dos::LastError(), dos::ErrFileExists);
    EXPECT_EQ(TempDrive::ReadHostFile(drive.Host('d', "there.dat")), "old");
    EXPECT_EQ(dos::Copy("c:\\missing.dat", "d:\\x.dat"), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);
}

TEST(Delete, RemovesFilesButNotDirectoriesOrReadOnlyFiles)
{
    TempDrive drive("c");
    drive.AddFile('c', "gone.txt");
    drive.AddFile('c', "target.txt", "t");
    drive.AddSymlink('c', "link.txt", "target.txt");
    drive.AddDirectory('c', "dir");
    const std::string locked = drive.AddFile('c', "locked.txt");
    // Takes away the write permission for everyone, which is what makes the file read-only to the
    // drive calls.
    chmod(locked.c_str(), 0444);

    EXPECT_EQ(dos::Delete("c:\\gone.txt"), 0);
    EXPECT_FALSE(dos::Exists("c:\\gone.txt"));
    EXPECT_EQ(dos::Delete("c:\\link.txt"), 0);   // the link, not what it leads to
    EXPECT_TRUE(dos::Exists("c:\\target.txt"));

    dos::SetLastError(0);
    EXPECT_EQ(dos::Delete("c:\\gone.txt"), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);
    EXPECT_EQ(dos::Delete("c:\\dir"), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrAccessDenied);

    // Opens the drive's root directory to other users, because the child below gives up root and
    // must still reach the files.
    chmod(drive.Root().c_str(), 0755);
    const auto deleteLocked = [] {
        return dos::Delete("c:\\locked.txt") == -1 && dos::LastError() == dos::ErrAccessDenied ? 0 : 1;
    };
    // Root may write to a file whatever its mode, so the check would mean nothing when run as
    // root. In that case a child changes to an ordinary user first, which leaves this process's
    // own rights alone. The result is 0 when the delete was refused as expected, 1 when it was
    // not, and 2 when the change of user failed.
    const int result = geteuid() != 0 ? deleteLocked() : dostest::RunInChild([&] {
        chmod(drive.HostDir('c').c_str(), 0777);  // the directory would let anyone delete
        // The group has to change first: once the user is no longer root, the process may not
        // change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 2;
        return deleteLocked();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fs::exists(locked));
}

TEST(Directories, MakeAndRemove)
{
    TempDrive drive("c");
    drive.AddFile('c', "full/file.txt");
    drive.AddFile('c', "file.txt");

    EXPECT_EQ(dos::MakeDirectory("c:\\New Dir"), 0);
    EXPECT_TRUE(dos::IsDirectory("c:\\new dir"));
    EXPECT_TRUE(fs::is_directory(drive.Host('c', "New Dir")));
    EXPECT_EQ(dos::MakeDirectory("c:\\new dir\\sub"), 0);

    struct Case {
        const char* what;
        // Each row holds a whole call, since rows mix making and removing and the last one needs a
        // step before its call.
        std::function<int()> call;
        int error;
    };
    const Case refused[] = {
        {"make an existing one", [] { return dos::MakeDirectory("c:\\NEW DIR"); }, dos::ErrAccessDenied},
        {"make over a file", [] { return dos::MakeDirectory("c:\\file.txt"); }, dos::ErrAccessDenied},
        {"make in a missing one", [] { return dos::MakeDirectory("c:\\no\\sub"); }, dos::ErrPathNotFound},
        {"remove a full one", [] { return dos::RemoveDirectory("c:\\full"); }, dos::ErrAccessDenied},
        {"remove a missing one", [] { return dos::RemoveDirectory("c:\\none"); }, dos::ErrPathNotFound},
        {"remove a file", [] { return dos::RemoveDirectory("c:\\file.txt"); }, dos::ErrPathNotFound},
        {"remove the root", [] { return dos::RemoveDirectory("c:\\"); }, dos::ErrAccessDenied},
        {"remove the current one", [] {
             // This leaves the subdirectory current after the loop, so the row must stay last or
             // later rows would run from there.
             dos::SetCurrentDirectory("c:\\new dir\\sub");
             return dos::RemoveDirectory("c:\\new dir\\sub");
         }, dos::ErrCurrentDirectory},
    };
    for (const Case& c : refused) {
        dos::SetLastError(0);
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(dos::LastError(), c.error) << c.what;
    }
    // The current directory cannot be removed, so the test leaves it first. The inner directory
    // then goes before the outer one, because a directory that still holds something is refused.
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\"));
    EXPECT_EQ(dos::RemoveDirectory("c:\\new dir\\sub"), 0);
    EXPECT_EQ(dos::RemoveDirectory("c:\\new dir"), 0);
    EXPECT_FALSE(dos::Exists("c:\\new dir"));
}

TEST(FailureSeam, FailsTheNthCallOfAKindOnceWithTheChosenError)
{
    TempDrive drive("c");
    drive.AddFile('c', "file.txt", "abcdef");
    const int h = dos::Open("c:\\file.txt", dos::OpenReadWrite);
    ASSERT_GE(h, 0);
    char buffer[2];
    struct Case {
        dos::Call kind;
        std::function<bool()> call;  // true when the call worked
    };
    // Advances only after a rename that worked. The first call moves r0 to r1; the second fails
    // and leaves the counter at 1; the third therefore tries r1 to r2 again, with its source still
    // in place.
    int counter = 0;
    const Case cases[] = {
        {dos::Call::Open, [] {
             // A handle of its own, closed at once; the && skips the close when the open was made
             // to fail.
             const int other = dos::Open("c:\\file.txt", dos::OpenRead);
             return other >= 0 && dos::Close(other) == 0;
         }},
        {dos::Call::Read, [&] { return dos::Read(h, buffer, 1) == 1; }},
        {dos::Call::Write, [&] { return dos::Write(h, "x", 1) == 1; }},
        {dos::Call::SetDate, [&] { return dos::SetFileDateTime(h, DosDate(2000, 1, 1), DosTime(0, 0, 0)) == 0; }},
        {dos::Call::Rename, [&] {
             const std::string from = "c:\\r" + std::to_string(counter) + ".txt";
             const std::string to = "c:\\r" + std::to_string(counter + 1) + ".txt";
             // The first file is made on the first call only. Later calls use the file the
             // previous rename left behind.
             if (counter == 0)
                 dos::Close(dos::Create(from));
             if (dos::Rename(from, to) != 0)
                 return false;
             ++counter;
             return true;
         }},
        {dos::Call::Delete, [] { return dos::Delete("c:\\nothing.txt") == -1 && dos::LastError() == dos::ErrFileNotFound; }},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        // With 2, the first call of this kind passes, the second fails and the third passes again,
        // because an injected failure is used up once it has struck. For Delete, "worked" means
        // the ordinary file-not-found error, which spares making a file for each call.
        dos::FailNthCall(c.kind, 2, dos::ErrGeneralFailure);
        dos::SetLastError(0);
        EXPECT_TRUE(c.call()) << "first call, kind " << kind;
        EXPECT_FALSE(c.call()) << "second call, kind " << kind;
        // Read before the third call, which may set an error of its own: the Delete row does.
        EXPECT_EQ(dos::LastError(), dos::ErrGeneralFailure) << kind;
        EXPECT_TRUE(c.call()) << "third call, kind " << kind;
    }
    // Other kinds do not count, and Clear drops what is pending.
    dos::FailNthCall(dos::Call::Write, 1, dos::ErrDiskFull);
    // The failure is armed for the first write, so this read neither fails nor uses it up, and the
    // write that follows is the one that fails.
    EXPECT_EQ(dos::Read(h, buffer, 1), 1);
    EXPECT_EQ(dos::Write(h, "y", 1), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrDiskFull);
    dos::FailNthCall(dos::Call::Write, 1, dos::ErrDiskFull);
    dos::ClearInjectedFailures();
    // Succeeds only because the failure armed just above was dropped before any write could meet
    // it.
    EXPECT_EQ(dos::Write(h, "y", 1), 1);
    dos::Close(h);
}
