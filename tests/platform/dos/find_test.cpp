// Find first / find next: which entries, in what order, with what
// attributes, dates and sizes, and what a walk over a drive meets.
#include "child_process.h"
#include "listing.h"
#include "platform/dos/dos.h"
#include "platform/text/text.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using dostest::DosDate;
using dostest::DosTime;
using dostest::FindAll;
using dostest::Found;
using dostest::Names;
using Strings = std::vector<std::string>;

namespace {

// Turns a local calendar date into the host time a test file is given, so that the expected DOS
// words can be written with the same numbers in any time zone.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime work out whether summer time applied on that date. A fixed 0 would move a summer
    // date by an hour in zones that have it.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

// Returns a pointer into the caller's list, valid as long as that list lives, or null when the
// name is not there. Callers that use the result directly have compared the list's names
// beforehand or know the entry to be present.
const Found* Named(const std::vector<Found>& found, const std::string& name)
{
    for (const Found& f : found) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// Every file below a directory, walked as the program's search walks:
// files first, then each subdirectory whose name does not begin with ".".
void Walk(const std::string& dir, std::vector<std::string>& files, int depth = 0)
{
    // Turns an endless descent into a failed test instead of a stack overflow. ASSERT_LT leaves
    // the function with a plain return, which is why Walk returns void and hands its files back
    // through a parameter.
    ASSERT_LT(depth, 64) << "the walk does not end: " << dir;
    std::vector<std::string> subdirs;
    // The root "c:\" already ends in a backslash while a deeper "c:\A" does not; both must give
    // exactly one before the pattern. The directory must not be empty, as its last character is
    // read.
    const std::string prefix = dir.back() == '\\' ? dir : dir + "\\";
    // FindAll gathers the whole listing before the loop starts, so no search is open while the
    // walk goes deeper. The mask lets in directories; "." and ".." come with them below the root
    // and would send the walk back to where it was.
    for (const Found& f : FindAll(prefix + "*.*", 0x37)) {
        if (!(f.attrib & dos::AttrDirectory))
            files.push_back(prefix + f.name);
        else if (f.name[0] != '.')
            subdirs.push_back(prefix + f.name);
    }
    for (const std::string& sub : subdirs)
        Walk(sub, files, depth + 1);
}

} // namespace

TEST(Find, GivesEntriesInNameOrderWithTheAttributesAskedFor)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "b.txt", "bb");
    drive.AddFile('c', "a.txt", "a");
    // The capital matters: "Z" sorts before "a" by byte value, so ZETA.DAT comes before A.TXT in
    // the results. Sorting by short name would put it after B.TXT.
    drive.AddFile('c', "Zeta.dat");
    drive.AddFile('c', ".hidden");
    drive.AddDirectory('c', "sub/inner");
    drive.AddFile('c', "sub/file.txt");

    // Host byte order: ".hidden", "Zeta.dat", "a.txt", "b.txt", "sub".
    EXPECT_EQ(Names(FindAll("c:\\*.*", 0)), (Strings{"ZETA.DAT", "A.TXT", "B.TXT"}));
    // Naming the read-only or archive attribute changes nothing: plain files are listed whatever
    // the mask.
    EXPECT_EQ(Names(FindAll("c:\\*.*", dos::AttrReadOnly | dos::AttrArchive)),
              (Strings{"ZETA.DAT", "A.TXT", "B.TXT"}));
    // The hidden attribute adds entries to the plain files; it does not filter for hidden ones.
    EXPECT_EQ(Names(FindAll("c:\\*.*", dos::AttrHidden)), (Strings{"HIDD~VOB", "ZETA.DAT", "A.TXT", "B.TXT"}));
    const auto all = FindAll("c:\\*.*", 0x37);
    EXPECT_EQ(Names(all), (Strings{"HIDD~VOB", "ZETA.DAT", "A.TXT", "B.TXT", "SUB"}));
    // A leading dot in the host name is what makes the file hidden, and the alias is formed
    // without the dot.
    EXPECT_EQ(Named(all, "HIDD~VOB")->attrib, dos::AttrHidden | dos::AttrArchive);
    EXPECT_EQ(Named(all, "HIDD~VOB")->longName, ".hidden");
    EXPECT_EQ(Named(all, "B.TXT")->attrib, dos::AttrArchive);
    EXPECT_EQ(Named(all, "B.TXT")->size, 2u);
    EXPECT_EQ(Named(all, "B.TXT")->longName, "b.txt");
    EXPECT_EQ(Named(all, "SUB")->attrib, dos::AttrDirectory);
    EXPECT_EQ(Named(all, "SUB")->size, 0u);

    // Below the root "." and ".." come first, when directories are asked for.
    EXPECT_EQ(Names(FindAll("c:\\sub\\*.*", dos::AttrDirectory)), (Strings{".", "..", "FILE.TXT", "INNER"}));
    // Without the directory attribute INNER goes, and so do "." and "..".
    EXPECT_EQ(Names(FindAll("c:\\sub\\*.*", 0)), (Strings{"FILE.TXT"}));
    // Named points into a temporary list here, which lives until the end of the whole statement,
    // so the pointer is still good when the attribute is read.
    EXPECT_EQ(Named(FindAll("c:\\sub\\*.*", dos::AttrDirectory), "..")->attrib, dos::AttrDirectory);
}

