// Short names: 8.3 names stand for themselves, other names get aliases that
// depend on the long name alone; DOS paths find files by either name.
#include "listing.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>

using dostest::ShortNameOf;

TEST(ShortNames, ValidNamesStandForThemselvesOthersGetAFixedAlias)
{
    fixtures::TempDrive drive("c");
    struct Case {
        const char* longName;  // UTF-8
        const char* shortName; // ANSI
    };
    // The hash digits are a file format (saved searches, logs): they must
    // never change.
    const Case cases[] = {
        {"readme.txt", "README.TXT"},
        {"KERNEL.EXE", "KERNEL.EXE"},
        {"a", "A"},
        {"caf\xC3\xA9.txt", "CAF\xC9.TXT"},      // an ANSI letter is a valid name character
        {"Program Files", "PROG~0CO"},
        {"libsomething.dll", "LIBS~M2D.DLL"},
        {".bashrc", "BASH~NQU"},                 // a leading dot opens no extension
        {"archive.tar.gz", "ARCH~OIJ.GZ"},       // the last extension counts
        {"name.", "NAME~SGJ"},
        {"toolongname.txt", "TOOL~U3O.TXT"},
        {"a.html", "A~HIO.HTM"},
        {"x y.txt", "XY~PFM.TXT"},               // invalid characters are left out
        {"a+b=c.dat", "ABC~SU4.DAT"},
        {"ab.c.d", "ABC~B1B.D"},
        {"+++", "~5IL"},
        {"file.jpeg", "FILE~U7G.JPE"},
        {"Long Name.Text", "LONG~3O5.TEX"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each name alone in its directory, so no other name can clash.
        const std::string dir = "d" + std::to_string(++n);
        drive.AddFile('c', dir + "/" + c.longName);
        const auto found = dostest::FindAll("c:\\" + dir + "\\*.*", dos::AttrHidden);
        ASSERT_EQ(found.size(), 1u) << c.longName;
        EXPECT_EQ(found[0].name, c.shortName) << c.longName;
    }
}

TEST(ShortNames, NamesWithoutAnAnsiFormGetAnAliasWithUnderscores)
{
    fixtures::TempDrive drive("c");
    struct Case {
        const char* hostName;  // UTF-8, or not even that
        const char* shortName;
        const char* longName;  // as the find shows it
    };
    // The hash is of the whole host name, so names that look alike in ANSI
    // keep aliases of their own.
    const Case cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.exe", "___~T9R.EXE", "???.exe"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "__~K0U", "??"},
        {"\xE4\xB8\xAD.txt", "_~OCG.TXT", "?.txt"},      // looks like the 8.3 name "_.TXT"
        {"\xE4\xB8\x8B.txt", "_~DS7.TXT", "?.txt"},
        {"lib\xE4\xB8\xAD.dll", "LIB_~D90.DLL", "lib?.dll"},
        {"doc.\xE6\x97\xA5\xE6\x9C\xAC", "DOC~G20.__", "doc.??"},
        {"\xF0\x9F\x98\x80 smile.txt", "_SMI~RU3.TXT", "? smile.txt"},  // outside the BMP
        {"back\\slash.txt", "BACK~D86.TXT", "back?slash.txt"},
        {"\\", "_~9E0", "?"},
        {"caf\xE9.ini", "CAF_~GE7.INI", "caf?.ini"},        // Latin-1, no UTF-8
        {"\xC3(.dat", "_(~DNV.DAT", "?(.dat"},             // a sequence cut short: one byte
        {"\xC0\xAF.dat", "_~9VM.DAT", "?.dat"},            // an overlong "/"
        {"\xE2\x82\xAC.txt", "\x80.TXT", "\x80.txt"},       // the euro sign has an ANSI form
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = "d" + std::to_string(++n);
        drive.AddFile('c', dir + "/" + c.hostName);
        const auto found = dostest::FindAll("c:\\" + dir + "\\*.*", dos::AttrHidden);
        ASSERT_EQ(found.size(), 1u) << c.longName;
        EXPECT_EQ(found[0].name, c.shortName) << c.longName;
        EXPECT_EQ(found[0].longName, c.longName) << c.shortName;
    }
}

