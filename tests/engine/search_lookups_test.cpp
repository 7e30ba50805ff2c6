// The lookups over the result and DLLName; the one-pass index answers as
// the scans do.
#include "engine/lookups.h"

#include "tests/engine/search_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The not-found result of the lookups. FileAt in the fixture returns the same value, so an
// expectation against FileAt has force only when its path was really added.
constexpr uint16_t kNone = 0xFFFF;

// No search runs in these tests: each starts from an emptied result and fills the arrays by hand,
// so the expected positions can be worked out from the records added.
class Lookups : public search_test::SearchTest {
protected:
    void SetUp() override
    {
        // Start has to come first, as Reset goes through the window it creates.
        Start();
        Reset();
    }

    // A key as the post-processing makes it: the reference's name and
    // extension.
    void AddKey(const std::string& moduleName)
    {
        VexDLLsInFile key;
        window->SetDLLName(key, moduleName.c_str(), static_cast<int>(moduleName.size()));
        window->DLLKeyInformation->Add(key);
    }
};

} // namespace

TEST_F(Lookups, DLLNameWithAndWithoutTheDefault)
{
    // "drv" takes index 0 in the list, the index mylib refers to below.
    window->ExtensionList->Add("drv");
    VexDLLsInFile kernel("kernel");
    // 255 stands for a reference without an extension. Only then, or with an index past the list,
    // does the second argument matter: 0 leaves the name bare and 1 appends ".dll".
    kernel.ExtensionIndex = 255;
    VexDLLsInFile mylib("mylib");
    mylib.ExtensionIndex = 0;
    VexDLLsInFile stale("old");
    stale.ExtensionIndex = 7;   // from a search file of another run
    struct Case { const VexDLLsInFile* reference; const char* bare; const char* withDefault; };
    const Case cases[] = {
        {&kernel, "kernel", "kernel.dll"},
        {&mylib, "mylib.drv", "mylib.drv"},
        {&stale, "old", "old.dll"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->DLLName(*c.reference, 0), c.bare);
        EXPECT_EQ(window->DLLName(*c.reference, 1), c.withDefault);
    }
}

TEST_F(Lookups, FindFileGivesTheFirstInNameThenDirectoryOrder)
{
    EXPECT_EQ(window->FindFile("kernel.exe"), kNone);   // empty array
    // Added out of order on purpose. Sorted by name and then directory the array is gdi.exe 0,
    // a\kernel.exe 1, z\kernel.exe 2, user.exe 3, which the plain numbers below rely on.
    AddFile("c:\\z\\kernel.exe");
    AddFile("c:\\a\\kernel.exe");
    AddFile("c:\\gdi.exe");
    AddFile("c:\\b\\user.exe");
    EXPECT_EQ(window->FindFile("kernel.exe"), FileAt("c:\\a\\kernel.exe"));
    EXPECT_EQ(window->FindFile("gdi.exe"), 0);
    EXPECT_EQ(window->FindFile("user.exe"), 3);
    // The match is exact: letter case counts, the extension is part of the name, and a full path
    // is not a file name.
    for (const char* missing : {"KERNEL.EXE", "kernel", "", "c:\\gdi.exe"})
        EXPECT_EQ(window->FindFile(missing), kNone) << missing;

    // The pointer is cleared along with the delete, because FindFile tests for a missing array and
    // would otherwise read freed memory.
    delete window->FileInformation;
    window->FileInformation = nullptr;
    EXPECT_EQ(window->FindFile("gdi.exe"), kNone);
}

TEST_F(Lookups, ConfigurationLookupsSeeEntriesAndInternalModules)
{
    window->RecordInternalModule("gdi");
    // vbrun300.dll gets two entries, here from win.ini and below from system.ini, so that the
    // lookup by file has to choose.
    AddEntry("vbrun", "vbrun300.dll", "win.ini", "windows");
    AddEntry("drivers", "mmsystem.dll");
    AddEntry("drivers", "vbrun300.dll");
    const auto& byKey = *window->INIConfigurationInformation;
    const auto& byDll = *window->DLLConfigurationInformation;

    EXPECT_EQ(byKey[window->FindConfigurationByKey("gdi")].DLLFileView(), "gdi.exe");
    EXPECT_EQ(byDll[window->FindConfigurationByDLL("gdi.exe")].KeyView(), "gdi");
    // The first of equal keys in (Key, DLLFile) order, of equal files in
    // (DLLFile, ConfigFile) order.
    EXPECT_EQ(byKey[window->FindConfigurationByKey("drivers")].DLLFileView(), "mmsystem.dll");
    // "system.ini" sorts before "win.ini", so the entry added last is the one found.
    EXPECT_EQ(byDll[window->FindConfigurationByDLL("vbrun300.dll")].ConfigFileView(), "system.ini");
    EXPECT_EQ(window->FindConfigurationByKey("GDI"), kNone);
    EXPECT_EQ(window->FindConfigurationByDLL("vbrun300"), kNone);
}

