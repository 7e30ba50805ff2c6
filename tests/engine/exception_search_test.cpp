// The exception search: which lines each mark gives, their texts and item
// data, the settings, cancel, and records that hold any bytes.
#include "tests/engine/search_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using search_test::ExceptionLine;
using search_test::ExceptionLines;
using Lines = std::vector<ExceptionLine>;

// The item data of a line that comes from a DLL name. Lines that come from a file carry the file's
// index instead.
constexpr uint16_t kDLL = 0xFFFF;

class ExceptionSearch : public search_test::SearchTest {
protected:
    void SetUp() override
    {
        Reset();
    }

    // A processed file: its marks and configuration index as given.
    void AddMarked(const std::string& path, uint16_t flags, int16_t configIndex = -1)
    {
        AddFile(path);
        VexFileInformation& file = (*result.FileInformation())[FileAt(path)];
        file.Flags = flags;
        file.ConfigIndex = configIndex;
    }

    void AddKey(const char* name, uint16_t flags, int16_t configIndex = -1, uint8_t extension = 255)
    {
        VexDLLsInFile key(name);
        key.Flags = flags;
        key.ConfigIndex = configIndex;
        key.ExtensionIndex = extension;
        result.DLLKeyInformation()->Add(key);
    }

    // As after the post-processing, which marks the files it works on.
    Lines Search()
    {
        result.Processed = 1;
        Engine().SearchExceptions();
        return ExceptionLines(window.Exceptions);
    }

    void SetAll(int16_t on)
    {
        settings.Exceptions.Duplicate = settings.Exceptions.FoundNotRef = settings.Exceptions.RefNotFound = on;
        settings.Exceptions.Configuration = settings.Exceptions.Irregularities = on;
    }
};

} // namespace

TEST_F(ExceptionSearch, ARunOfEqualNamesIsReportedOnceIrregularitiesForEach)
{
    AddMarked("c:\\a\\kernel.exe", ffDuplicate | ffReferenced);
    AddMarked("c:\\b\\kernel.exe", ffDuplicate | ffReferenced | ffIrregular);
    AddMarked("c:\\c\\kernel.exe", ffDuplicate | ffReferenced | ffIrregular);
    AddMarked("c:\\lonely.dll", ffNotReferenced);
    const Lines lines = Search();
    // Sorted by text, case ignored; equal texts in the order added.
    EXPECT_EQ(lines, (Lines{{"kernel.exe", ekDuplicate, 0},
                            {"kernel.exe", ekIrregular, 1},
                            {"kernel.exe", ekIrregular, 2},
                            {"lonely.dll", ekNotReferenced, 3}}));
    EXPECT_EQ(window.Exceptions.ShownCount, 4);
    EXPECT_FALSE(window.Exceptions.Held);
    EXPECT_EQ(window.Status, (std::vector<std::string>{"Searching for Exceptions.", "Exception Search Completed."}));
}

TEST_F(ExceptionSearch, NotReferencedEndsAFilesChecks)
{
    AddEntry("drivers", "both.dll");
    AddEntry("shell", "named.dll", " system.ini", "boot");
    AddMarked("c:\\a\\both.dll", ffDuplicate | ffNotReferenced, 0);
    AddMarked("c:\\b\\both.dll", ffDuplicate | ffNotReferenced);
    AddMarked("c:\\named.dll", ffReferenced | ffConfigDefined,
              static_cast<int16_t>(result.FindConfigurationByDLL("named.dll")));
    EXPECT_EQ(Search(), (Lines{{"both.dll", ekDuplicate, 0},
                               {"both.dll", ekNotReferenced, 0},
                               {"named.dll\tDefined in   system.ini  [boot]  as  shell", ekDefinedIn, 2}}));
}

TEST_F(ExceptionSearch, DLLNamesNotFoundAndDefinedInConfiguration)
{
    Engine().RecordInternalModule("gdi");
    AddEntry("same.dll", "same.dll");
    AddMarked("c:\\app.exe", ffReferenced);
    const auto key = [&](const char* k) { return static_cast<int16_t>(result.FindConfigurationByKey(k)); };
    result.ExtensionList().Add("drv");
    AddKey("gdi", rfConfigDefined, key("gdi"));
    AddKey("found", rfFileFound);
    AddKey("mylib", 0, -1, 0);                       // mylib.drv, shown with ".dll"
    AddKey("same", rfConfigDefined, key("same.dll"));  // key and file the same text: no lines
    EXPECT_EQ(Search(), (Lines{{"gdi\tDefined in  Windows  [Internal]  as  gdi.exe", ekDefinedIn, kDLL},
                               {"gdi.exe\tBeing used for  gdi  as defined in  Windows  [Internal]", ekUsedFor, kDLL},
                               {"mylib.dll", ekNotFound, kDLL}}));
    EXPECT_EQ(window.Exceptions.ShownCount, 3);
}

