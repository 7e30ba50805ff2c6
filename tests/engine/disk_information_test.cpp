// DiskInformation over temporary drive maps whose file systems the tests
// name: drive kinds, volume texts, root lists, fixed drives, descriptions.
#include "engine/disk_information.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/probed_drives.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::TempDrive;
using Info = dos::FileSystemInfo;
using Strings = std::vector<std::string>;

namespace {

using fixtures::Kind;

// These builders fix the file system type, the source and the flag for one sort of drive, so a
// test varies just the label or the share. The flag is true for the stick and the disc and false
// for the fixed disk and the RAM disk. An empty label stands for a volume without a name.
Info FixedDisk(const std::string& label = "") { return Kind("ext4", "/dev/sda1", false, label); }
Info UsbStick(const std::string& label = "") { return Kind("vfat", "/dev/sdb1", true, label); }
Info CdDisc(const std::string& label = "") { return Kind("iso9660", "/dev/sr0", true, label); }
Info NetShare(const std::string& source) { return Kind("cifs", source); }
Info RamDisk(const std::string& label = "") { return Kind("tmpfs", "tmpfs", false, label); }

using Drives = fixtures::ProbedDrives;

// Drive numbers count from 0, so 'a' gives 0, 'd' gives 3 and 'z' gives 25. The letter must be
// lower case, since nothing is folded or checked here.
int D(char letter)
{
    return letter - 'a';
}

// The result is a copy, so it keeps its texts when the same list is refilled later. The pointer
// must not be null.
Strings Items(const TStringArray* list)
{
    return Strings(list->begin(), list->end());
}

// A boot sector with the two bytes the RAM-disk rule reads.
dos::SectorReader BootSector(uint8_t media, uint8_t fats, int* reads = nullptr)
{
    // The values are captured by copy, but `reads` is a copied pointer, so the counter must live
    // as long as the reader is installed. Drive and sector number are ignored: whichever drive is
    // read gets the same sector.
    return [=](int, uint32_t, uint8_t (&out)[dos::kSectorSize]) {
        if (reads)
            ++*reads;
        // `out` is a reference to the array, so sizeof covers the whole sector. The clearing has
        // to come before the two bytes are set, or it would wipe them.
        memset(out, 0, sizeof out);
        out[0x15] = media;
        out[0x10] = fats;
        return 0;
    };
}

} // namespace

TEST(DiskInformation, TellsEveryKindOfDrive)
{
    Drives drives;
    drives.Add('a', UsbStick());
    drives.Add('c', FixedDisk());
    drives.Add('d', CdDisc());
    // This disc is added without the removable flag and still has to come out as 5, so the file
    // system type decides and not the flag.
    drives.Add('e', Kind("udf", "/dev/sr1"));
    drives.Add('f', NetShare("//server/share"));
    drives.Add('g', RamDisk());
    drives.Add('h', Kind("ramfs", "ramfs"));
    // A letter that is mapped to a host directory which does not exist must look the same as a
    // letter that was never mapped.
    drives.Drive().Map('j', drives.Drive().Root() + "/missing");
    drives.Drive().MakeHostDir("unknown");  // a directory the probe cannot tell
    drives.Drive().Map('k', drives.Drive().Root() + "/unknown");

    DiskInformation info;
    // The numbers are those of the Windows drive types: 2 removable, 3 fixed, 4 remote, 5 CD-ROM,
    // 6 RAM disk. Two further answers are kept apart: 0 for a valid letter with no usable drive,
    // such as b: and i:, and -1 for a number outside 0 to 25.
    const std::map<int, int16_t> expected = {
        {-1, -1}, {D('a'), 2}, {D('b'), 0}, {D('c'), 3}, {D('d'), 5}, {D('e'), 5}, {D('f'), 4},
        {D('g'), 6}, {D('h'), 6}, {D('i'), 0}, {D('j'), 0}, {D('k'), 0}, {26, -1}, {1000, -1},
    };
    for (const auto& [drive, type] : expected)
        EXPECT_EQ(info.DriveType(drive), type) << "drive " << drive;
}