TEST(Find, WildcardsMatchShortNamesAsTheClassicFindDoes)
{
    fixtures::TempDrive drive("c");
    for (const char* name : {"a.txt", "ab.txt", "abc", "b.dll", "Long Name.Text", "readme"})
        drive.AddFile('c', std::string("dir/") + name);
    struct Case {
        const char* pattern;
        Strings names;
    };
    // The lists are in host name order, so the alias of "Long Name.Text" leads, its capital
    // sorting before the small letters. Its extension is cut to TEX, which is why "*.t?x" finds it
    // and passes over TXT: the third letter has to be X. "long*" finds nothing, as a pattern
    // without a dot asks for a name without an extension.
    const Case cases[] = {
        {"*.*", {"LONG~3O5.TEX", "A.TXT", "AB.TXT", "ABC", "B.DLL", "README"}},
        {"*.txt", {"A.TXT", "AB.TXT"}},
        {"?.txt", {"A.TXT"}},       // "?" also matches the blank after a short name
        {"??.TXT", {"A.TXT", "AB.TXT"}},
        {"a*.*", {"A.TXT", "AB.TXT", "ABC"}},
        {"*", {"ABC", "README"}},   // no dot: names without an extension only
        {"*.", {"ABC", "README"}},
        {"long*", {}},
        {"long*.*", {"LONG~3O5.TEX"}},
        {"*.t?x", {"LONG~3O5.TEX"}},
        {"B.DLL", {"B.DLL"}},
        {"b.dll", {"B.DLL"}},
        {"long name.text", {"LONG~3O5.TEX"}},  // no wildcard: the long name also matches
        {"long~3o5.tex", {"LONG~3O5.TEX"}},
        {"missing.txt", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(FindAll(std::string("c:\\dir\\") + c.pattern, 0)), c.names) << c.pattern;
}

TEST(Find, DatesAreLocalDosWordsClampedTo1980To2107AndSizesTo2GB)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "plain.txt", "x", LocalTime(2001, 2, 3, 4, 5, 7));
    // A DOS date keeps the year in seven bits counted from 1980, so it reaches 1980 + 127 = 2107.
    // A time outside that range becomes the nearest end of it, with the time of day replaced too:
    // noon in 1975 gives midnight on 1 January 1980.
    drive.AddFile('c', "early.txt", "x", LocalTime(1975, 6, 1, 12, 0, 0));
    drive.AddFile('c', "epoch.txt", "x", 0);
    drive.AddFile('c', "late.txt", "x", LocalTime(2200, 1, 1, 0, 0, 0));
    // This file and the next sit exactly on the two ends of the range and must pass through
    // unclamped, apart from the last second, 59, which is stored as 58.
    drive.AddFile('c', "first.txt", "x", LocalTime(1980, 1, 1, 0, 0, 0));
    drive.AddFile('c', "last.txt", "x", LocalTime(2107, 12, 31, 23, 59, 59));
    const std::string big = drive.AddFile('c', "big.bin");
    // The LL suffix is needed because 3 << 30 does not fit an int. The result, 3221225472 bytes,
    // is above the cap of 2147483647 but would still fit an unsigned 32-bit size, so a missing cap
    // would show as the larger number.
    ASSERT_EQ(truncate(big.c_str(), 3LL << 30), 0);  // sparse: takes no room

    struct Case {
        const char* name;
        uint16_t date, time;
    };
    const Case cases[] = {
        {"PLAIN.TXT", DosDate(2001, 2, 3), DosTime(4, 5, 6)},   // seconds in steps of two
        {"EARLY.TXT", DosDate(1980, 1, 1), 0},
        {"EPOCH.TXT", DosDate(1980, 1, 1), 0},
        {"LATE.TXT", DosDate(2107, 12, 31), DosTime(23, 59, 58)},
        {"FIRST.TXT", DosDate(1980, 1, 1), 0},
        {"LAST.TXT", DosDate(2107, 12, 31), DosTime(23, 59, 58)},
    };
    const auto found = FindAll("c:\\*.*", 0);
    for (const Case& c : cases) {
        const Found* f = Named(found, c.name);
        // Stops here on a missing entry, since the next checks read through the pointer.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->date, c.date) << c.name;
        EXPECT_EQ(f->time, c.time) << c.name;
    }
    ASSERT_NE(Named(found, "BIG.BIN"), nullptr);
    EXPECT_EQ(Named(found, "BIG.BIN")->size, 0x7FFFFFFFu);
    const int handle = dos::Open("c:\\big.bin", dos::OpenRead);
    ASSERT_GE(handle, 0);
    // A length asked by handle has the same cap as the size in a find.
    EXPECT_EQ(dos::FileLength(handle), 0x7FFFFFFFL);
    dos::Close(handle);
}

