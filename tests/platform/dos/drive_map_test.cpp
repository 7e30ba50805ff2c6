// The drive map, the current drive and directory, and DOS paths made whole.
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An environment variable for one scope; the drive map is read again after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) { Env.emplace(name, value); }
    ~EnvVar()
    {
        Env.reset();
        dos::ReloadDriveMap();
    }

private:
    std::optional<support::ScopedEnv> Env;
};

// The numbers of the mapped drives in rising order, 0 for a: to 25 for z:. A drive whose directory
// is missing is still listed, since only the mapping is asked for.
std::vector<int> MappedDrives()
{
    std::vector<int> drives;
    for (int d = 0; d < 26; ++d) {
        if (!dos::DriveHostDirectory(d).empty())
            drives.push_back(d);
    }
    return drives;
}

} // namespace

TEST(DriveMap, ReadsTheLinkFolderAndAddsZForTheHostRoot)
{
    fixtures::TempDrive drive("c");
    const std::string other = drive.MakeHostDir("other");
    // A relative target counts from the folder that holds the link, so this leads to the same
    // directory as the absolute path in other.
    fs::create_directory_symlink("../other", drive.MapFolder() + "/D:");  // relative, upper case
    // Neither this name nor "c::" is one letter and a colon, so neither may add a drive or replace
    // c:.
    fs::create_directory_symlink(other, drive.MapFolder() + "/com1");
    fs::create_directory_symlink(other, drive.MapFolder() + "/c::");
    fs::create_directory_symlink(drive.Root() + "/missing", drive.MapFolder() + "/f:");
    dos::ReloadDriveMap();

    // c:, d: and the dangling f: come from links; 25 is z:, which has no link and is added for the
    // root.
    EXPECT_EQ(MappedDrives(), (std::vector<int>{2, 3, 5, 25}));
    EXPECT_EQ(dos::DriveHostDirectory(2), drive.HostDir('c'));
    EXPECT_EQ(dos::DriveHostDirectory(3), other);
    EXPECT_EQ(dos::DriveHostDirectory(25), "/");
    EXPECT_TRUE(dos::DrivePresent(2));
    EXPECT_TRUE(dos::DrivePresent(25));
    EXPECT_FALSE(dos::DrivePresent(5));   // mapped, but its directory is missing
    // 4 is a letter without a link; -1 and 26 lie just outside the range and must be answered
    // without a failure.
    EXPECT_FALSE(dos::DrivePresent(4));
    EXPECT_FALSE(dos::DrivePresent(-1));
    EXPECT_FALSE(dos::DrivePresent(26));
    EXPECT_EQ(dos::DriveHostDirectory(26), "");

    // A drive for the root already: no z:.
    drive.Map('y', "/");
    EXPECT_EQ(MappedDrives(), (std::vector<int>{2, 3, 5, 24}));
}

TEST(DriveMap, FallsBackToThePrefixThenToCForTheRoot)
{
    fixtures::TempDrive drive("c");
    const std::string prefix = drive.MakeHostDir("prefix");
    const std::string driveC = drive.MakeHostDir("prefix/drive_c");
    fs::create_directory(prefix + "/dosdevices");
    // The prefix has its own z: for the root, so here 25 comes from a link and is not added.
    fs::create_directory_symlink("../drive_c", prefix + "/dosdevices/c:");
    fs::create_directory_symlink("/", prefix + "/dosdevices/z:");
    const std::string home = drive.MakeHostDir("home");

    // Unset for the whole test, so that the map has to come from the fallbacks. Declared after the
    // drive, it is destroyed before it and restores the variable while the drive is still there.
    EnvVar own("QUELBIN_DOSDEVICES", nullptr);
    {
        EnvVar wine("WINEPREFIX", prefix.c_str());
        dos::ReloadDriveMap();
        EXPECT_EQ(MappedDrives(), (std::vector<int>{2, 25}));
        EXPECT_EQ(dos::DriveHostDirectory(2), driveC);
    }
    {
        EnvVar wine("WINEPREFIX", nullptr);
        EnvVar homeDir("HOME", home.c_str());
        dos::ReloadDriveMap();
        // This home has no .wine folder yet, so c: becomes the root. As the root then has a drive,
        // no z: is added.
        EXPECT_EQ(MappedDrives(), (std::vector<int>{2}));
        EXPECT_EQ(dos::DriveHostDirectory(2), "/");

        fs::create_directory(home + "/.wine");
        // The c: link inside is relative and resolves from the real folder in the prefix, so the
        // answer is the prefix's drive_c and not a directory under .wine.
        fs::create_directory_symlink(prefix + "/dosdevices", home + "/.wine/dosdevices");
        dos::ReloadDriveMap();
        EXPECT_EQ(dos::DriveHostDirectory(2), driveC);
    }
}

