// The post-processing: file marks, the sorted references, linking, the
// keys and the two lists, progress, cancel and what stored searches bring.
#include "tests/engine/search_fixture.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using search_test::TestLines;
using Texts = std::vector<std::string>;

class PostProcessing : public search_test::SearchTest {
protected:
    void SetUp() override
    {
        Reset();
    }

    // The record is found by its path, so a check does not depend on the place of the file in the
    // array.
    const VexFileInformation& FileOf(const std::string& path) const { return File(FileAt(path)); }

    const VexDLLsInFile& Sorted(uint32_t i) const
    {
        return std::as_const(*result.SortedDLLInformation())[static_cast<int32_t>(i)];
    }

    Texts KeyTexts() const
    {
        Texts texts;
        for (uint32_t i = 0; i < result.DLLKeyInformation()->Count(); ++i)
            texts.push_back(result.DLLName(Key(i), 0));
        return texts;
    }
};

} // namespace

TEST_F(PostProcessing, FileMarksFromNamesReferencesAndConfiguration)
{
    AddFile("c:\\a\\kernel.exe");
    AddFile("c:\\b\\kernel.exe", {}, ffW16 | ffIrregular | 0x00FF);   // stale low byte
    AddFile("c:\\readme.exe");
    AddFile("c:\\noext");
    AddFile("c:\\lib\\mylib.dll");
    AddFile("c:\\lib\\named.dll");
    AddFile("c:\\lib\\used.dll");
    AddFile("c:\\app.exe", {"USED"});
    AddEntry("drivers", "named.dll");
    AddEntry("other", "used.dll");
    Engine().ProcessSearchData();

    struct Case { const char* path; uint16_t flags; int16_t configIndex; };
    const int16_t named = static_cast<int16_t>(result.FindConfigurationByDLL("named.dll"));
    const Case cases[] = {
        {"c:\\a\\kernel.exe", ffDuplicate | ffReferenced, -1},
        {"c:\\b\\kernel.exe", ffW16 | ffIrregular | ffDuplicate | ffReferenced, -1},
        {"c:\\readme.exe", ffReferenced, -1},     // not a .dll: never unreferenced
        {"c:\\noext", ffNotReferenced, -1},       // no extension at all
        {"c:\\lib\\mylib.dll", ffNotReferenced, -1},
        {"c:\\lib\\named.dll", ffReferenced | ffConfigDefined, named},
        {"c:\\lib\\used.dll", ffReferenced, -1},  // referenced first, so not looked up
        {"c:\\app.exe", ffReferenced, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileOf(c.path).Flags, c.flags) << c.path;
        EXPECT_EQ(FileOf(c.path).ConfigIndex, c.configIndex) << c.path;
    }
    ASSERT_GE(named, 0);

    // One line per file, its first letter; the counts of both lists.
    EXPECT_EQ(window.Files.Texts(), (Texts{"a", "k", "k", "m", "n", "n", "r", "u"}));
    EXPECT_EQ(window.Files.ShownCount, 8);
    EXPECT_EQ(window.DLLs.ShownCount, 1);
    EXPECT_FALSE(window.Files.Held);
    EXPECT_FALSE(window.DLLs.Held);
}

