// The lookups over the result and DLLName; the one-pass index answers as
// the scans do.
#include "tests/engine/search_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The not-found result of the lookups. FileAt in the fixture returns the same value, so an
// expectation against FileAt has force only when its path was really added.
constexpr uint16_t kNone = 0xFFFF;

class Lookups : public search_test::SearchTest {
protected:
    void SetUp() override
    {
        Reset();
    }

    // A key as the post-processing makes it: the reference's name and
    // extension.
    void AddKey(const std::string& moduleName)
    {
        VexDLLsInFile key;
        result.SetDLLName(key, moduleName.c_str(), static_cast<int>(moduleName.size()));
        result.DLLKeyInformation()->Add(key);
    }
};

} // namespace

TEST_F(Lookups, DLLNameWithAndWithoutTheDefault)
{
    result.ExtensionList().Add("drv");
    VexDLLsInFile kernel("kernel");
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
        EXPECT_EQ(result.DLLName(*c.reference, 0), c.bare);
        EXPECT_EQ(result.DLLName(*c.reference, 1), c.withDefault);
    }
}

TEST_F(Lookups, FindFileGivesTheFirstInNameThenDirectoryOrder)
{
    EXPECT_EQ(result.FindFile("kernel.exe"), kNone);   // empty array
    AddFile("c:\\z\\kernel.exe");
    AddFile("c:\\a\\kernel.exe");
    AddFile("c:\\gdi.exe");
    AddFile("c:\\b\\user.exe");
    EXPECT_EQ(result.FindFile("kernel.exe"), FileAt("c:\\a\\kernel.exe"));
    EXPECT_EQ(result.FindFile("gdi.exe"), 0);
    EXPECT_EQ(result.FindFile("user.exe"), 3);
    for (const char* missing : {"KERNEL.EXE", "kernel", "", "c:\\gdi.exe"})
        EXPECT_EQ(result.FindFile(missing), kNone) << missing;

    const SearchResult none;   // no arrays yet
    EXPECT_EQ(none.FindFile("gdi.exe"), kNone);
}

TEST_F(Lookups, ConfigurationLookupsSeeEntriesAndInternalModules)
{
    Engine().RecordInternalModule("gdi");
    AddEntry("vbrun", "vbrun300.dll", "win.ini", "windows");
    AddEntry("drivers", "mmsystem.dll");
    AddEntry("drivers", "vbrun300.dll");
    const auto& byKey = *result.INIConfigurationInformation();
    const auto& byDll = *result.DLLConfigurationInformation();

    EXPECT_EQ(byKey[result.FindConfigurationByKey("gdi")].DLLFileView(), "gdi.exe");
    EXPECT_EQ(byDll[result.FindConfigurationByDLL("gdi.exe")].KeyView(), "gdi");
    // The first of equal keys in (Key, DLLFile) order, of equal files in
    // (DLLFile, ConfigFile) order.
    EXPECT_EQ(byKey[result.FindConfigurationByKey("drivers")].DLLFileView(), "mmsystem.dll");
    EXPECT_EQ(byDll[result.FindConfigurationByDLL("vbrun300.dll")].ConfigFileView(), "system.ini");
    EXPECT_EQ(result.FindConfigurationByKey("GDI"), kNone);
    EXPECT_EQ(result.FindConfigurationByDLL("vbrun300"), kNone);
}

TEST_F(Lookups, FindFileByConfigKeyTriesTheBareKeyThenTheConfiguredExtensions)
{
    AddFile("c:\\b\\vbrun300.dll");
    AddFile("c:\\a\\vbrun300.dll");
    AddFile("c:\\drv\\sound.drv");
    AddEntry("vbrun", "vbrun300.dll");
    AddEntry("sound.drv", "sound.drv");   // found through "ExtensionsInConfig" (drv)
    AddEntry("ghost", "ghost.dll");       // names no file
    EXPECT_EQ(result.FindFileByConfigKey("vbrun", &settings.ExtensionsInConfig), FileAt("c:\\a\\vbrun300.dll"));
    EXPECT_EQ(result.FindFileByConfigKey("vbrun.dll", &settings.ExtensionsInConfig), FileAt("c:\\a\\vbrun300.dll"));   // cut at the dot
    EXPECT_EQ(result.FindFileByConfigKey("sound", &settings.ExtensionsInConfig), FileAt("c:\\drv\\sound.drv"));
    EXPECT_EQ(result.FindFileByConfigKey("ghost", &settings.ExtensionsInConfig), kNone);
    EXPECT_EQ(result.FindFileByConfigKey("nothing", &settings.ExtensionsInConfig), kNone);
}