TEST(Find, ReadOnlyIsAFileTheUserMayNotWrite)
{
    fixtures::TempDrive drive("c");
    const std::string locked = drive.AddFile('c', "locked.txt");
    const std::string open = drive.AddFile('c', "open.txt");
    chmod(locked.c_str(), 0444);
    chmod(open.c_str(), 0666);
    // Packs both answers into one int so that it can be a child's result: 1 for the locked file, 2
    // for the open one, 4 when either is not listed. The expected 1 means that the locked file
    // alone is read-only.
    const auto readOnlyBits = [] {
        const auto found = FindAll("c:\\*.*", 0);
        const Found* l = Named(found, "LOCKED.TXT");
        const Found* o = Named(found, "OPEN.TXT");
        if (!l || !o)
            return 4;
        return ((l->attrib & dos::AttrReadOnly) ? 1 : 0) | ((o->attrib & dos::AttrReadOnly) ? 2 : 0);
    };
    if (geteuid() != 0) {
        EXPECT_EQ(readOnlyBits(), 1);
        return;
    }
    // Root may write anything: ask as an ordinary user.
    chmod(drive.Root().c_str(), 0755);
    const int bits = dostest::RunInChild([&] {
        // Group before user, because the right to change the group goes with root. The 8 cannot be
        // mistaken for an answer of readOnlyBits, which gives 0 to 4.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 8;
        return readOnlyBits();
    });
    EXPECT_EQ(bits, 1);
}