TEST_F(PostProcessing, ReferencesLinkToFilesAndConfigurationKeys)
{
    Engine().RecordInternalModule("gdi");
    AddEntry("vbrun.dll", "vbrun300.dll", "win.ini", "windows");
    AddFile("c:\\a\\vbrun300.dll");
    AddFile("c:\\b\\vbrun300.dll");
    AddFile("c:\\lib\\mylib.drv");
    AddFile("c:\\lib\\mylib.dll");        // not the reference's extension
    AddFile("c:\\win\\commdlg.exe");      // through "ExtensionsInConfig" (exe)
    AddFile("c:\\app.exe", {"VBRUN300", "MYLIB.DRV", "COMMDLG", "MISSING", "GDI", "VBRUN"});
    Engine().ProcessSearchData();

    EXPECT_EQ(window.DLLs.Texts(), (Texts{"commdlg", "gdi", "missing", "mylib.drv", "vbrun", "vbrun300"}));
    EXPECT_EQ(KeyTexts(), window.DLLs.Texts());
    const int16_t gdi = static_cast<int16_t>(result.FindConfigurationByKey("gdi"));
    const int16_t vbrun = static_cast<int16_t>(result.FindConfigurationByKey("vbrun.dll"));
    struct Case { uint16_t flags; int16_t configIndex; };
    const Case keys[] = {
        {rfFileFound, -1}, {rfConfigDefined, gdi}, {0, -1}, {rfFileFound, -1}, {rfConfigDefined, vbrun}, {rfFileFound, -1},
    };
    const uint16_t app = FileAt("c:\\app.exe");
    for (uint32_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(Key(i).Flags, keys[i].flags) << i;
        EXPECT_EQ(Key(i).ConfigIndex, keys[i].configIndex) << i;
        EXPECT_EQ(Key(i).FileIndex, app) << i;
        EXPECT_EQ(Sorted(i).Flags, keys[i].flags) << i;   // the sorted reference carries them too
    }
    for (const char* path : {"c:\\a\\vbrun300.dll", "c:\\b\\vbrun300.dll", "c:\\lib\\mylib.drv", "c:\\win\\commdlg.exe"})
        EXPECT_EQ(FileOf(path).Flags & (ffReferenced | ffNotReferenced), ffReferenced) << path;
    EXPECT_EQ(FileOf("c:\\lib\\mylib.dll").Flags & 0xFF, ffNotReferenced);
    // The references of the file, in its header's order, know their file.
    for (uint32_t i = 0; i < result.DLLInformation()->Count(); ++i)
        EXPECT_EQ((*result.DLLInformation())[static_cast<int32_t>(i)].FileIndex, app);
}

TEST_F(PostProcessing, OneKeyPerRunOfTheSameDLLText)
{
    // Five files use shell: one line, one key; the first sorted reference
    // carries the flags, the others keep what the reader left.
    for (int i = 0; i < 5; ++i)
        AddFile(text::Format("c:\\p%d.exe", i), {"SHELL"});
    AddFile("c:\\shell.dll");
    // Extensions interleaved by file: one key per change of text.
    AddFile("c:\\q0.exe", {"SOUND.DRV"});
    AddFile("c:\\q1.exe", {"SOUND"});
    AddFile("c:\\q2.exe", {"SOUND.DRV"});
    Engine().ProcessSearchData();

    EXPECT_EQ(window.DLLs.Texts(), (Texts{"shell", "sound.drv", "sound", "sound.drv"}));
    EXPECT_EQ(result.DLLKeyInformation()->Count(), 4u);
    EXPECT_EQ(Key(0).FileIndex, FileAt("c:\\p0.exe"));
    EXPECT_EQ(Sorted(0).Flags, rfFileFound);
    for (uint32_t i = 1; i < 5; ++i) {
        EXPECT_EQ(Sorted(i).NameView(), "shell");
        EXPECT_EQ(Sorted(i).Flags, 0) << i;
        EXPECT_EQ(Sorted(i).ConfigIndex, 0) << i;
    }
    EXPECT_EQ(window.DLLs.ShownCount, 4);
}

TEST_F(PostProcessing, ProgressTextsCountDownByTensAndTheSortShowsItsGaps)
{
    struct Case { int files; std::size_t referencesEach; Texts processing; Texts sorting; };
    const Case cases[] = {
        {25, 0, {"Processing Executable File:  20", "Processing Executable File:  10"}, {}},
        {9, 0, {}, {}},
        {1, 1, {}, {}},   // one reference: gap 0, no pass
        {5, 2, {}, {"Sorting DLL Information:  5", "Sorting DLL Information:  2", "Sorting DLL Information:  1"}},
    };
    for (const Case& c : cases) {
        Reset();
        for (int i = 0; i < c.files; ++i)
            AddFile(text::Format("c:\\f%02d.exe", i), Texts(c.referencesEach, "KERNEL"));
        window.Status.clear();
        Engine().ProcessSearchData();
        EXPECT_EQ(window.Starting("Processing"), c.processing) << c.files;
        EXPECT_EQ(window.Starting("Sorting"), c.sorting) << c.files;
        const std::size_t references = std::size_t(c.files) * std::size_t(c.referencesEach);
        EXPECT_EQ(window.Starting("Duplicating").size(), references / 10) << c.files;
        EXPECT_EQ(window.Starting("Linking").size(), references / 10) << c.files;
        EXPECT_EQ(window.Starting("Finalizing").size(), std::size_t(c.files / 10)) << c.files;
        EXPECT_EQ(window.Status.back(), "Exception Search Completed.");
    }
}

