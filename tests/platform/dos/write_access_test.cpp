// The read-only attribute as the find gives it, and what an open by path
// reaches: the rules the host applies to a write, asked without writing.
#include "child_process.h"
#include "listing.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using dostest::FindAll;
using dostest::Found;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kOtherGroup = 4321;

// 1 when the find shows the name read-only, 0 when not, 2 when it is not
// shown at all.
int ReadOnlyBit(const std::string& pattern, const std::string& name)
{
    for (const Found& f : FindAll(pattern, dos::AttrDirectory)) {
        if (f.name == name)
            return (f.attrib & dos::AttrReadOnly) ? 1 : 0;
    }
    return 2;
}

std::string ReadThrough(const std::string& dosPath)
{
    const int handle = dos::Open(dosPath, dos::OpenRead);
    if (handle < 0)
        return "(error " + std::to_string(dos::LastError()) + ")";
    char buffer[64];
    const int got = dos::Read(handle, buffer, sizeof buffer);
    dos::Close(handle);
    return std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0);
}

} // namespace

TEST(WriteAccess, RootMayWriteAFileWithoutWriteBits)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "asks as root";
    fixtures::TempDrive drive("c");
    chmod(drive.AddFile('c', "locked.txt").c_str(), 0444);
    chmod(drive.AddFile('c', "none.txt").c_str(), 0);
    EXPECT_EQ(ReadOnlyBit("c:\\*.*", "LOCKED.TXT"), 0);
    EXPECT_EQ(ReadOnlyBit("c:\\*.*", "NONE.TXT"), 0);
}

TEST(WriteAccess, OwnerGroupOrOthersBitsDecideForAnOrdinaryUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give files owners and drop to another user";
    fixtures::TempDrive drive("c");
    chmod(drive.Root().c_str(), 0755);
    struct Case {
        const char* name;  // an 8.3 name: its own short name
        uid_t owner;
        gid_t group;
        mode_t mode;
        int readOnly;
    };
    // The child runs as nobody:nogroup with kOtherGroup beside.
    const Case cases[] = {
        {"OWN.TXT", kNobody, 0, 0200, 0},             // the owner's bit
        {"OWNNO.TXT", kNobody, kNogroup, 0022, 1},    // the owner's bit alone counts for the owner
        {"GROUP.TXT", 0, kNogroup, 0020, 0},          // the process's own group
        {"SUPP.TXT", 0, kOtherGroup, 0020, 0},        // a supplementary group
        {"GROUPNO.TXT", 0, kOtherGroup, 0602, 1},     // a member's rights are the group's
        {"OTHERS.TXT", 0, 0, 0002, 0},
        {"NOBODY.TXT", 0, 0, 0644, 1},
        {"SUBDIR", 0, 0, 0755, 1},                    // a directory by the same rules
        {"OPENDIR", 0, 0, 0777, 0},
    };
    for (const Case& c : cases) {
        const std::string lower = [&] {
            std::string s = c.name;
            for (char& ch : s)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        }();
        const std::string host = std::string(c.name).find('.') == std::string::npos ? drive.AddDirectory('c', lower)
                                                                                    : drive.AddFile('c', lower);
        ASSERT_EQ(chown(host.c_str(), c.owner, c.group), 0) << c.name;
        ASSERT_EQ(chmod(host.c_str(), c.mode), 0) << c.name;
    }
    for (const Case& c : cases) {
        const int got = dostest::RunInChild([&] {
            const gid_t groups[] = {kOtherGroup};
            if (setgroups(1, groups) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)
                return 8;
            return ReadOnlyBit("c:\\*.*", c.name);
        });
        EXPECT_EQ(got, c.readOnly) << c.name;
    }
}

TEST(WriteAccess, EverythingOnAReadOnlyMountIsReadOnlyEvenForRoot)
{
    fixtures::TempDrive drive("c");
    drive.AddDirectory('c', "ro");
    drive.AddDirectory('c', "other");
    const std::string mountPoint = drive.Host('c', "ro");
    const int result = dostest::RunInChild([&] {
        if (!dostest::MountTmpfs(mountPoint))
            return 9;
        const int fd = creat((mountPoint + "/file.txt").c_str(), 0666);
        if (fd < 0 || close(fd) != 0 || mkdir((mountPoint + "/sub").c_str(), 0777) != 0)
            return 10;
        dos::ReloadDriveMap();
        const int before = ReadOnlyBit("c:\\ro\\*.*", "FILE.TXT");
        // Read-only as a mount, the file system itself as it was.
        if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return 9;
        const int file = ReadOnlyBit("c:\\ro\\*.*", "FILE.TXT");
        const int sub = ReadOnlyBit("c:\\ro\\*.*", "SUB");
        // The directory mounted on is the mount's root; beside it nothing changed.
        const int root = ReadOnlyBit("c:\\*.*", "RO");
        const int outside = ReadOnlyBit("c:\\*.*", "OTHER");
        return before | file << 1 | sub << 2 | root << 3 | outside << 4;
    });
    if (result == 9)
        GTEST_SKIP() << "the host lets no test mount a file system";
    EXPECT_EQ(result, 0b01110);
}