TEST(Find, LinksCountAsTheFileTheyLeadToAndNeverAsADirectory)
{
    fixtures::TempDrive drive("c");
    // Five bytes, while the link's own size on the host would be the ten characters of
    // "target.txt". The size found for the link therefore tells whether it was followed.
    drive.AddFile('c', "target.txt", "12345");
    drive.AddDirectory('c', "dir/sub");
    drive.AddSymlink('c', "tofile.txt", "target.txt");
    drive.AddSymlink('c', "todir", "dir");
    drive.AddSymlink('c', "dangling.txt", "nowhere.txt");
    // Leads from dir/sub back up to the drive's root, so following it would make a loop.
    drive.AddSymlink('c', "dir/sub/up", "../..");

    const auto found = FindAll("c:\\*.*", 0x37);
    // The link to a directory and the one that leads nowhere are both left out, although the mask
    // asks for directories.
    EXPECT_EQ(Names(found), (Strings{"DIR", "TARGET.TXT", "TOFILE.TXT"}));
    EXPECT_EQ(Named(found, "TOFILE.TXT")->size, 5u);
    EXPECT_EQ(Named(found, "TOFILE.TXT")->attrib, dos::AttrArchive);
    std::string host;
    // Leaving a link out of the listing is not enough: a path typed through it must fail as well,
    // or the same file would have two DOS paths.
    EXPECT_FALSE(dos::HostPath("c:\\todir\\sub", host));
    EXPECT_FALSE(dos::HostPath("c:\\dir\\sub\\up", host));
    EXPECT_TRUE(dos::HostPath("c:\\tofile.txt", host));
}

TEST(Find, PassesOverFifosAndSockets)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "file.txt");
    drive.AddFifo('c', "pipe");
    drive.AddSocket('c', "sock");
    EXPECT_EQ(Names(FindAll("c:\\*.*", 0x37)), (Strings{"FILE.TXT"}));

    // Neither opening nor creating over a FIFO may wait for a writer.
    std::string host;
    EXPECT_FALSE(dos::HostPath("c:\\pipe", host));
    EXPECT_EQ(dos::Open("c:\\pipe", dos::OpenRead), -1);
    EXPECT_EQ(dos::Create("c:\\pipe"), -1);
    EXPECT_EQ(dos::LastError(), dos::ErrAccessDenied);
}

TEST(Find, NamesWithoutAnAnsiFormAreWalkedAndReachedByTheirAliases)
{
    fixtures::TempDrive drive("c");
    // "日本語.exe", "日本/prog.exe", "日本/下/lib.dll", a backslash, a byte
    // that is no UTF-8.
    const std::string exe = drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.exe", "MZ");
    const std::string prog = drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC/prog.exe");
    const std::string lib = drive.AddFile('c', "\xE6\x97\xA5\xE6\x9C\xAC/\xE4\xB8\x8B/lib.dll");
    const std::string slash = drive.AddFile('c', "back\\slash.txt");
    const std::string latin1 = drive.AddFile('c', "caf\xE9.ini");
    drive.AddFile('c', "plain.txt");

    const auto root = FindAll("c:\\*.*", 0x37);
    EXPECT_EQ(Names(root), (Strings{"BACK~D86.TXT", "CAF_~GE7.INI", "PLAIN.TXT", "__~K0U", "___~T9R.EXE"}));
    ASSERT_NE(Named(root, "___~T9R.EXE"), nullptr);
    EXPECT_EQ(Named(root, "___~T9R.EXE")->longName, "???.exe");
    EXPECT_EQ(Named(root, "___~T9R.EXE")->size, 2u);
    EXPECT_EQ(Named(root, "__~K0U")->longName, "??");
    EXPECT_EQ(Named(root, "__~K0U")->attrib, dos::AttrDirectory);
    EXPECT_EQ(Named(root, "BACK~D86.TXT")->longName, "back?slash.txt");
    EXPECT_EQ(Named(root, "CAF_~GE7.INI")->longName, "caf?.ini");

    std::vector<std::string> files;
    Walk("c:\\", files);
    const Strings walked = {"c:\\BACK~D86.TXT", "c:\\CAF_~GE7.INI", "c:\\PLAIN.TXT", "c:\\___~T9R.EXE",
                            "c:\\__~K0U\\PROG.EXE", "c:\\__~K0U\\_~CN1\\LIB.DLL"};
    EXPECT_EQ(files, walked);

    // Each DOS path leads to its file and back, in any case.
    const std::pair<const char*, std::string> paths[] = {
        {"c:\\___~t9r.exe", exe}, {"c:\\__~k0u\\prog.exe", prog}, {"C:\\__~K0U\\_~CN1\\LIB.DLL", lib},
        {"c:\\back~d86.txt", slash}, {"c:\\caf_~ge7.ini", latin1},
    };
    for (const auto& [dosPath, host] : paths) {
        std::string got, back;
        ASSERT_TRUE(dos::HostPath(dosPath, got)) << dosPath;
        EXPECT_EQ(got, host) << dosPath;
        ASSERT_TRUE(dos::DosPathOf(host, back)) << host;
        EXPECT_EQ(back, text::ToLower(dosPath)) << host;
    }
    const int handle = dos::Open("c:\\__~k0u\\prog.exe", dos::OpenRead);
    EXPECT_GE(handle, 0);
    dos::Close(handle);
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\__~k0u\\_~cn1"));
    EXPECT_EQ(Names(FindAll("*.dll", 0)), (Strings{"LIB.DLL"}));
    const int made = dos::Create("c:\\__~k0u\\new.txt");
    ASSERT_GE(made, 0);
    dos::Close(made);
    EXPECT_TRUE(std::filesystem::exists(drive.Host('c', "\xE6\x97\xA5\xE6\x9C\xAC/new.txt")));
}

