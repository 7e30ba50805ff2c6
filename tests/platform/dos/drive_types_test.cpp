// The drive services: the drive-type query, the CD-ROM extension, the
// absolute read of a RAM disk's boot sector, the volume-label find and the
// network connection, over a replaced file-system probe and over the host's.
#include "child_process.h"
#include "listing.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/probed_drives.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/mount.h>

namespace fs = std::filesystem;
using dostest::FindAll;
using dostest::Names;
using fixtures::TempDrive;
using Info = dos::FileSystemInfo;
using Strings = std::vector<std::string>;

namespace {

using fixtures::Kind;
using fixtures::ProbedDrives;

// Zero-based drive number as the drive calls take it: 'a' gives 0, 'e' gives 4. Pass lower case
// only; 'H' would come out negative.
int DriveOf(char letter)
{
    return letter - 'a';
}

// Reads two bytes low byte first, as boot-sector fields are stored: 00 02 at offset 0x0B gives
// 0x0200, which is 512.
uint16_t Get16(const uint8_t* s, size_t at)
{
    return static_cast<uint16_t>(s[at] | s[at + 1] << 8);
}

// The low word comes first. The high word is widened to unsigned before the shift, because a
// uint16_t promotes to signed int and a value of 0x8000 or more would run into the sign bit.
uint32_t Get32(const uint8_t* s, size_t at)
{
    return Get16(s, at) | static_cast<uint32_t>(Get16(s, at + 2)) << 16;
}

} // namespace

TEST(DriveType, FollowsTheFileSystemUnderTheDrive)
{
    struct Case {
        Info info;
        int type;
    };
    const Case cases[] = {
        {Kind("ext4", "/dev/sda1"), dos::DriveFixed},
        {Kind("overlay", "overlay"), dos::DriveFixed},
        {Kind("vfat", "/dev/sdb1", true), dos::DriveRemovable},
        {Kind("ext4", "/dev/sdc", true), dos::DriveRemovable},
        // A CD-ROM answers remote, removable or not.
        {Kind("iso9660", "/dev/sr0", true), dos::DriveRemote},
        {Kind("udf", "/dev/sr1"), dos::DriveRemote},
        {Kind("nfs", "fileserver:/export"), dos::DriveRemote},
        {Kind("nfs4", "fileserver:/"), dos::DriveRemote},
        {Kind("cifs", "//server/share"), dos::DriveRemote},
        {Kind("smb3", "//server/share"), dos::DriveRemote},
        {Kind("smbfs", "//server/share"), dos::DriveRemote},
        {Kind("fuse.sshfs", "me@host:/home/me"), dos::DriveRemote},
        {Kind("9p", "hostshare"), dos::DriveRemote},
        {Kind("afs", "AFS"), dos::DriveRemote},
        {Kind("ceph", "10.0.0.1:6789:/"), dos::DriveRemote},
        {Kind("glusterfs", "gluster:/vol"), dos::DriveRemote},
        {Kind("fuse.glusterfs", "gluster:/vol"), dos::DriveRemote},
        {Kind("fuse.rclone", "remote:"), dos::DriveRemote},
        // A network mount counts as network before its device's flag.
        {Kind("nfs", "fileserver:/export", true), dos::DriveRemote},
        // Other fuse mounts: network only when the source names a host.
        {Kind("fuse", "sshfs#me@host:"), dos::DriveRemote},
        {Kind("fuse.s3fs", "bucket"), dos::DriveRemote},
        {Kind("fuseblk", "/dev/sdb2"), dos::DriveFixed},
        {Kind("fuse.gvfsd-fuse", "gvfsd-fuse"), dos::DriveFixed},
        {Kind("fuse.portal", "portal"), dos::DriveFixed},
        // The query calls a RAM disk fixed; its boot sector tells it.
        {Kind("tmpfs", "tmpfs"), dos::DriveFixed},
        {Kind("ramfs", "ramfs"), dos::DriveFixed},
    };
    // Each row takes one drive letter from 'a' on. The 26 rows now use all of them, so one more
    // stops the build instead of running past 'z'.
    static_assert(std::size(cases) <= 26);
    ProbedDrives drives;
    // The row index serves as both the letter offset and the drive number in the query below, so
    // row 0 is a: and row 4, the first CD-ROM, is e:. All drives are in place before the first
    // query.
    for (size_t i = 0; i < std::size(cases); ++i)
        drives.Add(static_cast<char>('a' + i), cases[i].info);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(dos::GetDriveType(static_cast<int>(i)), cases[i].type)
            << cases[i].info.Type << " " << cases[i].info.Source;
    }
}