TEST_F(PostProcessing, TheSortOrdersByNameThenFileIndexAndStaysInsideTheArray)
{
    // Four references whose first pass of gap 2 swaps only at j = 1: the
    // next limit is below zero and must end the gap's passes.
    const auto sortNames = [&](const Texts& names, const std::vector<uint16_t>& fileIndexes) {
        auto& sorted = *result.RenewSortedReferences(static_cast<uint32_t>(names.size()) + 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            VexDLLsInFile r(names[i].c_str());
            r.FileIndex = fileIndexes[i];
            sorted.Add(r);
        }
        Engine().SortReferences();
        std::vector<std::pair<std::string, uint16_t>> out;
        for (uint32_t i = 0; i < result.SortedDLLInformation()->Count(); ++i)
            out.emplace_back(Sorted(i).NameView(), Sorted(i).FileIndex);
        return out;
    };
    using Pairs = std::vector<std::pair<std::string, uint16_t>>;
    EXPECT_EQ(sortNames({"c", "a", "b", "d"}, {0, 0, 0, 0}), (Pairs{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}));
    EXPECT_EQ(sortNames({"x", "x", "x"}, {9, 3, 65535}), (Pairs{{"x", 3}, {"x", 9}, {"x", 65535}}));
    EXPECT_TRUE(sortNames({}, {}).empty());

    std::mt19937 random(11);
    for (int n = 1; n <= 64; ++n) {
        Texts names;
        std::vector<uint16_t> indexes;
        for (int i = 0; i < n; ++i) {
            names.push_back(text::Format("m%u", unsigned(random() % 6)));
            indexes.push_back(static_cast<uint16_t>(random() % 4));
        }
        Pairs expected;
        for (std::size_t i = 0; i < names.size(); ++i)
            expected.emplace_back(names[i], indexes[i]);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortNames(names, indexes), expected) << n;
    }
}

// The sort works on order keys; the references must end as the plain
// shell sort on the records leaves them, equal ones included (same name
// and file, other extension), whatever bytes a stored name holds.
TEST_F(PostProcessing, TheSortLeavesEqualReferencesWhereTheRecordSortDoes)
{
    const auto recordSort = [](std::vector<VexDLLsInFile> a) {
        const int32_t n = static_cast<int32_t>(a.size());
        for (int32_t gap = n / 2; gap > 0; gap /= 2) {
            int32_t limit = n - gap, last = 0;
            do {
                last = 0;
                for (int32_t j = 1; j <= limit; ++j) {
                    VexDLLsInFile& low = a[static_cast<std::size_t>(j - 1)];
                    VexDLLsInFile& high = a[static_cast<std::size_t>(j - 1 + gap)];
                    if (high < low) {
                        std::swap(high, low);
                        last = j;
                    }
                }
                limit = last - gap;
            } while (last != 0);
        }
        return a;
    };
    const char* const names[] = {"", "a", "ab", "abc", "shell", "shell\x01", "\xE9t\xE9", "abcdefgh"};
    // How equal references differ: each from every other, not at all, or
    // one of them from the rest.
    enum class Differ { Each, None, One };
    std::mt19937 random(5);
    for (const Differ differ : {Differ::Each, Differ::None, Differ::One}) {
        for (int round = 0; round < 40; ++round) {
            std::vector<VexDLLsInFile> input;
            const int n = 2 + static_cast<int>(random() % 200);
            for (int i = 0; i < n; ++i) {
                VexDLLsInFile r(names[random() % std::size(names)]);
                if (differ == Differ::Each && random() % 8 == 0)
                    std::memset(r.Name, 'z' - static_cast<int>(random() % 2), sizeof r.Name);   // no NUL
                else if (differ == Differ::Each && random() % 8 == 0)
                    r.Name[7] = 'q';   // bytes after the NUL
                r.FileIndex = static_cast<uint16_t>(random() % 3);
                r.ExtensionIndex = differ == Differ::Each ? static_cast<uint8_t>(i) : uint8_t(0xFF);
                input.push_back(r);
            }
            if (differ == Differ::One)
                input[random() % input.size()].ExtensionIndex = 3;
            auto& sorted = *result.RenewSortedReferences(static_cast<uint32_t>(n) + 1);
            for (const VexDLLsInFile& r : input)
                sorted.Add(r);
            Engine().SortReferences();
            const std::vector<VexDLLsInFile> expected = recordSort(input);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(std::memcmp(&Sorted(static_cast<uint32_t>(i)), &expected[static_cast<std::size_t>(i)],
                                      sizeof(VexDLLsInFile)), 0)
                    << "kind " << static_cast<int>(differ) << ", round " << round << ", element " << i;
        }
    }
}