TEST(WriteAccess, ALinkIsAskedAboutTheFileItLeadsTo)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "target.txt");
    drive.AddSymlink('c', "link.txt", "target.txt");
    EXPECT_EQ(ReadOnlyBit("c:\\*.*", "LINK.TXT"), 0);
    if (geteuid() != 0)
        return;
    chmod(drive.Root().c_str(), 0755);
    chmod(drive.Host('c', "target.txt").c_str(), 0444);
    EXPECT_EQ(dostest::RunInChild([] {
                  if (setgid(kNogroup) != 0 || setuid(kNobody) != 0)
                      return 8;
                  return ReadOnlyBit("c:\\*.*", "LINK.TXT");
              }),
              1);
}

TEST(OpenByPath, ReachesTheFileTheNameMeansWhateverItIs)
{
    fixtures::TempDrive drive("c");
    // Two spellings of one 8.3 name: the short name names the first, the
    // alias the second.
    drive.AddFile('c', "case/README.TXT", "upper");
    drive.AddFile('c', "case/readme.txt", "lower");
    drive.AddFile('c', "Long File Name.text", "long");
    drive.AddFile('c', "target.txt", "target");
    drive.AddSymlink('c', "link.txt", "target.txt");
    drive.AddDirectory('c', "real/sub");
    drive.AddFile('c', "real/sub/inner.txt", "inner");
    drive.AddSymlink('c', "linkdir", "real");
    drive.AddFifo('c', "pipe");
    struct Case {
        const char* path;
        const char* read;
    };
    const Case cases[] = {
        {"c:\\case\\readme.txt", "upper"},
        {"c:\\CASE\\README.TXT", "upper"},
        {"c:\\case\\read~pso.txt", "lower"},
        {"c:\\long file name.TEXT", "long"},
        {"c:\\link.txt", "target"},
        {"c:\\real\\sub\\inner.txt", "inner"},
        {"c:\\linkdir\\sub\\inner.txt", "(error 3)"},  // never through a link to a directory
        {"c:\\pipe", "(error 2)"},
        {"c:\\real", "(error 5)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadThrough(c.path), c.read) << c.path;

    // A name that became a link since it was listed, and one that became
    // a directory, are taken for what they are now.
    EXPECT_EQ(ReadThrough("c:\\target.txt"), "target");
    std::filesystem::remove(drive.Host('c', "target.txt"));
    drive.AddFile('c', "other.txt", "other");
    std::filesystem::create_symlink("other.txt", drive.Host('c', "target.txt"));
    EXPECT_EQ(ReadThrough("c:\\target.txt"), "other");
    std::filesystem::remove(drive.Host('c', "target.txt"));
    std::filesystem::create_directory(drive.Host('c', "target.txt"));
    EXPECT_EQ(ReadThrough("c:\\target.txt"), "(error 5)");
}

TEST(OpenByPath, AFileInADirectoryThatMayNotBeReadCannotBeNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "root reads every directory: drop to another user";
    fixtures::TempDrive drive("c");
    chmod(drive.Root().c_str(), 0755);
    drive.AddFile('c', "open/file.txt", "open");
    drive.AddFile('c', "closed/file.txt", "closed");
    chmod(drive.Host('c', "open/file.txt").c_str(), 0644);
    chmod(drive.Host('c', "closed/file.txt").c_str(), 0644);
    chmod(drive.Host('c', "closed").c_str(), 0311);  // searchable, not readable
    const int result = dostest::RunInChild([] {
        if (setgid(kNogroup) != 0 || setuid(kNobody) != 0)
            return 8;
        int error = 0;
        FindAll("c:\\closed\\*.*", 0, &error);
        const bool findRefused = error == dos::ErrAccessDenied;
        const bool openRefused = ReadThrough("c:\\closed\\file.txt") == "(error 5)";
        const bool openWorks = ReadThrough("c:\\open\\file.txt") == "open";
        return (findRefused ? 1 : 0) | (openRefused ? 2 : 0) | (openWorks ? 4 : 0);
    });
    EXPECT_EQ(result, 7);
}
