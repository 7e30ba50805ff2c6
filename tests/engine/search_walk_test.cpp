// The directory enumerator and the walk of a search: order, names,
// extensions, the trashcan, the readers chosen, the internal modules,
// cancel, the limits of the result and hostile trees.
#include "engine/disk_search.h"

#include "platform/dos/dos.h"
#include "tests/engine/search_fixture.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using search_test::SearchTest;
using Texts = std::vector<std::string>;

// Every file DiskSearch makes current, and the subdirectories it collected.
struct Enumerated {
    Texts Paths;
    Texts Subdirectories;
    int16_t End = 0;
};

Enumerated Enumerate(const std::string& directory, int16_t collect = 1, const char* pattern = "*.*")
{
    Enumerated result;
    DiskSearch search(directory, pattern, collect);
    int16_t r = search.FindFirst();
    for (; r == 0; r = search.FindNext())
        result.Paths.push_back(search.CurrentPath);
    result.End = r;
    result.Subdirectories.assign(search.SubDirectories->begin(), search.SubDirectories->end());
    return result;
}

std::string Ne(const std::vector<std::string>& references = {})
{
    fixtures::NeBuilder ne;
    for (const std::string& name : references)
        ne.AddModuleReference(name);
    const fixtures::Bytes bytes = ne.Build();
    return std::string(bytes.begin(), bytes.end());
}

class SearchWalk : public SearchTest {
protected:
    // The paths the walk showed, in order.
    Texts Walked() const { return window.Starting("c:\\"); }
};

} // namespace

TEST(DiskSearchInit, PrefixAndSearchSpec)
{
    struct Case { const char* directory; const char* pattern; const char* prefix; const char* searchSpec; };
    const Case cases[] = {
        {"C:\\Windows", "*.*", "c:\\windows\\", "c:\\windows\\*.*"},
        {"c:\\", "*.*", "c:\\", "c:\\*.*"},
        {"c:\\dos\\", "*.EXE", "c:\\dos\\", "c:\\dos\\*.EXE"},   // the pattern keeps its case
        {"", "*.*", "\\", "\\*.*"},
    };
    for (const Case& c : cases) {
        DiskSearch search(c.directory, c.pattern, 1);
        EXPECT_EQ(search.Directory, c.directory);
        EXPECT_EQ(search.DirectoryPrefix, c.prefix);
        EXPECT_EQ(search.SearchSpec, c.searchSpec);
        EXPECT_EQ(search.CollectSubdirectories, 1);
        EXPECT_TRUE(search.SubDirectories->IsEmpty());
    }
}

TEST(DiskSearchExtension, TextAfterTheFirstDotLowerCased)
{
    struct Case { const char* name; const char* extension; };
    const Case cases[] = {
        {"kernel.exe", "exe"}, {"ReadMe.TXT", "txt"}, {"a.b.dll", "b.dll"}, {".hidden", ""},
        {"noext", ""},         {"trail.", ""},        {"", ""},
    };
    DiskSearch search("c:\\", "*.*");
    for (const Case& c : cases) {
        EXPECT_EQ(search.Extension(c.name), c.extension) << c.name;
        EXPECT_EQ(search.CurrentExtension, c.extension) << c.name;
    }
}