// Two references of one file to the same module with other extensions are
// equal to the sort; its gaps carry the later one past the earlier, and
// the DLL list shows them in that order.
TEST_F(PostProcessing, EqualReferencesOfOneFileKeepTheShellSortsOrderInTheDLLList)
{
    AddFile("c:\app.exe", {"SOUND.DRV", "SOUND.DLL", "GDI", "USER"});
    window.Status.clear();
    Engine().ProcessSearchData();
    EXPECT_EQ(window.DLLs.Texts(), (Texts{"gdi", "sound.dll", "sound.drv", "user"}));
    EXPECT_EQ(KeyTexts(), (Texts{"gdi", "sound.dll", "sound.drv", "user"}));
    EXPECT_EQ(window.Starting("Sorting"), (Texts{"Sorting DLL Information:  2", "Sorting DLL Information:  1"}));
}

TEST_F(PostProcessing, AFullFileListSaysSoOnceAndTheResultKeepsEveryFile)
{
    const uint32_t files = TestLines::MaxLines + 2;
    for (uint32_t i = 0; i < files; ++i)
        AddFile(text::Format("c:\\many\\f%05u.exe", i));
    TestBoxes boxes;
    boxes.Expect(IDOK, "Quelbin can only display the first 32767 executables.");
    Engine().ProcessSearchData();
    EXPECT_EQ(window.Files.Count(), TestLines::MaxLines);
    EXPECT_EQ(window.Files.ShownCount, 32767);
    EXPECT_EQ(result.FileInformation()->Count(), files);
    EXPECT_EQ(File(files - 1).Flags & 0xFF, ffReferenced);   // phase 1 went on
}

TEST_F(PostProcessing, AfterACancelTheLaterPhasesStartButDoNothing)
{
    AddFile("c:\\lib\\a.dll");
    AddFile("c:\\app.exe", {"A", "B"});
    window.Exceptions.Add("kept", 0);
    window.CancelFlag = 1;
    Engine().ProcessSearchData();

    EXPECT_EQ(window.Files.Count(), 0);
    EXPECT_EQ(window.DLLs.Count(), 0);
    EXPECT_EQ(window.Files.ShownCount, 0);
    EXPECT_EQ(window.DLLs.ShownCount, 0);
    EXPECT_EQ(result.SortedDLLInformation()->Count(), 0u);   // a new, empty copy
    EXPECT_EQ(result.DLLKeyInformation()->Count(), 0u);
    EXPECT_EQ(result.FileInformation()->Count(), 2u);
    EXPECT_EQ(window.Exceptions.Texts(), Texts{"kept"});   // the exception search found no result
    EXPECT_FALSE(window.Files.Held);
}

TEST_F(PostProcessing, IndexesFromAStoredSearchNeverReachPastTheArrays)
{
    AddFile("c:\\app.exe", {"KERNEL"});
    // A damaged record: its references would lie far past the array.
    VexFileInformation broken;
    text::CopyToField(broken.Path, sizeof broken.Path, "c:\\broken.exe");
    broken.SplitPath();
    broken.FirstReference = 60000;
    broken.ReferenceCount = 5000;
    result.FileInformation()->Add(broken);
    // The entry naming big.dll lies past what a ConfigIndex can hold.
    for (int i = 0; i < 0x8000; ++i)
        AddEntry(text::Format("k%05d", i), text::Format("a%05d.dll", i));
    AddEntry("zz", "big.dll");
    AddFile("c:\\big.dll");
    const uint32_t limit = result.DLLInformation()->GetLimit();
    Engine().ProcessSearchData();

    EXPECT_EQ(result.DLLInformation()->Count(), 1u);
    EXPECT_EQ(result.DLLInformation()->GetLimit(), limit);
    EXPECT_EQ((*result.DLLInformation())[0].FileIndex, FileAt("c:\\app.exe"));
    // Named by configuration, with no index to say where.
    EXPECT_EQ(FileOf("c:\\big.dll").Flags & 0xFF, ffReferenced | ffConfigDefined);
    EXPECT_EQ(FileOf("c:\\big.dll").ConfigIndex, -1);
}