TEST(DriveType, AnAbsentOrUnknownDriveIsZero)
{
    // Only c: and f: can answer with a type. The others fail in different ways: d: leads to a
    // missing directory, e: to a plain file, g: to a real directory the probe has no answer for,
    // and h: is not mapped at all.
    ProbedDrives drives("c");
    drives.Set('c', Kind("ext4"));
    drives.Drive().Map('d', drives.Drive().Root() + "/no-such-dir");
    drives.Drive().Map('e', drives.Drive().AddFile('c', "plain-file"));
    drives.Add('f', Kind("ext4"));
    drives.Drive().MakeHostDir("unknown");
    drives.Drive().Map('g', drives.Drive().Root() + "/unknown");  // the probe knows nothing of it

    EXPECT_EQ(dos::GetDriveType(DriveOf('c')), dos::DriveFixed);
    EXPECT_EQ(dos::GetDriveType(DriveOf('f')), dos::DriveFixed);
    // Taken after c: and f: have been queried, so that a rise can come only from the loop below.
    // The values -1 and 26 lie just outside the valid range of 0 to 25.
    const int before = drives.Probes();
    for (int drive : {DriveOf('d'), DriveOf('e'), DriveOf('h'), -1, 26})
        EXPECT_EQ(dos::GetDriveType(drive), dos::DriveUnknown) << drive;
    EXPECT_EQ(drives.Probes(), before) << "a drive without a host directory is never probed";
    // Kept out of the loop because g: does have a host directory and may be probed; here it is the
    // probe's lack of an answer that makes the type unknown.
    EXPECT_EQ(dos::GetDriveType(DriveOf('g')), dos::DriveUnknown);
}

TEST(DriveType, TheHostsRootIsANetworkDriveConnectedToTheRoot)
{
    ProbedDrives drives;
    drives.Add('c', Kind("ext4", "/dev/sda1"));
    drives.Add('d', Kind("iso9660", "/dev/sr0", true));
    ASSERT_EQ(dos::DriveHostDirectory(DriveOf('z')), "/");  // added by the map
    EXPECT_EQ(dos::GetDriveType(DriveOf('z')), dos::DriveUnknown) << "nothing known of it yet";

    // Whatever holds the root, it is no Windows drive.
    const Info roots[] = {
        Kind("ext4", "/dev/nvme0n1p2"), Kind("overlay", "overlay"), Kind("nfs", "fileserver:/export/root"),
        Kind("iso9660", "/dev/sr1", true), Kind("tmpfs", "tmpfs"), Kind("vfat", "/dev/sdb1", true),
    };
    for (const Info& root : roots) {
        drives.SetDirectory("/", root);
        EXPECT_EQ(dos::GetDriveType(DriveOf('z')), dos::DriveRemote) << root.Type;
        char name[80];
        unsigned size = sizeof name;
        ASSERT_EQ(dos::WNetGetConnection("Z:", name, &size), dos::NetSuccess) << root.Type;
        EXPECT_STREQ(name, "/") << root.Type;
        EXPECT_EQ(dos::CdRomDriveCheck(DriveOf('z')), 0) << root.Type;
        uint16_t count = 0, first = 0;
        ASSERT_TRUE(dos::CdRomInstallationCheck(count, first));
        EXPECT_EQ(count, 1) << root.Type;
        EXPECT_EQ(first, DriveOf('d')) << root.Type;
        uint8_t sector[dos::kSectorSize];
        EXPECT_EQ(dos::AbsoluteDiskRead(DriveOf('z'), 1, 0, sector, sizeof sector), dos::DiskNotReady) << root.Type;
        EXPECT_EQ(dos::GetDriveType(DriveOf('c')), dos::DriveFixed);
        EXPECT_TRUE(dos::IsDirectory("z:\\")) << "still a place to search";
    }

    // Any letter mapped to the root, by any spelling of it, is that drive;
    // then the map adds no z:.
    drives.SetDirectory("/", Kind("ext4", "/dev/sda2"));
    drives.Drive().Map('r', "//");
    EXPECT_EQ(dos::DriveHostDirectory(DriveOf('z')), "");
    EXPECT_EQ(dos::GetDriveType(DriveOf('r')), dos::DriveRemote);
    char name[80];
    unsigned size = 1;
    EXPECT_EQ(dos::WNetGetConnection("r:", name, &size), dos::NetMoreData);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(dos::WNetGetConnection("r:", name, &size), dos::NetSuccess);
    EXPECT_STREQ(name, "/");
    size = sizeof name;
    EXPECT_EQ(dos::WNetGetConnection("C:", name, &size), dos::NetNotConnected);
}

