#include "ids/string_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The printf conversions of a format, as written ("%li", "%.2i"); "%%" is none.
std::vector<std::string> Conversions(const char* format)
{
    std::vector<std::string> found;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        // Both signs are skipped together; otherwise the second one in "%%i" would be taken for
        // the start of "%i".
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char* start = p++;
        // Passes over flags, width, precision and length up to the conversion letter: for "%.2i"
        // it stops at 'i', which the p + 1 below then includes. The test of *p comes first because
        // strchr also finds the terminating NUL.
        while (*p && std::strchr("-+ #0123456789.hlL", *p))
            ++p;
        // A text that ends inside a conversion stops here, before the loop's ++p could step past
        // the NUL.
        if (!*p)
            break;
        found.emplace_back(start, p + 1);
    }
    return found;
}

}  // namespace

TEST(StringTable, IdsStrictlyAscendAndEveryTextIsSet)
{
    ASSERT_GT(kStringTableSize, 0u);
    for (std::size_t i = 0; i < kStringTableSize; ++i) {
        ASSERT_NE(kStringTable[i].Text, nullptr) << kStringTable[i].Id;
        EXPECT_NE(kStringTable[i].Text[0], '\0') << kStringTable[i].Id;
        if (i > 0) {
            // Strictly less also rules out duplicate numbers.
            EXPECT_LT(kStringTable[i - 1].Id, kStringTable[i].Id) << "at index " << i;
        }
    }
}

TEST(StringTable, FindReturnsTheEntryOrNull)
{
    const StringTableEntry& first = kStringTable[0];
    const StringTableEntry& middle = kStringTable[kStringTableSize / 2];
    const StringTableEntry& last = kStringTable[kStringTableSize - 1];
    // Both sides are char pointers, so this compares addresses: the lookup must return the table's
    // own text, not an equal copy.
    for (const StringTableEntry* e : {&first, &middle, &last})
        EXPECT_EQ(FindStringTableText(e->Id), e->Text) << e->Id;

    // Outside the range, in gaps between numbers, and just past both ends.
    for (unsigned absent : {0u, first.Id - 1, last.Id + 1, 1604u, 24374u, 31427u, 0xFFFFFFFFu})
        EXPECT_EQ(FindStringTableText(absent), nullptr) << absent;
}

TEST(StringTable, FormatsCarryTheConversionsTheirCallersPass)
{
    struct Case { unsigned id; std::vector<std::string> conversions; };
    const std::string li = "%li";
    const Case cases[] = {
        {ids::kErrorDetail, {"%i", "%s", "%s", "%s"}},
        {ids::kLoadingFiles, {li}}, {ids::kLoadingDLLs, {li}}, {ids::kLoadingSortedDLLs, {li}},
        {ids::kLoadingDLLKeys, {li}}, {ids::kLoadingINIConfiguration, {li}}, {ids::kLoadingDLLConfiguration, {li}},
        {ids::kProcessingFiles, {li}}, {ids::kSortingDLLs, {li}}, {ids::kLinkingDLLs, {li}},
        {ids::kFinalizingReferences, {li}}, {ids::kDuplicatingDLLs, {li}},
        {ids::kOpenCompleted, {"%s", "%li"}},
        {ids::kInvalidLine, {"%i"}},
        {ids::kDefinedInLine, {"%s", "%s", "%s", "%s"}},
        {ids::kUsedForLine, {"%s", "%s", "%s", "%s"}},
        {ids::kAskExplodeLevels, {"%i"}},
        {ids::kAskExplodeLines, {"%i"}},
        {ids::kSearchDirectoryLine, {"%s"}},
        {ids::kPageFooter, {"%s", "%s", "%s", "%s", "%i"}},
        {ids::kAlreadyDeleted, {"%s"}},
        {ids::kLengthsDiffer, {"%i", "%i"}},
        {ids::kAskDeleteArchived, {"%s", "%s"}},
        {ids::kAskPurgeAll, {"%i", "%s"}},
        {ids::kAskPurgeOne, {"%s", "%li", "%s"}},
        {ids::kFileListFull, {"%i"}},
        {ids::kResultFull, {"%u", "%u", "%u"}},
        // Texts shown as they stand must hold no conversion.
        {ids::kSearchFileFilter, {}}, {ids::kVersionText, {}}, {ids::kSearchCompleted, {}},
        {ids::kSearchCancelled, {}}, {ids::kOpenInputFile, {}},
    };
    for (const Case& c : cases) {
        const char* text = FindStringTableText(c.id);
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(Conversions(text), c.conversions) << c.id << ": " << text;
    }
}

TEST(StringTable, ExceptionLinesSplitAtOneTabAfterTheName)
{
    for (unsigned id : {ids::kDefinedInLine, ids::kUsedForLine}) {
        const std::string text = FindStringTableText(id);
        EXPECT_EQ(text.find('\t'), 2u) << id;
        EXPECT_EQ(text.find('\t', 3), std::string::npos) << id;
    }
}

TEST(StringTable, ToolBarHintsHoldAStatusPartAndATooltipPart)
{
    const unsigned buttons[] = {ids::kOpenSearch, ids::kSaveSearch, ids::kStartSearch, ids::kChooseDirectories,
                                ids::kChooseDrives, ids::kSearchAllFixedDrives, ids::kUsageTree, ids::kFileInformation,
                                ids::kPrint, ids::kHelpIndex};
    for (unsigned id : buttons) {
        const char* text = FindStringTableText(id);
        ASSERT_NE(text, nullptr) << id;
        const std::string hint = text;
        const std::size_t nl = hint.find('\n');
        ASSERT_NE(nl, std::string::npos) << id;
        EXPECT_GT(nl, 0u) << id;
        EXPECT_LT(nl + 1, hint.size()) << id;
        EXPECT_EQ(hint.find('\n', nl + 1), std::string::npos) << id;
    }
}

TEST(StringTable, SettingKeysAreThirtyDistinctNamesWithoutBlanks)
{
    std::set<std::string> names;
    for (unsigned id = ids::kKeyStartDir; id <= ids::kKeyPrintLeftMargin; ++id) {
        const char* key = FindStringTableText(id);
        ASSERT_NE(key, nullptr) << id;
        EXPECT_EQ(std::strpbrk(key, " =[]\t\n"), nullptr) << id << ": " << key;
        names.insert(key);
    }
    EXPECT_EQ(names.size(), 30u);
}