TEST(CurrentDirectory, IsKeptPerDriveApartFromTheProcesssDirectory)
{
    fixtures::TempDrive drive("cd");
    drive.AddDirectory('c', "Program Files/Sub");
    drive.AddDirectory('d', "data");
    drive.AddFile('c', "file.txt");
    // The process's own directory is noted here and compared at the end, to show that the DOS
    // calls leave it alone.
    char before[PATH_MAX];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);

    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\");
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\program files\\sub"));
    // A path with a drive but no leading backslash starts from that drive's own directory, here
    // still the root of d:.
    ASSERT_TRUE(dos::SetCurrentDirectory("d:data"));
    // The directory was set by its long name but is reported by its short alias, as "program
    // files" does not fit a DOS name.
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\prog~0co\\sub");
    EXPECT_EQ(dos::GetCurrentDirectory(3), "\\data");
    EXPECT_EQ(dos::GetCurrentDrive(), 2);  // setting a directory does not change drives
    ASSERT_TRUE(dos::SetCurrentDrive(3));
    EXPECT_EQ(dos::GetCurrentDrive(), 3);

    // Cleared so that the code read next can only come from the failing call.
    dos::SetLastError(0);
    EXPECT_FALSE(dos::SetCurrentDrive(7));
    EXPECT_EQ(dos::LastError(), dos::ErrInvalidDrive);
    // A file in place of a directory gives the same error as a path that does not exist.
    EXPECT_FALSE(dos::SetCurrentDirectory("c:\\file.txt"));
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
    EXPECT_FALSE(dos::SetCurrentDirectory("c:\\nowhere"));
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
    // The failed calls left the directory as it was.
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\prog~0co\\sub");

    char after[PATH_MAX];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);

    // Reloading the map also forgets the current drive and the directories: d: was current and c:
    // was in a subdirectory.
    dos::ReloadDriveMap();
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\");
}

TEST(CurrentDirectory, ReadsInFullAndRefusesADriveThatCannotBeRead)
{
    fixtures::TempDrive drive("cde");
    drive.AddDirectory('c', "Program Files/Sub");
    std::string path = "unchanged";
    ASSERT_TRUE(dos::GetCurrentPath(2, path));
    EXPECT_EQ(path, "c:\\");
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\program files\\sub"));
    ASSERT_TRUE(dos::GetCurrentPath(2, path));
    EXPECT_EQ(path, "c:\\prog~0co\\sub");

    // An absent drive, and a directory taken away under its drive.
    dos::SetLastError(0);
    path = "unchanged";
    EXPECT_FALSE(dos::GetCurrentPath(7, path));
    EXPECT_EQ(dos::LastError(), dos::ErrInvalidDrive);
    std::filesystem::remove_all(drive.Host('c', "Program Files"));
    EXPECT_FALSE(dos::GetCurrentPath(2, path));
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
    EXPECT_EQ(path, "unchanged");
    std::filesystem::remove_all(drive.HostDir('e'));
    EXPECT_FALSE(dos::GetCurrentPath(4, path));
    EXPECT_EQ(dos::LastError(), dos::ErrInvalidDrive);
}