TEST_F(Lookups, FindFileByExecutableExtensionTriesTheListInOrder)
{
    // "ExecutableFiles" by default: dll,exe,drv,vbx,386,scr,com.
    AddFile("c:\\win\\commdlg.exe");
    AddFile("c:\\win\\commdlg.drv");
    AddFile("c:\\win\\prog.com");
    EXPECT_EQ(result.FindFileByExecutableExtension("commdlg", &settings.ExecutableFiles), FileAt("c:\\win\\commdlg.exe"));
    EXPECT_EQ(result.FindFileByExecutableExtension("commdlg.xyz", &settings.ExecutableFiles), FileAt("c:\\win\\commdlg.exe"));
    EXPECT_EQ(result.FindFileByExecutableExtension("prog", &settings.ExecutableFiles), FileAt("c:\\win\\prog.com"));
    EXPECT_EQ(result.FindFileByExecutableExtension("none", &settings.ExecutableFiles), kNone);
}

TEST_F(Lookups, FindDLLKeyMatchesTheNameAndAnExtensionWhenGiven)
{
    AddKey("alpha.drv");
    AddKey("mylib");
    AddKey("mylib.drv");
    AddKey("zed");
    EXPECT_EQ(result.FindDLLKey("mylib.drv"), 2);
    EXPECT_EQ(result.FindDLLKey("mylib"), 1);   // the first of the name, whatever its extension
    EXPECT_EQ(result.FindDLLKey("alpha.drv"), 0);
    EXPECT_EQ(result.FindDLLKey("alpha"), 0);
    for (const char* missing : {"mylib.dll", "zed.drv", "alpha.", "", "MYLIB"})
        EXPECT_EQ(result.FindDLLKey(missing), kNone) << missing;
}

// Random results with many repeated texts: every lookup through the index
// gives what the scan gives, present or missing, and the index stops
// answering once its array changes.
TEST_F(Lookups, TheIndexAnswersAsTheScans)
{
    std::mt19937 random(7);
    const auto name = [&] { return text::Format("n%u.%s", unsigned(random() % 40), random() % 2 ? "dll" : "exe"); };
    for (int i = 0; i < 300; ++i) {
        AddFile(text::Format("c:\\d%u\\%s", unsigned(random() % 9), name().c_str()));
        AddEntry(text::Format("k%u", unsigned(random() % 30)), name(), text::Format("c%u.ini", unsigned(random() % 5)));
    }
    std::vector<std::string> probes;
    for (int i = 0; i < 40; ++i)
        for (const char* extension : {"dll", "exe"})
            probes.push_back(text::Format("n%d.%s", i, extension));
    for (int i = 0; i < 35; ++i)
        probes.push_back(text::Format("k%d", i));
    probes.push_back("");

    std::vector<uint16_t> scanned;
    for (const std::string& p : probes)
        for (uint16_t r : {result.FindFile(p), result.FindConfigurationByKey(p), result.FindConfigurationByDLL(p)})
            scanned.push_back(r);

    const auto scope = result.IndexLookups(SearchResult::IndexFiles | SearchResult::IndexKeys
                                           | SearchResult::IndexDLLFiles);
    std::vector<uint16_t> indexed;
    for (const std::string& p : probes)
        for (uint16_t r : {result.FindFile(p), result.FindConfigurationByKey(p), result.FindConfigurationByDLL(p)})
            indexed.push_back(r);
    EXPECT_EQ(indexed, scanned);

    // A file inserted before the first n0.dll moves it: the stale index
    // is not asked.
    AddFile("c:\\a\\n0.dll");
    EXPECT_EQ(result.FindFile("n0.dll"), FileAt("c:\\a\\n0.dll"));
}

// An index lives as long as its scope: once it has gone, renewed arrays of
// the same sizes are scanned, never answered from the old index.
TEST_F(Lookups, TheIndexGoesWithItsScope)
{
    AddFile("c:\\a\\old.dll");
    AddEntry("k", "old.dll");
    {
        const auto outer = result.IndexLookups(SearchResult::IndexFiles);
        {
            const auto inner = result.IndexLookups(SearchResult::IndexKeys | SearchResult::IndexDLLFiles);
            EXPECT_EQ(result.FindConfigurationByKey("k"), 0);
        }
        EXPECT_EQ(result.FindFile("old.dll"), 0);
    }
    Reset();
    AddFile("c:\\a\\new.dll");
    AddEntry("k", "new.dll");
    EXPECT_EQ(result.FindFile("old.dll"), kNone);
    EXPECT_EQ(result.FindFile("new.dll"), 0);
    EXPECT_EQ(result.FindConfigurationByDLL("old.dll"), kNone);
    EXPECT_EQ(result.FindConfigurationByDLL("new.dll"), 0);
}