TEST_F(ExceptionSearch, EachKindFollowsItsSetting)
{
    AddEntry("drivers", "cfg.dll");
    AddMarked("c:\\a\\dup.exe", ffDuplicate | ffReferenced | ffIrregular);
    AddMarked("c:\\b\\dup.exe", ffDuplicate | ffReferenced);
    AddMarked("c:\\cfg.dll", ffReferenced | ffConfigDefined, 0);
    AddMarked("c:\\unused.dll", ffNotReferenced);
    AddKey("cfg", rfConfigDefined, 0);
    AddKey("gone", 0);
    struct Setting { int16_t ExceptionKinds::*field; uint16_t kind; std::size_t lines; };
    const Setting kinds[] = {
        {&ExceptionKinds::Duplicate, ekDuplicate, 1},
        {&ExceptionKinds::FoundNotRef, ekNotReferenced, 1},
        {&ExceptionKinds::RefNotFound, ekNotFound, 1},
        {&ExceptionKinds::Configuration, 0, 3},   // a file line and a DLL's two
        {&ExceptionKinds::Irregularities, ekIrregular, 1},
    };
    for (const Setting& s : kinds) {
        SetAll(0);
        settings.Exceptions.*s.field = 1;
        const Lines lines = Search();
        EXPECT_EQ(lines.size(), s.lines) << s.kind;
        for (const ExceptionLine& line : lines)
            if (s.kind)
                EXPECT_EQ(line.Kind, s.kind);
            else
                EXPECT_TRUE(line.Kind == ekDefinedIn || line.Kind == ekUsedFor) << line;
    }
    SetAll(1);
    EXPECT_EQ(Search().size(), 7u);
    SetAll(0);
    EXPECT_TRUE(Search().empty());   // emptied, not left as it was
    EXPECT_EQ(window.Exceptions.ShownCount, 0);
}

TEST_F(ExceptionSearch, NoResultLeavesTheListAndACancelEmptiesIt)
{
    window.Exceptions.Add("before", 0);
    AddMarked("c:\\unused.dll", ffNotReferenced);
    Engine().SearchExceptions();   // the post-processing has marked no file
    EXPECT_EQ(window.Exceptions.Items[0].Text, "before");
    EXPECT_TRUE(window.Status.empty());

    window.CancelFlag = 1;
    EXPECT_TRUE(Search().empty());
    EXPECT_EQ(window.Exceptions.ShownCount, 0);

    SearchResult none;   // no arrays yet
    none.Processed = 1;
    window.Exceptions.Add("again", 0);
    SearchEngine(none, settings.Values(), window, window).SearchExceptions();
    EXPECT_EQ(window.Exceptions.Count(), 1);
}

TEST_F(ExceptionSearch, IndexesAndTextsFromAStoredSearchAreReadSafely)
{
    // Configuration indexes that name no entry are passed over like -1.
    AddEntry("drivers", "cfg.dll");
    AddMarked("c:\\a.dll", ffReferenced | ffConfigDefined, 1);
    AddMarked("c:\\b.dll", ffReferenced | ffConfigDefined, -2);
    AddMarked("c:\\c.dll", ffReferenced | ffConfigDefined, 32767);
    AddKey("k1", rfConfigDefined, 5);
    AddKey("k2", rfConfigDefined, -7);
    EXPECT_TRUE(Search().empty());

    // Texts that fill their fields to the last byte, without a NUL, are
    // taken whole up to the field's end, however long the line grows.
    Reset();
    VexINIInformation full(ikKeyOrder);
    std::memset(full.Key, 'k', sizeof full.Key);
    std::memset(full.DLLFile, 'd', sizeof full.DLLFile);
    std::memset(full.ConfigFile, 'c', sizeof full.ConfigFile);
    std::memset(full.Section, 's', sizeof full.Section);
    result.INIConfigurationInformation()->Add(full);
    AddKey("wide", rfConfigDefined, 0);
    const Lines lines = Search();
    const std::string key(46, 'k'), dll(13, 'd'), config(13, 'c'), section(46, 's');
    EXPECT_EQ(lines, (Lines{{dll + "\tBeing used for  " + key + "  as defined in  " + config + "  [" + section + "]",
                             ekUsedFor, kDLL},
                            {"wide\tDefined in  " + config + "  [" + section + "]  as  " + dll, ekDefinedIn, kDLL}}));
}