TEST(CdRomExtension, CountsTheCdDrivesAndChecksEach)
{
    // The CD drives e: and g: are not neighbours: f: between them is a network drive. The expected
    // count is therefore 2 with first drive 4, and the drives in between have to be checked one by
    // one.
    ProbedDrives drives;
    drives.Add('c', Kind("ext4", "/dev/sda1"));
    drives.Add('e', Kind("iso9660", "/dev/sr0", true));
    drives.Add('f', Kind("nfs", "srv:/x"));
    drives.Add('g', Kind("udf", "/dev/sr1"));

    uint16_t count = 0, first = 0;
    ASSERT_TRUE(dos::CdRomInstallationCheck(count, first));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, DriveOf('e'));
    for (char letter : std::string("cdefgh"))
        EXPECT_EQ(dos::CdRomDriveCheck(DriveOf(letter)) != 0, letter == 'e' || letter == 'g') << letter;
    EXPECT_EQ(dos::CdRomDriveCheck(-1), 0);
    EXPECT_EQ(dos::CdRomDriveCheck(26), 0);

    // Unloaded, the extension answers nothing and leaves the count alone.
    dos::SetCdRomExtensionLoaded(false);
    // Values that differ from the 2 and 4 reported before and from zero, so that both a repeated
    // answer and a cleared one would be noticed.
    count = 7;
    first = 9;
    EXPECT_FALSE(dos::CdRomInstallationCheck(count, first));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(dos::CdRomDriveCheck(DriveOf('e')), 0);
    // Loaded again before the last part; otherwise the refusal there would come from the unloaded
    // extension and not from the missing CD drives.
    dos::SetCdRomExtensionLoaded(true);

    // Without a CD drive the extension has nothing to report either.
    drives.Drive().Unmap('e');
    // The network drive f: stays mapped. It is remote to the type query, like a CD-ROM, but must
    // not be counted as one.
    drives.Drive().Unmap('g');
    count = 0;
    EXPECT_FALSE(dos::CdRomInstallationCheck(count, first));
    EXPECT_EQ(count, 0);
}