TEST(DiskInformation, ACdRomDriveNeedsTheExtension)
{
    Drives drives;
    drives.Add('c', FixedDisk());
    drives.Add('d', CdDisc("DISC"));
    drives.Add('g', RamDisk());
    DiskInformation info;
    EXPECT_EQ(info.DriveType(D('d')), 5);

    // Without the extension the drive keeps what the query said (remote),
    // yet it is no network drive: no connection, so no volume text.
    dos::SetCdRomExtensionLoaded(false);
    EXPECT_EQ(info.DriveType(D('d')), 4);
    EXPECT_EQ(info.VolumeName(D('d')), "");
    // The extension matters to CD-ROM drives alone; a fixed disk and a RAM disk keep their types
    // without it.
    EXPECT_EQ(info.DriveType(D('c')), 3);
    EXPECT_EQ(info.DriveType(D('g')), 6);
}

TEST(DiskInformation, ARamDiskIsOneFatAndMediaF8)
{
    Drives drives;
    drives.Add('c', FixedDisk());
    drives.Add('d', CdDisc());
    drives.Add('f', NetShare("//server/share"));
    DiskInformation info;
    // No sector reader has been installed by this test yet, so the type has to come from the drive
    // query alone.
    EXPECT_EQ(info.DriveType(D('c')), 3) << "a disk that cannot be read stays fixed";

    struct Case {
        uint8_t media;
        uint8_t fats;
        int16_t type;
    };
    // Both bytes must match before a fixed disk turns into a RAM disk. The first row does; the
    // others each miss by one value: two FATs, media F0, no FAT at all, media F9.
    const Case cases[] = {{0xF8, 1, 6}, {0xF8, 2, 3}, {0xF0, 1, 3}, {0xF8, 0, 3}, {0xF9, 1, 3}};
    for (const Case& c : cases) {
        // Each round replaces the reader and asks the same object again, so an answer remembered
        // from the round before would fail the next row.
        dos::SetSectorReader(BootSector(c.media, c.fats));
        EXPECT_EQ(info.DriveType(D('c')), c.type) << std::hex << int(c.media) << " " << int(c.fats);
    }

    // Only a drive the query calls fixed, and no CD-ROM, is read.
    int reads = 0;
    // This sector would turn a fixed disk into type 6, so a wrong read would show in the type as
    // well as in the counter.
    dos::SetSectorReader(BootSector(0xF8, 1, &reads));
    EXPECT_EQ(info.DriveType(D('d')), 5);
    EXPECT_EQ(info.DriveType(D('f')), 4);
    EXPECT_EQ(reads, 0);
    // This reader fails and leaves the buffer unfilled. The error code has to be looked at before
    // the bytes are, and the drive then stays fixed.
    dos::SetSectorReader([](int, uint32_t, uint8_t (&)[dos::kSectorSize]) { return int(dos::DiskNotReady); });
    EXPECT_EQ(info.DriveType(D('c')), 3);
}