TEST(FullPath, MakesAPathAbsoluteAndPlain)
{
    fixtures::TempDrive drive("cd");
    drive.AddDirectory('c', "work/sub");
    // Only c: gets a directory, which is why "file.txt" lands in c:\work while "d:x" lands in the
    // root of d:.
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\work"));
    struct Case {
        const char* path;
        const char* full;
    };
    const Case cases[] = {
        {"file.txt", "c:\\work\\file.txt"},
        {"sub\\..\\x", "c:\\work\\x"},
        {"\\a\\.\\b", "c:\\a\\b"},
        {"..\\..\\..", "c:\\"},
        {"C:/A/B/", "c:\\a\\b"},
        {"c:", "c:\\work"},
        {"d:x", "d:\\x"},
        {"D:\\\\Dir\\\\", "d:\\dir"},
        {"", "c:\\work"},
        {"*.*", "c:\\work\\*.*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::FullPath(c.path), c.full) << c.path;
}

TEST(DosPathOf, NamesAHostPathThroughTheDriveWithTheLongestPrefix)
{
    fixtures::TempDrive drive("c");
    const std::string file = drive.AddFile('c', "Some Dir/file.txt");
    std::string dosPath;
    ASSERT_TRUE(dos::DosPathOf(file, dosPath));
    EXPECT_EQ(dosPath, "c:\\some~p8r\\file.txt");
    // Through a link to the file's directory, the same file.
    const std::string link = drive.Root() + "/link";
    fs::create_directory_symlink(drive.Host('c', "Some Dir"), link);
    ASSERT_TRUE(dos::DosPathOf(link + "/file.txt", dosPath));
    EXPECT_EQ(dosPath, "c:\\some~p8r\\file.txt");

    // Outside c:, z: stands for the root.
    const std::string outside = drive.MakeHostDir("outside");
    ASSERT_TRUE(dos::DosPathOf(outside, dosPath));
    std::string back;
    ASSERT_TRUE(dos::HostPath(dosPath, back));
    EXPECT_EQ(back, outside);
    EXPECT_EQ(dosPath.substr(0, 3), "z:\\");

    dos::SetLastError(0);
    EXPECT_FALSE(dos::DosPathOf(drive.Host('c', "missing.txt"), dosPath));
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);
    // A directory whose name has no ANSI form is named by its alias.
    const std::string unnamed = drive.AddFile('c', "\xE4\xB8\xAD/inside.txt");
    ASSERT_TRUE(dos::DosPathOf(unnamed, dosPath));
    EXPECT_EQ(dosPath, "c:\\_~8rr\\inside.txt");
    ASSERT_TRUE(dos::HostPath(dosPath, back));
    EXPECT_EQ(back, unnamed);
}

TEST(Volume, GivesASerialNumberAndTheFileSystemsName)
{
    fixtures::TempDrive drive("cd");
    uint32_t serialC = 0, serialD = 0;
    std::string fsC, fsD;
    ASSERT_TRUE(dos::GetVolumeInformation(2, serialC, fsC));
    ASSERT_TRUE(dos::GetVolumeInformation(3, serialD, fsD));
    EXPECT_FALSE(fsC.empty());
    EXPECT_EQ(fsC, fsD);          // both drives live on the same file system
    // The serial number belongs to the file system, not to the drive letter.
    EXPECT_EQ(serialC, serialD);
    // A second file system is compared only on hosts that have this directory; 18 below is s:.
    if (fs::is_directory("/dev/shm")) {
        drive.Map('s', "/dev/shm");
        uint32_t serialS = 0;
        std::string fsS;
        ASSERT_TRUE(dos::GetVolumeInformation(18, serialS, fsS));
        // When the temporary directory has the same type of file system, the names cannot tell the
        // two apart and the check is passed over.
        if (fsS != fsC) {
            EXPECT_EQ(fsS, "TMPFS");
            EXPECT_NE(serialS, serialC);
        }
    }
    dos::SetLastError(0);
    // 6 is g:, which is not mapped.
    EXPECT_FALSE(dos::GetVolumeInformation(6, serialC, fsC));
    EXPECT_EQ(dos::LastError(), dos::ErrInvalidDrive);
}