TEST(Find, AShownLongNameWithQuestionMarksNamesNothing)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "\xE6\x97\xA5.exe");
    drive.AddFile('c', "\xE6\x97\xA5/in.txt");
    drive.AddFile('c', "back\\slash.txt");
    const std::string real = drive.AddFile('c', "dir/a?b.txt");  // "?" is a host name's own
    drive.AddFile('c', "dir/a\\b.txt");
    drive.AddFile('c', "dir/c\\d.txt");

    struct Case {
        const char* path;
        int error;
    };
    const Case missing[] = {
        {"c:\\?.exe", dos::ErrFileNotFound},
        {"c:\\?\\in.txt", dos::ErrPathNotFound},
        {"c:\\back?slash.txt", dos::ErrFileNotFound},
        {"c:\\dir\\c?d.txt", dos::ErrFileNotFound},
    };
    for (const Case& c : missing) {
        std::string host;
        dos::SetLastError(0);
        EXPECT_FALSE(dos::HostPath(c.path, host)) << c.path << " gave " << host;
        EXPECT_EQ(dos::LastError(), c.error) << c.path;
    }
    std::string host;
    ASSERT_TRUE(dos::HostPath("c:\\dir\\a?b.txt", host));
    EXPECT_EQ(host, real);
    // A backslash is never taken for a directory on the way.
    dos::SetLastError(0);
    EXPECT_FALSE(dos::HostPath("c:\\back\\slash.txt", host));
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
}

TEST(Find, AnotherDrivesHostDirectoryIsReachedOnlyThroughThatDrive)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "top.txt");
    const std::string inner = drive.AddFile('c', "inner/deep.txt");
    drive.Map('d', drive.Host('c', "inner"));

    // The mask asks for directories, yet INNER is missing: once it is the root of d it is no
    // longer an entry of c.
    EXPECT_EQ(Names(FindAll("c:\\*.*", 0x37)), (Strings{"TOP.TXT"}));
    EXPECT_EQ(Names(FindAll("d:\\*.*", 0x37)), (Strings{"DEEP.TXT"}));
    std::string host, dosPath;
    EXPECT_FALSE(dos::HostPath("c:\\inner\\deep.txt", host));
    // The host file lies below the directories of both drives, and the path given back must be the
    // one that works, on d.
    ASSERT_TRUE(dos::DosPathOf(inner, dosPath));
    EXPECT_EQ(dosPath, "d:\\deep.txt");
}