TEST(DiskInformation, VolumeTextsByKind)
{
    // The prefix "//s/" has 4 characters. With substr(4) it gets 75 more and makes 79, which
    // together with the closing zero fills 80 bytes; with substr(3) it gets 76 and makes 80,
    // leaving no room for the zero. The longer source gives an empty text and not a shortened one.
    const std::string longest(79, 'x');
    struct Case {
        char letter;
        Info kind;
        const char* text;
    };
    // One object answers the rows in this order, so long labels come before short ones and a
    // leftover character would show. A label is held like an 8.3 file name: the dot found after
    // the eighth character must be taken out again, and "LabelTooLongForDos" is cut to its first
    // 11 characters. Network sources are not cut this way, but they are put in lower case too.
    const Case cases[] = {
        {'c', FixedDisk("DATADISK01"), "datadisk01"},  // found as "DATADISK.01"
        {'d', FixedDisk("ABCDEFGHIJK"), "abcdefghijk"},
        // After a long label the find block holds no trace of it.
        {'e', FixedDisk("SYS"), "sys"},
        {'f', FixedDisk("ABCDEFGH"), "abcdefgh"},
        {'g', FixedDisk("LabelTooLongForDos"), "labeltoolon"},
        {'h', FixedDisk(), ""},
        {'i', RamDisk("RamDrive"), "ramdrive"},
        {'j', NetShare("//Server/Share"), "//server/share"},
        {'k', Kind("nfs", "FileServer:/Export"), "fileserver:/export"},
        {'l', NetShare("//s/" + longest.substr(4)), nullptr},  // 79 characters: fits
        {'m', NetShare("//s/" + longest.substr(3)), ""},       // 80: not in the 80-byte buffer
        {'n', UsbStick("USBSTICK"), ""},                       // removable drives are never read
        {'o', CdDisc("CDROM"), ""},
    };
    Drives drives;
    for (const Case& c : cases)
        drives.Add(c.letter, c.kind);
    DiskInformation info;
    for (const Case& c : cases) {
        // A null text means that the whole source is expected in lower case, which saves writing
        // out the 79 characters.
        const std::string expected = c.text ? c.text : text::ToLower(c.kind.Source);
        EXPECT_EQ(info.VolumeName(D(c.letter)), expected) << c.letter;
    }
    // A letter without a drive and numbers outside the range all give an empty text, so callers
    // need no check of their own before asking.
    for (int drive : {D('z'), -1, 26})
        EXPECT_EQ(info.VolumeName(drive), "") << drive;
    // The result is a reference to the object's own Text, so the next call that fills Text changes
    // what this reference shows. A caller who wants to keep a name has to copy it.
    string& text = info.VolumeName(D('c'));
    EXPECT_EQ(&text, &info.Text);
}

