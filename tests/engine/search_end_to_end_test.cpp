// A whole search over a drive of NE, PE, LE and DOS files with a Windows
// directory and a trashcan: the six arrays, the three lists, the counts and
// the exception lines.
#include "tests/engine/search_fixture.h"
#include "tests/fixtures/exe_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using search_test::ExceptionLine;
using search_test::ExceptionLines;
using Texts = std::vector<std::string>;

// The range constructor keeps the zero bytes inside a binary image; building the string from a
// char pointer would end it at the first one.
std::string Bytes(const fixtures::Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// The order of the names matters: the tests read the references back in it, and each file's
// FirstReference and ReferenceCount are counted from it.
std::string Ne(const Texts& references, bool library = false)
{
    fixtures::NeBuilder ne;
    ne.SetLibrary(library);
    for (const std::string& name : references)
        ne.AddModuleReference(name);
    return Bytes(ne.Build());
}

class SearchEndToEnd : public search_test::SearchTest {
protected:
    void SetUp() override
    {
        fixtures::TempDrive& d = home.Drive;
        d.AddFile('c', "apps/app.exe", Ne({"KERNEL", "USER", "GDI", "VBRUN300", "MYLIB.DRV", "SHARED", "MISSING"}));
        // An irregular name table: a name of length 0 and one of 13.
        d.AddFile('c', "apps/broken.exe", Ne({"KERNEL", "", "THIRTEENCHARS", "USER"}));
        d.AddFile('c', "apps/dosprog.com", Bytes(fixtures::MzBuilder().Build()));
        d.AddFile('c', "apps/shared.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "apps/tool.exe",
                  Bytes(fixtures::PeBuilder().AddImport("KERNEL32.dll").AddImport("ADVAPI32.dll").AddImport("SHARED.DLL").Build()));
        d.AddFile('c', "apps/vxd.386", Bytes(fixtures::LeBuilder().Build()));
        d.AddFile('c', "lib/cfgonly.dll", Ne({"KERNEL"}, true));   // named only in system.ini
        d.AddFile('c', "lib/mylib.drv", Ne({"KERNEL"}, true));
        d.AddFile('c', "lib/shared.dll", Ne({"KERNEL", "USER"}, true));   // the same name in two directories
        d.AddFile('c', "lib/unused.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "lib/vbrun300.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "windows/win.ini", "[windows]\r\nload=tool.exe\r\nrun=\r\n[Extensions]\r\ntxt=notepad.exe ^.txt\r\n");
        d.AddFile('c', "windows/system.ini",
                  "[boot]\r\nshell=progman.exe\r\ndrivers=cfgonly.dll mmsystem.dll\r\n"
                  "[386Enh]\r\ndevice=c:\\windows\\system\\vdd.386\r\n");
        d.AddFile('c', "other/win.ini", "[windows]\r\nload=other.exe\r\n");   // not the Windows directory's
        d.AddFile('c', "other/system.ini", "[boot]\r\ndrivers=mylib.drv\r\n");
        d.AddFile('c', "quelbin/trashcan/old.dll", Ne({"KERNEL"}, true));
        startDirectories.Add("c:\\");
    }

    Texts FilePaths() const
    {
        Texts paths;
        for (uint32_t i = 0; i < result.FileInformation()->Count(); ++i)
            paths.push_back(File(i).PathText());
        return paths;
    }

    // One text per entry, as key=file [section] source. The source text of a file in the Windows
    // directory begins with a blank, so two blanks follow the bracket there and one for
    // other/system.ini.
    static Texts Entries(const TSHugeArrayAsVector<VexINIInformation>& entries)
    {
        Texts texts;
        for (uint32_t i = 0; i < entries.Count(); ++i) {
            const VexINIInformation& e = entries[static_cast<int32_t>(i)];
            texts.push_back(std::string(e.KeyView()) + "=" + std::string(e.DLLFileView()) + " [" +
                            std::string(e.SectionView()) + "] " + std::string(e.ConfigFileView()));
        }
        return texts;
    }
};

} // namespace