TEST(ShortNames, ClashesGoToTheNameLaterInByteOrder)
{
    fixtures::TempDrive drive("c");
    // Two spellings of one 8.3 name: the earlier keeps it.
    drive.AddFile('c', "case/README.TXT");
    drive.AddFile('c', "case/readme.txt");
    EXPECT_EQ(ShortNameOf("c:\\case", "README.TXT"), "README.TXT");
    EXPECT_EQ(ShortNameOf("c:\\case", "readme.txt"), "READ~PSO.TXT");

    // Two long names with one alias: the later takes the next hash value.
    drive.AddFile('c', "hash/clash 224.txt");
    EXPECT_EQ(ShortNameOf("c:\\hash", "clash 224.txt"), "CLAS~4HM.TXT");
    drive.AddFile('c', "hash/clash 102.txt");
    EXPECT_EQ(ShortNameOf("c:\\hash", "clash 102.txt"), "CLAS~4HM.TXT");
    EXPECT_EQ(ShortNameOf("c:\\hash", "clash 224.txt"), "CLAS~4HN.TXT");

    // A name that is itself an alias keeps it; the long name moves on.
    drive.AddFile('c', "own/PROG~0CO");
    drive.AddDirectory('c', "own/Program Files");
    EXPECT_EQ(ShortNameOf("c:\\own", "PROG~0CO"), "PROG~0CO");
    EXPECT_EQ(ShortNameOf("c:\\own", "Program Files"), "PROG~0CP");
}

TEST(ShortNames, AnAliasStaysWhenOtherFilesComeAndGo)
{
    fixtures::TempDrive drive("c");
    drive.AddDirectory('c', "dir/Program Files");
    ASSERT_EQ(ShortNameOf("c:\\dir", "Program Files"), "PROG~0CO");
    for (int i = 0; i < 40; ++i)
        drive.AddFile('c', "dir/Program Data " + std::to_string(i));
    drive.AddFile('c', "dir/Programs.txt");
    EXPECT_EQ(ShortNameOf("c:\\dir", "Program Files"), "PROG~0CO");
    std::filesystem::remove(drive.Host('c', "dir/Programs.txt"));
    for (int i = 0; i < 40; i += 2)
        std::filesystem::remove(drive.Host('c', "dir/Program Data " + std::to_string(i)));
    EXPECT_EQ(ShortNameOf("c:\\dir", "Program Files"), "PROG~0CO");
}

TEST(ShortNames, PathsMatchShortOrLongNamesIgnoringCase)
{
    fixtures::TempDrive drive("c");
    const std::string file = drive.AddFile('c', "Program Files/Some Vendor/Library.dll", "x");
    const char* spellings[] = {
        "c:\\prog~0co\\some~5fu\\library.dll",
        "c:\\PROG~0CO\\Some Vendor\\Library.dll",
        "C:\\program files\\SOME VENDOR\\library.DLL",
        "c:/Program Files/some~5fu/LIBRARY.DLL",
        "c:\\Program Files\\.\\x\\..\\Some Vendor\\Library.dll",
    };
    for (const char* path : spellings) {
        std::string host;
        ASSERT_TRUE(dos::HostPath(path, host)) << path;
        EXPECT_EQ(host, file) << path;
    }
    std::string host;
    dos::SetLastError(0);
    EXPECT_FALSE(dos::HostPath("c:\\prog~0cp\\some~5fu\\library.dll", host));
    EXPECT_EQ(dos::LastError(), dos::ErrPathNotFound);
    EXPECT_FALSE(dos::HostPath("c:\\prog~0co\\some~5fu\\library.exe", host));
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);

    std::string dosPath;
    ASSERT_TRUE(dos::DosPathOf(file, dosPath));
    EXPECT_EQ(dosPath, "c:\\prog~0co\\some~5fu\\library.dll");
    ASSERT_TRUE(dos::DosPathOf(drive.HostDir('c'), dosPath));
    EXPECT_EQ(dosPath, "c:\\");
}

TEST(ShortNames, ALowerCaseShortNameNamesTheFileThatOwnsIt)
{
    fixtures::TempDrive drive("c");
    const std::string upper = drive.AddFile('c', "README.TXT", "upper");
    const std::string lower = drive.AddFile('c', "readme.txt", "lower");
    std::string host;
    ASSERT_TRUE(dos::HostPath("c:\\readme.txt", host));
    EXPECT_EQ(host, upper);
    ASSERT_TRUE(dos::HostPath("c:\\read~pso.txt", host));
    EXPECT_EQ(host, lower);
    std::string dosPath;
    ASSERT_TRUE(dos::DosPathOf(lower, dosPath));
    EXPECT_EQ(dosPath, "c:\\read~pso.txt");
}