TEST(AbsoluteDiskRead, GivesARamDiskItsBootSector)
{
    ProbedDrives drives;
    drives.Add('c', Kind("ext4", "/dev/sda1"));
    drives.Add('r', Kind("tmpfs", "tmpfs", false, "ramdrive"));
    drives.Add('s', Kind("ramfs", "ramfs"));

    for (char letter : {'r', 's'}) {
        uint8_t s[dos::kSectorSize];
        memset(s, 0xCC, sizeof s);
        ASSERT_EQ(dos::AbsoluteDiskRead(DriveOf(letter), 1, 0, s, sizeof s), 0) << letter;
        EXPECT_EQ(s[0x15], 0xF8) << "media descriptor";
        EXPECT_EQ(s[0x10], 1) << "number of FATs";
        EXPECT_EQ(s[0], 0xEB);
        EXPECT_EQ(Get16(s, 0x0B), 512);
        EXPECT_EQ(s[0x1FE], 0x55);
        EXPECT_EQ(s[0x1FF], 0xAA);
        EXPECT_EQ(s[0x26], 0x29);
        // The geometry holds together: a FAT16 or FAT12 volume, clusters a
        // power of two, the FAT large enough for every cluster.
        const uint32_t total = Get16(s, 0x13) ? Get16(s, 0x13) : Get32(s, 0x20);
        const unsigned perCluster = s[0x0D];
        ASSERT_GT(total, 0u);
        ASSERT_TRUE(perCluster >= 1 && perCluster <= 64 && (perCluster & (perCluster - 1)) == 0);
        const uint32_t clusters = total / perCluster;
        EXPECT_LE(clusters, 65524u);
        const std::string fatName(reinterpret_cast<const char*>(s + 0x36), 8);
        EXPECT_EQ(fatName, clusters < 4085 ? "FAT12   " : "FAT16   ");
        EXPECT_GE(Get16(s, 0x16) * 512u * 8, (clusters + 2) * (clusters < 4085 ? 12u : 16u));
        const std::string label(reinterpret_cast<const char*>(s + 0x2B), 11);
        EXPECT_EQ(label, letter == 'r' ? "RAMDRIVE   " : "NO NAME    ");
    }

    // Every other read fails, and nothing past the buffer is touched.
    struct Case {
        char letter;
        unsigned count;
        uint32_t first;
        size_t size;
        int error;
    };
    const Case refused[] = {
        {'c', 1, 0, 512, dos::DiskNotReady},        // an ordinary disk
        {'d', 1, 0, 512, dos::DiskNotReady},        // no such drive
        {'r', 1, 1, 512, dos::DiskSectorNotFound},  // only the boot sector is there
        {'r', 2, 0, 1024, dos::DiskSectorNotFound},
        {'r', 1, 0xFFFFFFFF, 512, dos::DiskSectorNotFound},
        {'r', 2, 0, 1023, dos::DiskBadRequest},
        {'r', 1, 0, 0, dos::DiskBadRequest},
    };
    for (const Case& c : refused) {
        uint8_t buffer[1024 + 1];
        memset(buffer, 0xCC, sizeof buffer);
        EXPECT_EQ(dos::AbsoluteDiskRead(DriveOf(c.letter), c.count, c.first, buffer, c.size), c.error)
            << c.letter << " " << c.count << " at " << c.first;
        EXPECT_EQ(buffer[1024], 0xCC);
    }
    EXPECT_EQ(dos::AbsoluteDiskRead(DriveOf('r'), 1, 0, nullptr, 512), dos::DiskBadRequest);
    EXPECT_EQ(dos::AbsoluteDiskRead(DriveOf('r'), 0, 0, nullptr, 0), 0);

    // A stand-in reader answers for each sector in turn.
    dos::SetSectorReader([](int drive, uint32_t sector, uint8_t (&out)[dos::kSectorSize]) {
        memset(out, drive * 16 + static_cast<int>(sector), sizeof out);
        return sector < 2 ? 0 : dos::DiskSectorNotFound;
    });
    uint8_t two[2 * dos::kSectorSize];
    ASSERT_EQ(dos::AbsoluteDiskRead(DriveOf('c'), 2, 0, two, sizeof two), 0);
    EXPECT_EQ(two[0], DriveOf('c') * 16);
    EXPECT_EQ(two[dos::kSectorSize], DriveOf('c') * 16 + 1);
    EXPECT_EQ(dos::AbsoluteDiskRead(DriveOf('c'), 2, 1, two, sizeof two), dos::DiskSectorNotFound);
}