TEST(DiskSearchEnumeration, FilesInNameOrderLowerCasedSubdirectoriesCollected)
{
    fixtures::TempDrive drive("c");
    drive.AddFile('c', "dir/Zeta.DLL", "z");
    drive.AddFile('c', "dir/alpha.exe", "a");
    drive.AddFile('c', "dir/.secret.exe", "hidden files are files too");
    drive.AddDirectory('c', "dir/Sub2");
    drive.AddDirectory('c', "dir/sub1");
    drive.AddFile('c', "dir/sub1/deep.exe", "d");

    // In host name order (bytes): ".secret.exe", "Sub2", "Zeta.DLL",
    // "alpha.exe", "sub1".
    Enumerated all = Enumerate("c:\\DIR");
    ASSERT_EQ(all.Paths.size(), 3u);
    EXPECT_EQ(all.Paths[0].rfind("c:\\dir\\secr~", 0), 0u);   // the hidden file, by its short name
    EXPECT_EQ(all.Paths[0], text::ToLower(all.Paths[0]));
    EXPECT_EQ(all.Paths[1], "c:\\dir\\zeta.dll");
    EXPECT_EQ(all.Paths[2], "c:\\dir\\alpha.exe");
    // "." and ".." are never collected; the others in the order met.
    EXPECT_EQ(all.Subdirectories, (Texts{"c:\\dir\\sub2", "c:\\dir\\sub1"}));
    EXPECT_EQ(all.End, dos::ErrNoMoreFiles);

    EXPECT_TRUE(Enumerate("c:\\dir", 0).Subdirectories.empty());
    EXPECT_EQ(Enumerate("c:\\dir", 1, "*.exe").Paths.size(), 2u);

    // Nothing to enumerate: no files, no subdirectories, a non-zero end.
    for (const char* missing : {"c:\\nothere", "", "q:\\"}) {
        const Enumerated none = Enumerate(missing);
        EXPECT_TRUE(none.Paths.empty()) << missing;
        EXPECT_TRUE(none.Subdirectories.empty()) << missing;
        EXPECT_NE(none.End, 0) << missing;
    }
    drive.AddDirectory('c', "empty");
    EXPECT_TRUE(Enumerate("c:\\empty").Paths.empty());
}

TEST_F(SearchWalk, FilesOfADirectoryComeBeforeItsSubdirectoriesEachWalkedWhole)
{
    Reset();
    for (const char* file : {"top/b.txt", "top/a/x.txt", "top/a/deep/y.txt", "top/c/z.txt", "top/a.txt", "two/w.txt"})
        home.Drive.AddFile('c', file, "text");
    TStringArray* start = &startDirectories;
    start->Add("c:\\top");
    start->Add("c:\\two\\");   // a trailing backslash gets no second one
    Engine().SearchDirectories(*start);

    const Texts order{"c:\\top\\a.txt",       "c:\\top\\b.txt",     "c:\\top\\a\\x.txt",
                      "c:\\top\\a\\deep\\y.txt", "c:\\top\\c\\z.txt", "c:\\two\\w.txt"};
    EXPECT_EQ(Walked(), order);
    // One idle step and one run of the waiting messages per file.
    EXPECT_EQ(window.IdleSteps, static_cast<int>(order.size()));
    EXPECT_EQ(window.Pumps, static_cast<int>(order.size()));
}

TEST_F(SearchWalk, OnlyTheExactTrashcanTextIsPassedOver)
{
    Reset();
    ASSERT_EQ(settings.TrashcanDir, "c:\\quelbin\\trashcan");
    home.Drive.AddFile('c', "quelbin/trashcan/old.dll", "archived");
    home.Drive.AddFile('c', "quelbin/trashcan/sub/older.dll", "archived");
    home.Drive.AddFile('c', "quelbin/kept.dll", "kept");

    Engine().SearchDirectory("c:\\quelbin");
    Texts walked = Walked();
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, (Texts{"c:\\quelbin\\kept.dll", "c:\\quelbin\\quelbin"}));

    // Named as a start directory in other letters it is searched.
    window.Status.clear();
    Engine().SearchDirectory("C:\\QUELBIN\\TRASHCAN");
    EXPECT_EQ(Walked(), (Texts{"c:\\quelbin\\trashcan\\old.dll", "c:\\quelbin\\trashcan\\sub\\older.dll"}));
}