TEST_F(SearchEndToEnd, OneSearchFillsTheArraysTheListsAndTheExceptions)
{
    Engine().DoSearch(startDirectories);

    // ---- the files, by name then directory ----
    EXPECT_EQ(FilePaths(), (Texts{"c:\\apps\\app.exe", "c:\\apps\\broken.exe", "c:\\lib\\cfgonly.dll",
                                  "c:\\apps\\dosprog.com", "c:\\lib\\mylib.drv", "c:\\apps\\shared.dll",
                                  "c:\\lib\\shared.dll", "c:\\apps\\tool.exe", "c:\\lib\\unused.dll",
                                  "c:\\lib\\vbrun300.dll", "c:\\apps\\vxd.386"}));
    struct FileCase { uint16_t flags; int16_t configIndex; uint16_t first; uint16_t count; };
    const uint16_t dup = ffDuplicate | ffReferenced;
    const FileCase files[] = {
        {ffW16 | ffReferenced, -1, 0, 7},
        {ffW16 | ffIrregular | ffReferenced, -1, 7, 2},
        {ffW16 | ffReferenced | ffConfigDefined, 0, 13, 1},   // cfgonly.dll: entry 0 of the DLL order
        {ffDos | ffReferenced, -1, 0, 0},
        {ffW16 | ffReferenced, -1, 14, 1},
        {ffW16 | dup, -1, 9, 1},
        {ffW16 | dup, -1, 15, 2},
        {ffW32 | ffReferenced, -1, 10, 3},
        {ffW16 | ffNotReferenced, -1, 17, 1},
        {ffW16 | ffReferenced, -1, 18, 1},
        {ffVxD | ffReferenced, -1, 0, 0},
    };
    for (uint32_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(File(i).Flags, files[i].flags) << File(i).PathText();
        EXPECT_EQ(File(i).ConfigIndex, files[i].configIndex) << File(i).PathText();
        EXPECT_EQ(File(i).FirstReference, files[i].first) << File(i).PathText();
        EXPECT_EQ(File(i).ReferenceCount, files[i].count) << File(i).PathText();
    }

    // ---- the references in reading order, each knowing its file ----
    Texts references;
    std::vector<uint16_t> referring;
    for (uint32_t i = 0; i < result.DLLInformation()->Count(); ++i) {
        const VexDLLsInFile& r = (*result.DLLInformation())[static_cast<int32_t>(i)];
        references.push_back(result.DLLName(r, 0));
        referring.push_back(r.FileIndex);
    }
    EXPECT_EQ(references, (Texts{"kernel", "user", "gdi", "vbrun300", "mylib.drv", "shared", "missing",   // app.exe
                                 "kernel", "user",                                                     // broken.exe
                                 "kernel",                                                             // c:\apps\shared.dll
                                 "kernel32", "advapi32", "shared",                                     // tool.exe
                                 "kernel", "kernel", "kernel", "user", "kernel", "kernel"}));
    EXPECT_EQ(referring, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 0, 1, 1, 5, 7, 7, 7, 2, 4, 6, 6, 8, 9}));
    ASSERT_EQ(result.ExtensionList().GetItemsInContainer(), 1u);
    EXPECT_EQ(result.ExtensionList()[0], "drv");

    // ---- sorted by name then file; one key per DLL text ----
    Texts sorted;
    std::vector<uint16_t> sortedFiles;
    for (uint32_t i = 0; i < result.SortedDLLInformation()->Count(); ++i) {
        const VexDLLsInFile& r = (*result.SortedDLLInformation())[static_cast<int32_t>(i)];
        sorted.emplace_back(r.NameView());
        sortedFiles.push_back(r.FileIndex);
    }
    EXPECT_EQ(sorted, (Texts{"advapi32", "gdi", "kernel", "kernel", "kernel", "kernel", "kernel", "kernel", "kernel",
                             "kernel", "kernel32", "missing", "mylib", "shared", "shared", "user", "user", "user",
                             "vbrun300"}));
    EXPECT_EQ(sortedFiles, (std::vector<uint16_t>{7, 0, 0, 1, 2, 4, 5, 6, 8, 9, 7, 0, 0, 0, 7, 0, 1, 6, 0}));

    const Texts dllLines{"advapi32", "gdi", "kernel", "kernel32", "missing", "mylib.drv", "shared", "user", "vbrun300"};
    EXPECT_EQ(window.DLLs.Texts(), dllLines);
    const uint16_t gdi = result.FindConfigurationByKey("gdi");
    const uint16_t kernel = result.FindConfigurationByKey("kernel");
    const uint16_t user = result.FindConfigurationByKey("user");
    struct KeyCase { uint16_t flags; int16_t configIndex; uint16_t fileIndex; };
    const KeyCase keys[] = {
        {0, -1, 7},
        {rfConfigDefined, static_cast<int16_t>(gdi), 0},
        {rfConfigDefined, static_cast<int16_t>(kernel), 0},
        {0, -1, 7},
        {0, -1, 0},
        {rfFileFound, -1, 0},
        {rfFileFound, -1, 0},
        {rfConfigDefined, static_cast<int16_t>(user), 0},
        {rfFileFound, -1, 0},
    };
    ASSERT_EQ(result.DLLKeyInformation()->Count(), std::size(keys));
    for (uint32_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(result.DLLName(Key(i), 0), dllLines[i]);
        EXPECT_EQ(Key(i).Flags, keys[i].flags) << dllLines[i];
        EXPECT_EQ(Key(i).ConfigIndex, keys[i].configIndex) << dllLines[i];
        EXPECT_EQ(Key(i).FileIndex, keys[i].fileIndex) << dllLines[i];
    }

    // ---- configuration: internal modules, the Windows directory's two
    // files with a blank, another directory's system.ini but not its win.ini
    EXPECT_EQ(Entries(*result.INIConfigurationInformation()),
              (Texts{"device=vdd.386 [386enh]  system.ini", "display=vga.drv [Internal] Windows",
                     "drivers=cfgonly.dll [boot]  system.ini", "drivers=mmsystem.dll [boot]  system.ini",
                     "drivers=mylib.drv [boot] system.ini", "gdi=gdi.exe [Internal] Windows",
                     "kernel=krnl386.exe [Internal] Windows", "keyboard=keyboard.drv [Internal] Windows",
                     "load=tool.exe [windows]  win.ini", "shell=shell.dll [Internal] Windows",
                     "user=user.exe [Internal] Windows"}));
    EXPECT_EQ(Entries(*result.DLLConfigurationInformation()),
              (Texts{"drivers=cfgonly.dll [boot]  system.ini", "gdi=gdi.exe [Internal] Windows",
                     "keyboard=keyboard.drv [Internal] Windows", "kernel=krnl386.exe [Internal] Windows",
                     "drivers=mmsystem.dll [boot]  system.ini", "drivers=mylib.drv [boot] system.ini",
                     "shell=shell.dll [Internal] Windows", "load=tool.exe [windows]  win.ini",
                     "user=user.exe [Internal] Windows", "device=vdd.386 [386enh]  system.ini",
                     "display=vga.drv [Internal] Windows"}));

    // ---- the lists and counts ----
    EXPECT_EQ(window.Files.Texts(), (Texts{"a", "b", "c", "d", "m", "s", "s", "t", "u", "v", "v"}));
    EXPECT_EQ(window.Files.ShownCount, 11);
    EXPECT_EQ(window.DLLs.ShownCount, 9);
    const uint16_t kDLL = 0xFFFF;
    EXPECT_EQ(ExceptionLines(window.Exceptions),
              (std::vector<ExceptionLine>{
                  {"advapi32.dll", ekNotFound, kDLL},
                  {"broken.exe", ekIrregular, 1},
                  {"cfgonly.dll\tDefined in   system.ini  [boot]  as  drivers", ekDefinedIn, 2},
                  {"gdi\tDefined in  Windows  [Internal]  as  gdi.exe", ekDefinedIn, kDLL},
                  {"gdi.exe\tBeing used for  gdi  as defined in  Windows  [Internal]", ekUsedFor, kDLL},
                  {"kernel\tDefined in  Windows  [Internal]  as  krnl386.exe", ekDefinedIn, kDLL},
                  {"kernel32.dll", ekNotFound, kDLL},
                  {"krnl386.exe\tBeing used for  kernel  as defined in  Windows  [Internal]", ekUsedFor, kDLL},
                  {"missing.dll", ekNotFound, kDLL},
                  {"shared.dll", ekDuplicate, 5},
                  {"unused.dll", ekNotReferenced, 8},
                  {"user\tDefined in  Windows  [Internal]  as  user.exe", ekDefinedIn, kDLL},
                  {"user.exe\tBeing used for  user  as defined in  Windows  [Internal]", ekUsedFor, kDLL},
              }));
    EXPECT_EQ(window.Exceptions.ShownCount, 13);
    EXPECT_EQ(window.Status.back(), "Exception Search Completed.");
    EXPECT_TRUE(window.Starting("c:\\quelbin\\trashcan").empty());

    // ---- a second search replaces the result; the extensions stay ----
    startDirectories.Flush();
    startDirectories.Add("c:\\lib");
    Engine().DoSearch(startDirectories);
    EXPECT_EQ(result.FileInformation()->Count(), 5u);
    EXPECT_EQ(result.DLLInformation()->Count(), 6u);
    EXPECT_EQ(result.INIConfigurationInformation()->Count(), 6u);   // the internal modules alone
    EXPECT_EQ(window.DLLs.Texts(), (Texts{"kernel", "user"}));
    EXPECT_EQ(result.ExtensionList().GetItemsInContainer(), 1u);
    EXPECT_EQ(window.Files.ShownCount, 5);
}