TEST_F(Lookups, FindFileByConfigKeyTriesTheBareKeyThenTheConfiguredExtensions)
{
    // The b directory goes in first, so finding the file in a shows that sort order decides and
    // not the order of adding.
    AddFile("c:\\b\\vbrun300.dll");
    AddFile("c:\\a\\vbrun300.dll");
    AddFile("c:\\drv\\sound.drv");
    AddEntry("vbrun", "vbrun300.dll");
    AddEntry("sound.drv", "sound.drv");   // found through "ExtensionsInConfig" (drv)
    AddEntry("ghost", "ghost.dll");       // names no file
    // Two steps: the key leads to its entry, and the entry's DLLFile is then looked up among the
    // files.
    EXPECT_EQ(window->FindFileByConfigKey("vbrun"), FileAt("c:\\a\\vbrun300.dll"));
    EXPECT_EQ(window->FindFileByConfigKey("vbrun.dll"), FileAt("c:\\a\\vbrun300.dll"));   // cut at the dot
    // No entry has the key "sound" itself; the match comes from trying "sound.drv".
    EXPECT_EQ(window->FindFileByConfigKey("sound"), FileAt("c:\\drv\\sound.drv"));
    // Both ways to miss: "ghost" has an entry whose file is not in the result, "nothing" has no
    // entry at all.
    EXPECT_EQ(window->FindFileByConfigKey("ghost"), kNone);
    EXPECT_EQ(window->FindFileByConfigKey("nothing"), kNone);
}

TEST_F(Lookups, FindFileByExecutableExtensionTriesTheListInOrder)
{
    // "ExecutableFiles" by default: dll,exe,drv,vbx,386,scr,com.
    AddFile("c:\\win\\commdlg.exe");
    // By name order commdlg.drv would come before commdlg.exe. The extension list decides instead,
    // and exe stands ahead of drv in it.
    AddFile("c:\\win\\commdlg.drv");
    AddFile("c:\\win\\prog.com");
    EXPECT_EQ(window->FindFileByExecutableExtension("commdlg"), FileAt("c:\\win\\commdlg.exe"));
    // The given extension is dropped before the list is tried, so an unknown one does no harm.
    EXPECT_EQ(window->FindFileByExecutableExtension("commdlg.xyz"), FileAt("c:\\win\\commdlg.exe"));
    // com is last in the list, so this answer comes only after the other six extensions have
    // missed.
    EXPECT_EQ(window->FindFileByExecutableExtension("prog"), FileAt("c:\\win\\prog.com"));
    EXPECT_EQ(window->FindFileByExecutableExtension("none"), kNone);
}

TEST_F(Lookups, FindDLLKeyMatchesTheNameAndAnExtensionWhenGiven)
{
    AddKey("alpha.drv");
    AddKey("mylib");
    AddKey("mylib.drv");
    AddKey("zed");
    EXPECT_EQ(window->FindDLLKey("mylib.drv"), 2);
    EXPECT_EQ(window->FindDLLKey("mylib"), 1);   // the first of the name, whatever its extension
    EXPECT_EQ(window->FindDLLKey("alpha.drv"), 0);
    EXPECT_EQ(window->FindDLLKey("alpha"), 0);
    // "zed.drv" misses because the key zed has no extension, and "mylib.dll" because no default is
    // assumed. A dot counts as giving an extension even with nothing after it, as in "alpha.".
    for (const char* missing : {"mylib.dll", "zed.drv", "alpha.", "", "MYLIB"})
        EXPECT_EQ(window->FindDLLKey(missing), kNone) << missing;
}

// Random results with many repeated texts: every lookup through the index
// gives what the scan gives, present or missing, and the index stops
// answering once its array changes.
TEST_F(Lookups, TheIndexAnswersAsTheScans)
{
    // The seed is fixed so that a failure can be repeated.
    std::mt19937 random(7);
    // 40 numbers with two extensions make at most 80 names for 300 files, which forces repeats and
    // so tests that the index also gives the first of equals.
    const auto name = [&] { return text::Format("n%u.%s", unsigned(random() % 40), random() % 2 ? "dll" : "exe"); };
    for (int i = 0; i < 300; ++i) {
        AddFile(text::Format("c:\\d%u\\%s", unsigned(random() % 9), name().c_str()));
        AddEntry(text::Format("k%u", unsigned(random() % 30)), name(), text::Format("c%u.ini", unsigned(random() % 5)));
    }
    std::vector<std::string> probes;
    for (int i = 0; i < 40; ++i)
        for (const char* extension : {"dll", "exe"})
            probes.push_back(text::Format("n%d.%s", i, extension));
    // Entries use only k0 to k29, so k30 to k34 are certain misses.
    for (int i = 0; i < 35; ++i)
        probes.push_back(text::Format("k%d", i));
    probes.push_back("");

    std::vector<uint16_t> scanned;
    // No index is set yet, so these are the scans' answers. The second loop must ask in the same
    // order, as the two vectors are compared place by place.
    for (const std::string& p : probes)
        for (uint16_t r : {window->FindFile(p), window->FindConfigurationByKey(p), window->FindConfigurationByDLL(p)})
            scanned.push_back(r);

    // Built only after the arrays are filled, since a later change to an array makes the index
    // stale for it.
    const ResultIndex index(window->FileInformation, window->INIConfigurationInformation,
                            window->DLLConfigurationInformation);
    window->Lookups = &index;
    std::vector<uint16_t> indexed;
    for (const std::string& p : probes)
        for (uint16_t r : {window->FindFile(p), window->FindConfigurationByKey(p), window->FindConfigurationByDLL(p)})
            indexed.push_back(r);
    EXPECT_EQ(indexed, scanned);

    // A file inserted before the first n0.dll moves it: the stale index
    // is not asked.
    AddFile("c:\\a\\n0.dll");
    // FileAt walks the array itself and never asks the index, so it gives the true new position.
    EXPECT_EQ(window->FindFile("n0.dll"), FileAt("c:\\a\\n0.dll"));
    // The index is a local and is gone before TearDown destroys the window, so the window must not
    // keep its address.
    window->Lookups = nullptr;
}