TEST_F(SearchWalk, TheExtensionPicksTheReadersAndBothReadAFileListedTwice)
{
    settings.Set(settings.ExecutableFiles, "exe,ini");
    settings.Set(settings.ConfigurationFiles, "ini,cfg");
    settings.Set(settings.ExtensionsInConfig, "dll");
    Reset();
    home.Drive.AddFile('c', "mix/app.exe", Ne({"KERNEL"}));
    home.Drive.AddFile('c', "mix/lib.dll", Ne());   // in no list
    // The find gives a name of two dots as its short alias: ".exe".
    home.Drive.AddFile('c', "mix/a.b.exe", Ne());
    home.Drive.AddFile('c', "mix/tools.cfg", "[load]\r\nx=one.dll\r\n");
    // Long enough for the executable reader, which records it of no kind.
    home.Drive.AddFile('c', "mix/both.ini", "[boot]\r\ndrivers=two.dll\r\n" + std::string(80, ';') + "\r\n");

    Engine().SearchDirectory("c:\\mix");
    Texts files;
    for (uint32_t i = 0; i < result.FileInformation()->Count(); ++i)
        files.push_back(File(i).FileName());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].substr(0, 3), "ab~");
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".exe");
    EXPECT_EQ(Texts(files.begin() + 1, files.end()), (Texts{"app.exe", "both.ini"}));
    Texts entries;
    for (uint32_t i = 0; i < result.INIConfigurationInformation()->Count(); ++i)
        entries.push_back((*result.INIConfigurationInformation())[static_cast<int32_t>(i)].DLLFile);
    EXPECT_EQ(entries, (Texts{"two.dll", "one.dll"}));   // sorted by key: drivers, x
}

TEST_F(SearchWalk, InternalModulesAreRecordedInBothConfigurationArrays)
{
    Reset();
    struct Case { const char* module; const char* key; const char* file; };
    const Case loaded[] = {{"gdi", "gdi", "gdi.exe"},        {"DISPLAY", "display", "vga.drv"},
                           {"Kernel", "kernel", "krnl386.exe"}, {"TOOLHELP", "toolhelp", "toolhelp.dll"}};
    for (const Case& c : loaded)
        Engine().RecordInternalModule(c.module);
    Engine().RecordInternalModule("notloaded");
    Engine().RecordInternalModule("");

    const auto& byKey = *result.INIConfigurationInformation();
    const auto& byDll = *result.DLLConfigurationInformation();
    ASSERT_EQ(byKey.Count(), 4u);
    ASSERT_EQ(byDll.Count(), 4u);
    for (const Case& c : loaded) {
        const uint16_t k = result.FindConfigurationByKey(c.key);
        const uint16_t d = result.FindConfigurationByDLL(c.file);
        ASSERT_NE(k, 0xFFFF) << c.module;
        ASSERT_NE(d, 0xFFFF) << c.module;
        for (const VexINIInformation* e : {&byKey[k], &byDll[d]}) {
            EXPECT_EQ(e->KeyView(), c.key);
            EXPECT_EQ(e->DLLFileView(), c.file);
            EXPECT_EQ(e->ConfigFileView(), "Windows");
            EXPECT_EQ(e->SectionView(), "Internal");
        }
        EXPECT_EQ(byKey[k].Kind, ikKeyOrder);
        EXPECT_EQ(byDll[d].Kind, ikDLLOrder);
    }
    // Sorted by key in one array, by file in the other.
    EXPECT_EQ(byKey[0].KeyView(), "display");
    EXPECT_EQ(byDll[0].DLLFileView(), "gdi.exe");
}

TEST_F(SearchWalk, ACancelStopsAfterTheFileInHandAndEntersNothingMore)
{
    Reset();
    for (const char* file : {"one/a.exe", "one/b.exe", "one/c.exe", "one/sub/d.exe", "two/e.exe"})
        home.Drive.AddFile('c', file, Ne({"USER"}));
    startDirectories.Add("c:\\one");
    startDirectories.Add("c:\\two");

    // Raised while the second file's path is on show, as the cancel
    // dialog does from the messages that run after it.
    window.OnPump = [&] {
        if (window.Status.size() == 2)
            window.CancelFlag = 1;
    };
    Engine().SearchDirectories(startDirectories);

    EXPECT_EQ(window.Status, (Texts{"c:\\one\\a.exe", "c:\\one\\b.exe"}));
    ASSERT_EQ(result.FileInformation()->Count(), 2u);   // b.exe, in hand, was read
    EXPECT_STREQ(File(1).FileName(), "b.exe");
    EXPECT_EQ(result.DLLInformation()->Count(), 2u);

    // A flag already up stops the walk before its first file.
    window.Status.clear();
    Engine().SearchDirectory("c:\\two");
    EXPECT_TRUE(window.Status.empty());
}

