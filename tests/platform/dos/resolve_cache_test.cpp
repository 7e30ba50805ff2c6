// Paths resolved again after the directories on their way changed, through
// the DOS layer and behind its back.
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using fixtures::TempDrive;

namespace fs = std::filesystem;

namespace {

// Puts a fixed text in place of a failure, so a path that does not resolve compares unequal to any
// real host path and is readable in a failed check.
std::string HostOf(const std::string& dosPath)
{
    std::string host;
    return dos::HostPath(dosPath, host) ? host : std::string("(none)");
}

} // namespace

TEST(ResolvedDirectories, FollowRenamesBehindTheLayersBack)
{
    TempDrive drive("c");
    drive.AddFile('c', "a/b/old.exe", "x");
    // This lookup has to come before the rename. It makes the layer resolve the directories once,
    // so that there is something it could wrongly hold on to; the other tests here open in the
    // same way.
    ASSERT_TRUE(dos::Exists("c:\\a\\b\\old.exe"));
    fs::rename(drive.Host('c', "a"), drive.Host('c', "z"));
    EXPECT_FALSE(dos::Exists("c:\\a\\b\\old.exe"));
    EXPECT_TRUE(dos::Exists("c:\\z\\b\\old.exe"));
    // Exists could be right for the wrong directory, so the host path is compared as well.
    EXPECT_EQ(HostOf("c:\\z\\b\\old.exe"), drive.Host('c', "z/b/old.exe"));

    // A new directory of the old name is another directory.
    drive.AddFile('c', "a/b/new.exe", "y");
    EXPECT_TRUE(dos::Exists("c:\\a\\b\\new.exe"));
    // The old file moved away with its directory. Finding it here would mean that the name "a"
    // still led to the renamed one.
    EXPECT_FALSE(dos::Exists("c:\\a\\b\\old.exe"));
}

TEST(ResolvedDirectories, SeeDirectoriesDeletedAndReplacedByFiles)
{
    TempDrive drive("c");
    drive.AddFile('c', "top/mid/low/f.dll", "x");
    ASSERT_TRUE(dos::IsDirectory("c:\\top\\mid\\low"));
    ASSERT_TRUE(dos::Exists("c:\\top\\mid\\low\\f.dll"));
    // Removes a directory in the middle of the path, so both it and the one below it, resolved a
    // moment ago, are gone while "top" remains.
    fs::remove_all(drive.Host('c', "top/mid"));
    EXPECT_FALSE(dos::Exists("c:\\top\\mid\\low\\f.dll"));
    EXPECT_EQ(dos::Open("c:\\top\\mid\\low\\f.dll", dos::OpenRead), -1);
    // The error is about the path and not the file, because the file's directory is what is
    // missing.
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);

    // The name exists again but as a file, so a path through it must go on failing with the same
    // error.
    drive.AddFile('c', "top/mid", "now a file");
    EXPECT_FALSE(dos::IsDirectory("c:\\top\\mid"));
    EXPECT_EQ(dos::Open("c:\\top\\mid\\low\\f.dll", dos::OpenRead), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
}

TEST(ResolvedDirectories, FollowChangesMadeThroughTheLayer)
{
    TempDrive drive("c");
    drive.AddFile('c', "one/two/f.exe", "x");
    ASSERT_TRUE(dos::Exists("c:\\one\\two\\f.exe"));
    // Renames the directory through the layer, after a path below it has been resolved under the
    // old name.
    ASSERT_EQ(dos::Rename("c:\\one\\two", "c:\\one\\three"), 0);
    EXPECT_FALSE(dos::Exists("c:\\one\\two\\f.exe"));
    EXPECT_TRUE(dos::Exists("c:\\one\\three\\f.exe"));
    ASSERT_EQ(dos::MakeDirectory("c:\\one\\two"), 0);
    EXPECT_TRUE(dos::IsDirectory("c:\\one\\two"));
    const int h = dos::Create("c:\\one\\two\\g.exe");
    ASSERT_GE(h, 5);
    dos::Close(h);
    EXPECT_TRUE(dos::Exists("c:\\one\\two\\g.exe"));
    // The file goes first, as a directory that still holds something cannot be removed.
    ASSERT_EQ(dos::Delete("c:\\one\\two\\g.exe"), 0);
    ASSERT_EQ(dos::RemoveDirectory("c:\\one\\two"), 0);
    EXPECT_FALSE(dos::Exists("c:\\one\\two\\g.exe"));
}