TEST(Find, AWalkOverADriveWithLinkLoopsEndsAndMeetsEachFileOnce)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "one.txt");
    drive.AddFile('c', "a/two.txt");
    drive.AddFile('c', "a/b/three.txt");
    // Leads from a/b back to a, while the next two lead a to itself and to the drive's root: loops
    // of three different lengths.
    drive.AddSymlink('c', "a/b/loop", "..");
    drive.AddSymlink('c', "a/self", ".");
    drive.AddSymlink('c', "root", drive.HostDir('c'));
    drive.AddSymlink('c', "a/b/alias.txt", "../two.txt");  // a link to a file is a file of its own
    // A drive whose host directory holds the map folder and the drive itself.
    drive.Map('e', drive.Root());

    std::vector<std::string> files;
    Walk("c:\\", files);
    // Files come before subdirectories at each level, and by host name within it, so "alias.txt"
    // precedes "three.txt". Nothing was reached through a directory link, or a name would appear
    // again under a longer path.
    EXPECT_EQ(files, (Strings{"c:\\ONE.TXT", "c:\\A\\TWO.TXT", "c:\\A\\B\\ALIAS.TXT", "c:\\A\\B\\THREE.TXT"}));
    files.clear();
    Walk("e:\\", files);
    // The message after the check is evaluated on a failure alone, that is when the list has a
    // first element; front() is not called on an empty list.
    EXPECT_TRUE(files.empty()) << files.front();
}

TEST(Find, ShowsNothingInsidePseudoFileSystems)
{
    if (access("/proc/self/status", R_OK) != 0)
        GTEST_SKIP() << "no /proc here";
    fixtures::TempDrive drive("c");
    drive.Map('p', "/proc");
    int error = 0;
    EXPECT_TRUE(FindAll("p:\\*.*", 0x37, &error).empty());
    // The drive itself exists, so the answer is that no file matched, not that the path is
    // missing.
    EXPECT_EQ(error, dos::ErrFileNotFound);
    std::string host;
    EXPECT_FALSE(dos::HostPath("p:\\self\\status", host));

    // A drive holding /proc shows it as an empty directory (once /proc is
    // no drive of its own).
    drive.Unmap('p');
    drive.Map('c', "/");
    // Seen from a drive above it, the pseudo file system is still a directory, and the listing
    // below gives its two dot entries without an error.
    EXPECT_TRUE(dos::IsDirectory("c:\\proc"));
    EXPECT_EQ(Names(FindAll("c:\\proc\\*.*", 0x37)), (Strings{".", ".."}));
    EXPECT_FALSE(dos::HostPath("c:\\proc\\self\\status", host));
    if (access("/sys/kernel", F_OK) == 0) {
        EXPECT_EQ(Names(FindAll("c:\\sys\\*.*", 0x37)), (Strings{".", ".."}));
    }
    // devtmpfs has the magic number of tmpfs: the mount table tells it.
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        // In a mountinfo line the mount point stands between spaces and the type follows " - ".
        // The spaces keep a mount such as /dev/pts from matching. Where /dev is of another type,
        // as in many containers, the check is left out.
        if (line.find(" /dev ") != std::string::npos && line.find(" - devtmpfs ") != std::string::npos) {
            EXPECT_EQ(Names(FindAll("c:\\dev\\*.*", 0x37)), (Strings{".", ".."}));
            break;
        }
    }
}