TEST_F(SearchWalk, AFullResultIsSaidOnceAndKeepsWhatItHolds)
{
    struct Case { uint32_t files; uint32_t references; };
    // Full of files; full of references for a file with three.
    for (const Case& c : {Case{0xFFFF, 0}, Case{1, 0xFFFD}}) {
        Reset();
        for (uint32_t i = 0; i < c.files; ++i)
            AddFile(text::Format("c:\\held\\f%05u.exe", i));
        for (uint32_t i = 0; i < c.references; ++i)
            result.DLLInformation()->Add(VexDLLsInFile("held"));
        home.Drive.AddFile('c', "more/a.exe", Ne({"KERNEL", "USER", "GDI"}));
        home.Drive.AddFile('c', "more/b.exe", Ne({"KERNEL", "USER", "GDI"}));

        home.Drive.AddFile('c', "more/sub/c.exe", Ne({"KERNEL"}));
        home.Drive.AddFile('c', "next/d.exe", Ne({"KERNEL"}));
        startDirectories.Flush();
        startDirectories.Add("c:\\more");
        startDirectories.Add("c:\\next");

        TestBoxes boxes;
        boxes.Expect(IDOK, "The search can hold only 65535 executables, 65535 module references and 65535 "
                           "configuration entries.\nIt ends with what it has recorded.");
        window.Status.clear();
        Engine().SearchDirectories(startDirectories);
        EXPECT_EQ(result.FileInformation()->Count(), c.files) << c.files;
        EXPECT_EQ(result.DLLInformation()->Count(), c.references) << c.files;
        EXPECT_EQ(result.Full, 1);
        // The walk ends at the first file that did not fit.
        EXPECT_EQ(window.Status, Texts{"c:\\more\\a.exe"}) << c.files;
    }
    // A new search starts empty and may say it again.
    Engine().DoSearch(startDirectories);
    EXPECT_EQ(result.Full, 0);
}

TEST_F(SearchWalk, HostileTreesEndWithTheFilesThatCanBeRead)
{
    Reset();
    fixtures::TempDrive& d = home.Drive;
    d.AddFile('c', "bad/empty.exe", "");
    d.AddFile('c', "bad/good.exe", Ne({"KERNEL"}));
    d.AddFile('c', "bad/alocked.exe", Ne({"KERNEL"}));   // opened first
    d.AddSymlink('c', "bad/link.exe", d.Host('c', "bad/good.exe"));
    d.AddSymlink('c', "bad/loop", d.Host('c', "bad"));
    d.AddSymlink('c', "bad/dangling.exe", d.Host('c', "bad/nothing.exe"));
    d.AddFifo('c', "bad/pipe.exe");
    d.AddFile('c', "bad/\xE5\x90\x8D.exe", Ne());   // no Windows-1252 form: found by its alias
    std::string deep = "bad";
    for (int level = 0; level < 30; ++level)
        deep += "/d" + std::to_string(level);
    d.AddFile('c', deep + "/deep.exe", Ne({"GDI"}));
    for (int i = 0; i < 10000; ++i)
        d.AddFile('c', text::Format("many/f%05d.txt", i), "");

    // The reader's open of alocked.exe fails; the deep file's path is too
    // long for a record.
    TestBoxes boxes;
    boxes.Expect(IDOK, "Open input file").Expect(IDOK, "Open input file");
    dos::FailNthCall(dos::Call::Open, 1, dos::ErrAccessDenied);
    startDirectories.Add("c:\\bad");
    startDirectories.Add("c:\\many");
    Engine().SearchDirectories(startDirectories);
    dos::ClearInjectedFailures();

    Texts files;
    for (uint32_t i = 0; i < result.FileInformation()->Count(); ++i)
        files.push_back(File(i).PathText());
    EXPECT_EQ(files, (Texts{"c:\\bad\\_~v6n.exe", "c:\\bad\\good.exe", "c:\\bad\\link.exe"}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].Text.find("c:\\bad\\alocked.exe"), std::string::npos);
    EXPECT_NE(boxes.Shown()[1].Text.find("deep.exe"), std::string::npos);
    EXPECT_EQ(window.Starting("c:\\many\\").size(), 10000u);
}