TEST(ResolvedDirectories, KeepAliasesWhenANameArrivesBeside)
{
    TempDrive drive("c");
    const std::string file = drive.AddFile('c', "longdirectoryname/f.exe", "x");
    std::string viaAlias;
    // The path is asked from the layer instead of written out, so the test does not depend on how
    // the alias is spelled.
    ASSERT_TRUE(dos::DosPathOf(file, viaAlias));
    ASSERT_EQ(HostOf(viaAlias), file);
    // The new name begins with the whole of the old one, so the two compete for a similar alias.
    // The path given out earlier must keep leading to the first directory.
    drive.AddDirectory('c', "longdirectoryname2");
    std::string again;
    ASSERT_TRUE(dos::DosPathOf(file, again));
    EXPECT_EQ(again, viaAlias);
    EXPECT_EQ(HostOf(viaAlias), file);
    EXPECT_EQ(HostOf("c:\\longdirectoryname2"), drive.Host('c', "longdirectoryname2"));
}

TEST(ResolvedDirectories, HideADirectoryThatBecomesADrive)
{
    TempDrive drive("cd");
    drive.AddFile('c', "shared/f.exe", "x");
    ASSERT_TRUE(dos::Exists("c:\\shared\\f.exe"));
    // Moves d from its own folder to one inside c. Nothing changes on the host, so the layer has
    // to drop what it resolved on account of the mapping alone.
    drive.Map('d', drive.Host('c', "shared"));
    EXPECT_FALSE(dos::Exists("c:\\shared\\f.exe"));
    EXPECT_TRUE(dos::Exists("d:\\f.exe"));
}

TEST(ResolvedDirectories, SeeADriveRootReplacedBehindTheLayersBack)
{
    TempDrive drive("c");
    drive.AddFile('c', "old.exe", "x");
    ASSERT_TRUE(dos::Exists("c:\\old.exe"));
    const std::string root = drive.HostDir('c');
    // The drive stays mapped to the same host path while its directory moves away; adding a file
    // then creates a new directory there, with different content.
    fs::rename(root, root + ".gone");
    drive.AddFile('c', "new.exe", "y");
    EXPECT_FALSE(dos::Exists("c:\\old.exe"));
    EXPECT_TRUE(dos::Exists("c:\\new.exe"));
    EXPECT_EQ(HostOf("c:\\new.exe"), drive.Host('c', "new.exe"));
}

TEST(ResolvedDirectories, SeeADriveRootArriveBehindTheLayersBack)
{
    TempDrive drive("c");
    drive.AddFile('c', "f.exe", "x");
    const std::string later = drive.Host('c', "later");
    // Maps d to a directory that does not exist yet. The failed lookup on d below must not be
    // remembered once the directory is there.
    drive.Map('d', later);
    ASSERT_TRUE(dos::Exists("c:\\f.exe"));
    ASSERT_FALSE(dos::Exists("d:\\g.exe"));
    fs::create_directory(later);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the checks.
    std::ofstream(later + "/g.exe") << "y";
    // The new drive's host directory is reached through its own drive only.
    EXPECT_FALSE(dos::Exists("c:\\later\\g.exe"));
    EXPECT_FALSE(dos::IsDirectory("c:\\later"));
    EXPECT_TRUE(dos::Exists("d:\\g.exe"));
}

TEST(ResolvedDirectories, FollowANameThatNowMatchesAnotherDirectory)
{
    TempDrive drive("c");
    drive.AddFile('c', "b/f.exe", "old");
    // While "b" is alone, the DOS path leads to it. This needs a host file system that tells "b"
    // from "B", as both exist side by side afterwards.
    ASSERT_EQ(HostOf("c:\\b\\f.exe"), drive.Host('c', "b/f.exe"));
    // "B" comes first in host order and takes the short name B.
    drive.AddFile('c', "B/f.exe", "new");
    EXPECT_EQ(HostOf("c:\\b\\f.exe"), drive.Host('c', "B/f.exe"));
}

TEST(ResolvedDirectories, LoseAccessWhenADirectoryOnTheWayIsLocked)
{
    TempDrive drive("c");
    drive.AddFile('c', "open/inner/f.exe", "x");
    ASSERT_TRUE(dos::Exists("c:\\open\\inner\\f.exe"));
    const std::string open = drive.Host('c', "open");
    fs::permissions(open, fs::perms::none);
    std::error_code denied;
    if (fs::exists(drive.Host('c', "open/inner"), denied)) {
        fs::permissions(open, fs::perms::owner_all);
        GTEST_SKIP() << "running as root";
    }
    const bool seen = dos::Exists("c:\\open\\inner\\f.exe");
    fs::permissions(open, fs::perms::owner_all);
    EXPECT_FALSE(seen);
}