TEST(Find, SeesFilesComeAndGoAtOnce)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "dir/first.txt");
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", 0)), (Strings{"FIRST.TXT"}));
    drive.AddFile('c', "dir/second.txt");
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", 0)), (Strings{"FIRST.TXT", "SECOND.TXT"}));
    EXPECT_TRUE(dos::Exists("c:\\dir\\second.txt"));
    // Renamed and removed directly on the host, so the DOS layer gets no word of it through its
    // own calls and has to notice by itself.
    std::filesystem::rename(drive.Host('c', "dir/first.txt"), drive.Host('c', "dir/third.txt"));
    std::filesystem::remove(drive.Host('c', "dir/second.txt"));
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", 0)), (Strings{"THIRD.TXT"}));
    EXPECT_FALSE(dos::Exists("c:\\dir\\first.txt"));
    EXPECT_FALSE(dos::Exists("c:\\dir\\second.txt"));

    // A change within one tick of the clock leaves the directory's time as
    // it was: still seen.
    struct stat dirStat {};
    // The times are taken before the file is added and put back afterwards, so the directory's
    // write time looks as if nothing had happened. An answer kept on the strength of that time
    // alone would miss the new file.
    ASSERT_EQ(stat(drive.Host('c', "dir").c_str(), &dirStat), 0);
    drive.AddFile('c', "dir/same tick.txt");
    const timespec times[2] = {dirStat.st_atim, dirStat.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, drive.Host('c', "dir").c_str(), times, 0), 0);
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", 0)), (Strings{"SAME~2U8.TXT", "THIRD.TXT"}));
    EXPECT_TRUE(dos::Exists("c:\\dir\\same tick.txt"));

    // A directory replaced by another of the same name.
    std::filesystem::remove_all(drive.Host('c', "dir"));
    drive.AddFile('c', "dir/fourth.txt");
    EXPECT_EQ(Names(FindAll("c:\\dir\\*.*", 0)), (Strings{"FOURTH.TXT"}));
}

TEST(Find, ErrorsTellAMissingDirectoryFromNoMatchAndTheEnd)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "dir/only.txt");
    dos::FindData data;
    EXPECT_EQ(dos::FindFirst("c:\\nodir\\*.*", 0, data), dos::ErrPathNotFound);
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
    // A file in the place of a directory counts as a missing path, just as a name that does not
    // exist.
    EXPECT_EQ(dos::FindFirst("c:\\dir\\only.txt\\*.*", 0, data), dos::ErrPathNotFound);
    EXPECT_EQ(dos::FindFirst("q:\\*.*", 0, data), dos::ErrPathNotFound);
    EXPECT_EQ(dos::FindFirst("c:\\dir\\*.exe", 0, data), dos::ErrFileNotFound);
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);
    // The directory is there but the pattern after the last backslash is empty, so nothing matches
    // and the error is about the file.
    EXPECT_EQ(dos::FindFirst("c:\\dir\\", 0, data), dos::ErrFileNotFound);
    // With no attributes asked for, the dot entries stay out and the one file comes first.
    // FindFirst returns 0 or the error number itself, and a failure sets the last error to the
    // same number.
    ASSERT_EQ(dos::FindFirst("c:\\dir\\*.*", 0, data), 0);
    EXPECT_STREQ(data.Name, "ONLY.TXT");
    EXPECT_EQ(dos::FindNext(data), dos::ErrNoMoreFiles);
    EXPECT_EQ(dos::LastError(), dos::ErrNoMoreFiles);
    // Asking again after the end gives the same answer and does not start over.
    EXPECT_EQ(dos::FindNext(data), dos::ErrNoMoreFiles);
    dos::FindClose(data);

    // A drive without a label finds none.
    EXPECT_EQ(dos::FindFirst("c:\\*.*", dos::AttrVolume, data), dos::ErrFileNotFound);
}

TEST(Find, RelativePatternsUseTheDrivesCurrentDirectory)
{
    fixtures::TempDrive drive("cd");
    drive.AddFile('c', "work/here.txt");
    drive.AddFile('d', "there.txt");
    ASSERT_TRUE(dos::SetCurrentDirectory("c:\\work"));
    // Drives count from 0 for a, so 2 is c. Each drive keeps its own current directory, and a
    // pattern without a drive letter uses that of the current drive.
    ASSERT_TRUE(dos::SetCurrentDrive(2));
    EXPECT_EQ(Names(FindAll("*.*", 0)), (Strings{"HERE.TXT"}));
    // With a letter but no backslash the pattern starts in the current directory of d, which is
    // still its root, and not in the one set on c.
    EXPECT_EQ(Names(FindAll("d:*.*", 0)), (Strings{"THERE.TXT"}));
    EXPECT_EQ(Names(FindAll("..\\work\\*.txt", 0)), (Strings{"HERE.TXT"}));
}