TEST(DiskInformation, DriveTextIsTheLowerCaseRoot)
{
    DiskInformation info;
    struct Case {
        int drive;
        int backslash;
        const char* text;
    };
    // No drives are set up here: the text is built from the number alone and does not show that
    // the drive exists. Any non-zero second argument adds the backslash, as 7 does for c:, and
    // numbers outside 0 to 25 give an empty text.
    const Case cases[] = {
        {0, 0, "a:"}, {0, 1, "a:\\"}, {2, 7, "c:\\"}, {25, 1, "z:\\"}, {-1, 1, ""}, {26, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info.DriveText(c.drive, c.backslash), c.text) << c.drive;
    // This is the same Text that VolumeName hands out, so the two methods overwrite each other's
    // results.
    EXPECT_EQ(&info.DriveText(3, 1), &info.Text);
}

TEST(DiskInformation, RefreshListsThePresentDrivesInOrder)
{
    Drives drives;
    drives.Add('y', FixedDisk("LAST"));
    drives.Add('c', FixedDisk("DATADISK01"));
    drives.Add('a', UsbStick("STICK"));
    drives.Add('m', NetShare("//Server/Share"));
    drives.Add('d', CdDisc());
    drives.Drive().Map('q', drives.Drive().Root() + "/missing");

    DiskInformation info;
    info.RootList->Add("stale");
    TStringArray* list = info.Refresh();
    EXPECT_EQ(list, info.RootList);
    EXPECT_EQ(Items(list), (Strings{"a:\\", "c:\\", "d:\\", "m:\\", "y:\\"}));
    EXPECT_EQ(info.DriveCount(), 5);
    EXPECT_EQ(info.DriveLetters(), "a:\\  c:\\  d:\\  m:\\  y:\\");

    const int16_t types[26] = {2, 0, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
    const Strings volumes = {"", "", "datadisk01", "", "", "", "", "", "", "", "", "", "//server/share",
                             "", "", "", "", "", "", "", "", "", "", "", "last", ""};
    for (int d = 0; d < 26; ++d) {
        EXPECT_EQ(info.DriveTypes[d], types[d]) << d;
        EXPECT_EQ(info.VolumeNames[d], volumes[static_cast<std::size_t>(d)]) << d;
    }

    // A list of the caller's is emptied and filled; the object's stays.
    TStringArray mine;
    mine.Add("old");
    EXPECT_EQ(info.Refresh(&mine), &mine);
    EXPECT_EQ(Items(&mine), Items(info.RootList));

    // What is stored changes only with the next Refresh; the queries ask anew.
    drives.Set('c', FixedDisk("RELABELED"));
    drives.Drive().Unmap('y');
    EXPECT_EQ(info.VolumeName(D('c')), "relabeled");
    EXPECT_EQ(info.DriveType(D('y')), 0);
    EXPECT_EQ(info.VolumeNames[D('c')], "datadisk01");
    EXPECT_EQ(info.DriveTypes[D('y')], 3);
    info.Refresh();
    EXPECT_EQ(info.VolumeNames[D('c')], "relabeled");
    EXPECT_EQ(info.VolumeNames[D('y')], "") << "a drive gone loses its old text";
    EXPECT_EQ(info.DriveCount(), 4);
}

TEST(DiskInformation, FixedDrivesKeepsOnlyTheFixedOnes)
{
    Drives drives;
    drives.Add('a', UsbStick());
    drives.Add('c', FixedDisk("SYSTEM"));
    drives.Add('d', CdDisc());
    drives.Add('f', NetShare("//server/share"));
    drives.Add('g', RamDisk());
    drives.Add('h', FixedDisk());

    DiskInformation info;
    // No Refresh comes first: FixedDrives gathers the drives itself and then drops those whose
    // type is not 3.
    TStringArray* list = info.FixedDrives();
    EXPECT_EQ(list, info.RootList);
    EXPECT_EQ(Items(list), (Strings{"c:\\", "h:\\"}));
    EXPECT_EQ(info.DriveCount(), 2);
    EXPECT_EQ(info.DriveLetters(), "c:\\  h:\\");
    // The filter reaches the stored types as well as the list. That is why the descriptions below,
    // which are made from the stored values, name two drives and not six.
    for (char letter : std::string("adfg"))
        EXPECT_EQ(info.DriveTypes[D(letter)], 0) << letter;
    // With 1 a tab stands between the drive and its volume text. A drive without a text gets no
    // separator at all, so h: ends at its colon.
    EXPECT_EQ(Items(info.DriveDescriptions(nullptr, 1)), (Strings{"c:\tsystem", "h:"}));

    TStringArray starts;
    starts.Add("e:\\old");
    EXPECT_EQ(info.FixedDrives(&starts), &starts);
    EXPECT_EQ(Items(&starts), (Strings{"c:\\", "h:\\"}));
}

TEST(DiskInformation, TheHostsRootIsANetworkDriveAndNoFixedOne)
{
    Drives drives;
    drives.Add('c', FixedDisk("WINDOWS"));
    drives.Add('d', CdDisc());
    drives.Add('h', FixedDisk());
    ASSERT_EQ(dos::DriveHostDirectory(D('z')), "/");
    // The root's own label, a CD or a RAM disk under it change nothing.
    for (const Info& root : {FixedDisk("ROOTFS"), CdDisc("LIVE"), RamDisk(), NetShare("//server/root")}) {
        drives.SetDirectory("/", root);
        DiskInformation info;
        EXPECT_EQ(info.DriveType(D('z')), DiskInformation::Network) << root.Type;
        EXPECT_EQ(info.VolumeName(D('z')), "/") << root.Type;
        EXPECT_EQ(Items(info.FixedDrives()), (Strings{"c:\\", "h:\\"})) << root.Type;
        EXPECT_EQ(Items(info.Refresh()), (Strings{"c:\\", "d:\\", "h:\\", "z:\\"})) << root.Type;
        EXPECT_EQ(info.DriveTypes[D('z')], DiskInformation::Network);
        EXPECT_EQ(info.DriveTypes[D('d')], DiskInformation::CdRom);
        EXPECT_EQ(Items(info.DriveDescriptions(nullptr, 0)), (Strings{"c:  windows", "d:", "h:", "z:  /"}))
            << root.Type;
    }
}

TEST(DiskInformation, OnTheHostAllFixedDrivesLeaveTheRootOut)
{
    TempDrive drive("c");
    ASSERT_EQ(dos::DriveHostDirectory(D('z')), "/");
    DiskInformation info;
    EXPECT_EQ(info.DriveType(D('z')), DiskInformation::Network);
    EXPECT_EQ(info.VolumeName(D('z')), "/");
    const Strings fixed = Items(info.FixedDrives());
    EXPECT_EQ(std::find(fixed.begin(), fixed.end(), "z:\\"), fixed.end());
}

TEST(DiskInformation, DriveDescriptionsComeFromTheLastRefresh)
{
    Drives drives;
    drives.Add('a', UsbStick("STICK"));
    drives.Add('c', FixedDisk("DATADISK01"));
    drives.Add('f', NetShare("//server/share"));
    drives.Add('g', RamDisk());

    DiskInformation info;
    // Before any Refresh there is nothing to describe.
    for (int d = 0; d < 26; ++d) {
        // The constructor must clear both arrays, since they can be read before the first Refresh.
        EXPECT_EQ(info.DriveTypes[d], 0);
        EXPECT_EQ(info.VolumeNames[d], "");
    }
    EXPECT_EQ(info.Text, "");
    EXPECT_EQ(info.DriveCount(), 0);
    EXPECT_EQ(info.DriveLetters(), "");
    EXPECT_TRUE(info.SpareList && info.SpareList->IsEmpty());
    TStringArray mine;
    mine.Add("old");
    // The caller's list is emptied even when there is nothing to put in it, so old lines cannot
    // pass for descriptions.
    EXPECT_EQ(info.DriveDescriptions(&mine, 1), &mine);
    EXPECT_TRUE(mine.IsEmpty());
    EXPECT_TRUE(info.DriveDescriptions()->IsEmpty());

    info.Refresh();
    TStringArray* lines = info.DriveDescriptions(nullptr, 1);
    EXPECT_EQ(lines, info.DescriptionList);
    EXPECT_EQ(Items(lines), (Strings{"a:", "c:\tdatadisk01", "f:\t//server/share", "g:"}));
    // With 0 two spaces take the place of the tab; the rest of each line is the same.
    EXPECT_EQ(Items(info.DriveDescriptions(&mine, 0)),
              (Strings{"a:", "c:  datadisk01", "f:  //server/share", "g:"}));
    EXPECT_EQ(Items(info.DescriptionList), Items(lines)) << "the object's list is left alone";

    // No drive is asked again.
    drives.Drive().Unmap('c');
    // The unmapped c: still counts among the four, because the lines are built from the types and
    // texts stored by Refresh.
    EXPECT_EQ(info.DriveDescriptions(nullptr, 0)->GetItemsInContainer(), 4u);
    EXPECT_TRUE(info.SpareList->IsEmpty());
}

TEST(DiskInformation, ARealTmpfsDirectoryIsARamDisk)
{
    // A tmpfs the machine has; devtmpfs, which shares its kind, is no RAM disk.
    std::string tmpfsDir;
    // The first directory that passes is used. The last two candidates depend on the user who runs
    // the test.
    std::vector<std::string> candidates = {"/dev/shm", "/run/shm", "/run", "/tmp"};
    if (const char* runtime = getenv("XDG_RUNTIME_DIR"))
        candidates.push_back(runtime);
    candidates.push_back("/run/user/" + std::to_string(getuid()));
    for (const std::string& dir : candidates) {
        struct stat st {};
        Info fs;
        // The order matters: the path must exist and be a directory before it is probed, and the
        // type is read only after the probe has succeeded.
        if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && dos::ProbeFileSystem(dir, fs)
            && fs.Type == "tmpfs") {
            tmpfsDir = dir;
            break;
        }
    }
    if (tmpfsDir.empty())
        GTEST_SKIP() << "no tmpfs directory on this machine (tried /dev/shm, /run, /tmp and the runtime directory)";

    // The drive starts with no letters and r: is then mapped onto the real directory, so the type
    // comes from the machine's own file system and not from a named kind.
    TempDrive drive("");
    drive.Map('r', tmpfsDir);
    DiskInformation info;
    EXPECT_EQ(info.DriveType(D('r')), 6) << tmpfsDir;
    EXPECT_EQ(info.VolumeName(D('r')), "");
    // The copy is needed because FixedDrives below refills the object's own list, the one that
    // Refresh has just returned.
    const Strings roots = Items(info.Refresh());
    EXPECT_NE(std::find(roots.begin(), roots.end(), "r:\\"), roots.end());
    EXPECT_EQ(info.DriveTypes[D('r')], 6);
    const Strings fixed = Items(info.FixedDrives());
    EXPECT_EQ(std::find(fixed.begin(), fixed.end(), "r:\\"), fixed.end());
}