// A label is cut to eleven characters, trimmed and upper-cased; the name found has a dot after the
// eighth character if more follow, while the long name goes without. "ABCDEFGHI" is thus shown as
// "ABCDEFGH.I", and a label of eight or fewer gets no dot.
TEST(VolumeLabel, TheFindShowsItAsDosHoldsALabel)
{
    struct Case {
        const char* hostLabel;
        const char* shown;     // nullptr: the find finds no label
        const char* longName;
    };
    // A dot in the host label is itself replaced, so the only dot in a shown name is the inserted
    // one. In the accented row, UTF-8 becomes single ANSI bytes: the o-umlaut is upper-cased to
    // D6, and the sharp s stays DF. That literal is split before its "e", which would otherwise be
    // read as another digit of the hex escape.
    const Case cases[] = {
        {"DATADISK01", "DATADISK.01", "DATADISK01"},
        {"datadisk01", "DATADISK.01", "DATADISK01"},
        {"SYSTEM", "SYSTEM", "SYSTEM"},
        {"ABCDEFGH", "ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHI", "ABCDEFGH.I", "ABCDEFGHI"},
        {"ABCDEFGHIJK", "ABCDEFGH.IJK", "ABCDEFGHIJK"},
        {"abcdefghijklmnop", "ABCDEFGH.IJK", "ABCDEFGHIJK"},  // eleven characters at most
        {"my disk", "MY DISK", "MY DISK"},
        {"  padded  ", "PADDED", "PADDED"},
        {"backup     2024", "BACKUP", "BACKUP"},         // cut to eleven, then trimmed
        {"v1.2:x*y", "V1_2_X_Y", "V1_2_X_Y"},            // characters a label may not hold
        {"gr\xC3\xB6\xC3\x9F" "e", "GR\xD6\xDF" "E", "GR\xD6\xDF" "E"},  // ANSI casing
        {"\xE4\xB8\xAD\xE6\x96\x87", nullptr, nullptr},  // no ANSI form
        {"   ", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    static_assert(std::size(cases) <= 26);
    ProbedDrives drives;
    for (size_t i = 0; i < std::size(cases); ++i)
        drives.Add(static_cast<char>('a' + i), Kind("ext4", "/dev/sda1", false, cases[i].hostLabel));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string root = std::string(1, static_cast<char>('a' + i)) + ":\\";
        int error = -1;
        const auto found = FindAll(root + "*.*", dos::AttrVolume, &error);
        // A label that is empty after trimming, or that cannot be converted, counts as no label:
        // the find fails as if no file matched, and there is no entry to look at.
        if (!c.shown) {
            EXPECT_EQ(error, dos::ErrFileNotFound) << c.hostLabel;
            continue;
        }
        // Must stop the test on failure, since the lines below index the first entry.
        ASSERT_EQ(found.size(), 1u) << c.hostLabel;
        EXPECT_EQ(found[0].name, c.shown) << c.hostLabel;
        EXPECT_EQ(found[0].longName, c.longName) << c.hostLabel;
        EXPECT_EQ(found[0].attrib, dos::AttrVolume);
        EXPECT_EQ(found[0].size, 0u);
    }
}

TEST(VolumeLabel, OnlyTheRootsLabelFindHasIt)
{
    ProbedDrives drives;
    drives.Add('c', Kind("ext4", "/dev/sda1", false, "DATADISK01"));
    drives.Drive().AddFile('c', "dir/file.txt");

    // The label is matched in its dotted form and, on the next line, without the dot, in either
    // case.
    EXPECT_EQ(Names(FindAll("c:\\DATADISK.01", dos::AttrVolume)), (Strings{"DATADISK.01"}));
    EXPECT_EQ(Names(FindAll("c:\\datadisk01", dos::AttrVolume)), (Strings{"DATADISK.01"}));
    EXPECT_EQ(Names(FindAll("c:\\DATADISK.0?", dos::AttrVolume)), (Strings{"DATADISK.01"}));
    EXPECT_EQ(Names(FindAll("c:\\*", dos::AttrVolume)), Strings{});  // "*" has no extension
    EXPECT_EQ(Names(FindAll("c:\\OTHER", dos::AttrVolume)), Strings{});
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", dos::AttrVolume)), Strings{});
    // The ordinary find never lists the label.
    EXPECT_EQ(Names(FindAll("c:\\*.*", 0x37)), (Strings{"DIR"}));
}

TEST(NetConnection, GivesTheMountSourceOfANetworkDrive)
{
    ProbedDrives drives;
    drives.Add('c', Kind("ext4", "/dev/sda1"));
    drives.Add('e', Kind("iso9660", "/dev/sr0"));
    drives.Add('h', Kind("nfs", "fileserver:/export/home"));
    drives.Add('s', Kind("cifs", "//Server/Caf\xC3\xA9"));
    drives.Add('u', Kind("cifs", "//server/\xE4\xB8\xAD"));

    char name[80];
    // The size goes both ways: the caller passes the buffer's capacity, and a call that finds it
    // too small stores the size needed. It is therefore set anew before each call.
    unsigned size = sizeof name;
    ASSERT_EQ(dos::WNetGetConnection("H:", name, &size), dos::NetSuccess);
    EXPECT_STREQ(name, "fileserver:/export/home");
    size = sizeof name;
    ASSERT_EQ(dos::WNetGetConnection("s:", name, &size), dos::NetSuccess);
    // The source is converted from UTF-8 to ANSI, so the two bytes C3 A9 become the single byte
    // E9. The slashes and the case of the host name stay as mounted.
    EXPECT_STREQ(name, "//Server/Caf\xE9");

    // Exactly large enough, and one byte short.
    const unsigned needed = sizeof "fileserver:/export/home";
    size = needed;
    EXPECT_EQ(dos::WNetGetConnection("H:", name, &size), dos::NetSuccess);
    size = needed - 1;
    // A known filling, to show that a call that runs out of room writes no part of the name.
    memset(name, 'x', sizeof name);
    EXPECT_EQ(dos::WNetGetConnection("H:", name, &size), dos::NetMoreData);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(name[0], 'x');

    struct Case {
        const char* local;
        int result;
    };
    const Case refused[] = {
        {"C:", dos::NetNotConnected},   // a local disk
        {"E:", dos::NetNotConnected},   // a CD-ROM is remote to the drive-type query only
        {"D:", dos::NetNotConnected},   // not mapped
        {"U:", dos::NetNetError},       // a source with no ANSI form
        {"H", dos::NetBadLocalName},
        {"H:\\", dos::NetBadLocalName},
        {"", dos::NetBadLocalName},
        {"1:", dos::NetBadLocalName},
        {nullptr, dos::NetBadPointer},
    };
    for (const Case& c : refused) {
        size = sizeof name;
        EXPECT_EQ(dos::WNetGetConnection(c.local, name, &size), c.result) << (c.local ? c.local : "null");
    }
    EXPECT_EQ(dos::WNetGetConnection("H:", name, nullptr), dos::NetBadPointer);
    // A null buffer is an error as long as the size claims room in it. With a size of zero the
    // same call asks for the length, and gets the answer that a short buffer gets.
    size = 5;
    EXPECT_EQ(dos::WNetGetConnection("H:", nullptr, &size), dos::NetBadPointer);
    size = 0;
    EXPECT_EQ(dos::WNetGetConnection("H:", nullptr, &size), dos::NetMoreData);
    EXPECT_EQ(size, needed);
}

TEST(HostProbe, ReadsTheHostsMountTable)
{
    Info info;
    ASSERT_TRUE(dos::ProbeFileSystem("/", info));
    EXPECT_FALSE(info.Type.empty());
    EXPECT_FALSE(dos::ProbeFileSystem("/no/such/directory", info));
    EXPECT_FALSE(dos::ProbeFileSystem("", info));

    // Mounts of our own, in a namespace of the child's: a tmpfs whose
    // source needs the mount table's escapes, a tmpfs stacked over it, a
    // ramfs; each a RAM disk to the drive services.
    TempDrive drive("cdr");
    const std::string lower = drive.HostDir('c'), upper = drive.HostDir('d'), ram = drive.HostDir('r');
    // 77: no private mount here; other codes name the check that failed.
    const int result = dostest::RunInChild([&] {
        // The namespace has to come first: the conditions are evaluated in order, so nothing is
        // mounted unless the child has a mount table of its own.
        if (!dostest::EnterPrivateMountNamespace()
            || mount("ram disk\\one", lower.c_str(), "tmpfs", 0, "size=1m") != 0
            || mount("ramfs-test", ram.c_str(), "ramfs", 0, nullptr) != 0)
            return 77;
        Info got;
        // The mount table writes the space as \040 and the backslash as \134, and the probe must
        // turn both back. A tmpfs has no block device behind it, hence major number 0 and no
        // removable flag.
        if (!dos::ProbeFileSystem(lower, got) || got.Type != "tmpfs" || got.Source != "ram disk\\one"
            || got.Major != 0 || got.Removable || !got.Label.empty())
            return 1;
        // The subdirectory is no mount point itself, so the probe has to find the mount that
        // contains it.
        if (!fs::create_directory(lower + "/sub") || !dos::ProbeFileSystem(lower + "/sub", got)
            || got.Source != "ram disk\\one")
            return 2;
        // The same directory now has two entries in the mount table, and the one mounted last is
        // what a program sees there.
        if (mount("stacked", lower.c_str(), "tmpfs", 0, "size=1m") != 0 || !dos::ProbeFileSystem(lower, got)
            || got.Source != "stacked")
            return 3;
        if (!dos::ProbeFileSystem(ram, got) || got.Type != "ramfs")
            return 4;
        uint8_t s[dos::kSectorSize] = {};
        for (char letter : {'c', 'r'}) {
            // Drive c: is the stacked tmpfs and r: the ramfs. Both must be called fixed and still
            // give a boot sector with media byte 0xF8.
            if (dos::GetDriveType(DriveOf(letter)) != dos::DriveFixed
                || dos::AbsoluteDiskRead(DriveOf(letter), 1, 0, s, sizeof s) != 0 || s[0x15] != 0xF8)
                return 5;
        }
        // d: stays on the disk the test runs from, which is no RAM disk
        // unless the temporary directory itself is one.
        if (dos::ProbeFileSystem(upper, got) && got.Type != "tmpfs" && got.Type != "ramfs"
            && dos::AbsoluteDiskRead(DriveOf('d'), 1, 0, s, sizeof s) == 0)
            return 6;
        return 0;
    });
    if (result == 77)
        GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(result, 0);
}
