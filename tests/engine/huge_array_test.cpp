// The huge arrays: growth by steps, indexing, counted and sorted adds,
// the members the result does not call, copies.
#include "engine/huge_array.h"
#include "engine/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using RefVector = TMCHugeVectorImp<VexDLLsInFile, THugeStandardAllocator>;
using SortedRefVector = TMSHugeVectorImp<VexDLLsInFile, THugeStandardAllocator>;
using PlainRefVector = TMHugeVectorImp<VexDLLsInFile, THugeStandardAllocator>;

// Find returns this value for a miss. It lies beyond every limit used here, so passing it on to
// Detach is refused.
constexpr uint32_t kNotFound = 0xFFFFFFFFu;

// A reference tagged through ExtensionIndex, which takes no part in order.
VexDLLsInFile Ref(const char* name, uint16_t fileIndex = 0, uint8_t tag = 0)
{
    // The name and FileIndex decide the order. Two records that differ only in the tag are equal
    // to Find but can still be told apart.
    VexDLLsInFile r(name);
    r.FileIndex = fileIndex;
    r.ExtensionIndex = tag;
    return r;
}

VexFileInformation FileNamed(const char* path, uint16_t flags = 0)
{
    VexFileInformation f;
    text::CopyToField(f.Path, sizeof f.Path, path);
    // SplitPath works from Path, so it has to run after the copy. FileName() then gives the last
    // part, "b" for c:\b.
    f.SplitPath();
    f.Flags = flags;
    return f;
}

template <class Record>
bool IsZero(const Record& r)
{
    // The comparison covers raw bytes, so characters left behind the terminator of a text field
    // also count as not zero.
    static const Record zero{};
    return std::memcmp(&r, &zero, sizeof r) == 0;
}

template <class Record>
bool SameBytes(const Record& a, const Record& b)
{
    // Comparing bytes also sees fields that take no part in the order, which is how the tests tell
    // equal elements apart.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The limit that steps of delta from start reach to hold needed elements.
uint32_t SteppedLimit(uint32_t start, uint32_t delta, uint32_t needed)
{
    if (needed <= start)
        return start;
    // The missing elements are rounded up to whole steps. For 102 from 101 by 25 this is (1 + 24)
    // / 25 * 25 = 25, so the limit becomes 126. The delta must not be 0.
    return start + (needed - start + delta - 1) / delta * delta;
}

} // namespace

TEST(HugeArrayGrowth, IndexingGrowsToTheNextStepAndLeavesTheCount)
{
    struct Case { int32_t index; uint32_t limit; };
    const Case cases[] = {
        {0, 101}, {100, 101},      // inside the limit: no growth
        {101, 126},                // one past: one step
        {125, 126}, {126, 151},
        {149, 151}, {151, 176},    // newSize 150 and 152
        {1000, 1001},              // newSize 1001: 900 is a whole number of steps
    };
    for (const Case& c : cases) {
        // Each case starts with a new array, because the growth from one index would hide that of
        // the next.
        TSHugeArrayAsVector<VexFileInformation> files(101, 25);
        EXPECT_EQ(files.Count(), 0u);
        EXPECT_TRUE(IsZero(files[c.index])) << c.index;
        EXPECT_EQ(files.GetLimit(), c.limit) << c.index;
        EXPECT_EQ(files.Count(), 0u) << c.index;
    }

    // Every element of a fresh array up to its limit reads zeroed.
    TSHugeArrayAsVector<VexFileInformation> files(101, 25);
    for (int32_t i = 0; i <= 100; ++i)
        EXPECT_TRUE(IsZero(files[i])) << i;
    EXPECT_EQ(files.GetLimit(), 101u);
}

TEST(HugeArrayGrowth, ResizeStepsByDelta)
{
    // The result is 1 when the vector grew and 0 when it did not, which covers both enough room
    // and a refusal.
    struct Case { uint32_t newSize; int result; uint32_t limit; };
    const Case cases[] = {
        {50, 0, 101}, {101, 0, 101},
        {102, 1, 126}, {126, 1, 126}, {127, 1, 151},
        {150, 1, 151}, {151, 1, 151}, {152, 1, 176},
    };
    for (const Case& c : cases) {
        RefVector v(101, 25);
        EXPECT_EQ(v.Resize(c.newSize, 0), c.result) << c.newSize;
        EXPECT_EQ(v.GetLimit(), c.limit) << c.newSize;
        EXPECT_EQ(v.Count(), 0u);
    }

    // A vector without a step never grows; one whose limit would pass
    // 32 bits refuses.
    PlainRefVector plain(10);
    EXPECT_EQ(plain.GetDelta(), 0u);
    EXPECT_EQ(plain.Resize(11, 0), 0);
    EXPECT_EQ(plain.GetLimit(), 10u);
    // The plain vector keeps no count of used elements: Count and Top give its limit although
    // nothing was added.
    EXPECT_EQ(plain.Count(), 10u);
    EXPECT_EQ(plain.Top(), 10u);
    // Holding 0xFFFFFFFF elements would take two steps of 0x80000000 from 1, which is 0x100000001
    // and does not fit in 32 bits. The limit must stay at 1 and not wrap round to a small number.
    RefVector huge(1, 0x80000000u);
    EXPECT_EQ(huge.Resize(0xFFFFFFFFu, 0), 0);
    EXPECT_EQ(huge.GetLimit(), 1u);
}

TEST(HugeArrayGrowth, ResizeWithOffsetMovesElementsUp)
{
    // The offset is the index at which the old element 0 lands. Slots below it are zeroed, and
    // elements pushed past the new limit are lost: with offset 3, element 4 would land at index 6
    // and is dropped.
    struct Case { uint32_t offset; uint32_t limit; std::vector<uint16_t> indexes; };
    // Four elements 1..4, grown to hold 5 with a step of 2: limit 6.
    const Case cases[] = {
        {0, 6, {1, 2, 3, 4, 0, 0}},
        {2, 6, {0, 0, 1, 2, 3, 4}},
        {3, 6, {0, 0, 0, 1, 2, 3}},
        {6, 6, {0, 0, 0, 0, 0, 0}},
        {9, 6, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RefVector v(4, 2);
        // Numbering starts at 1, so a FileIndex of 0 marks a slot that holds no element.
        for (uint16_t i = 1; i <= 4; ++i)
            v.Add(Ref("m", i));
        ASSERT_EQ(v.Resize(5, c.offset), 1);
        ASSERT_EQ(v.GetLimit(), c.limit);
        for (uint32_t i = 0; i < c.limit; ++i) {
            EXPECT_EQ(v[i].FileIndex, c.indexes[i]) << "offset " << c.offset << " element " << i;
            EXPECT_EQ(v[i].NameView(), c.indexes[i] ? "m" : "");
        }
    }

    // The same when the block beneath already has room for the new limit.
    RefVector v(4, 2);
    for (uint16_t i = 1; i <= 6; ++i)
        v.Add(Ref("m", i));
    ASSERT_EQ(v.GetLimit(), 6u);
    ASSERT_EQ(v.Resize(7, 3), 1);
    ASSERT_EQ(v.GetLimit(), 8u);
    // Element 6 would land at index 8, just past the new limit, and is lost. Source and target
    // overlap when the move stays in one block, so it has to begin at the top, or element 1 would
    // overwrite element 4 in slot 3.
    const uint16_t moved[] = {0, 0, 0, 1, 2, 3, 4, 5};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(v[i].FileIndex, moved[i]) << i;
}

TEST(HugeArrayGrowth, CountedAddsStepTheLimitAndKeepEveryElement)
{
    THugeArrayAsVector<VexDLLsInFile> refs(101, 25);
    for (uint32_t n = 1; n <= 3000; ++n) {
        ASSERT_EQ(refs.Add(Ref("user", static_cast<uint16_t>(n))), 1);
        // An add grows the vector only when it is full. The 101st element still fits the first
        // limit, and the 102nd takes the step to 126.
        ASSERT_EQ(refs.GetLimit(), SteppedLimit(101, 25, n)) << n;
        if (n == 101 || n == 102) {
            EXPECT_EQ(refs.GetLimit(), n == 101 ? 101u : 126u);
        }
    }
    EXPECT_EQ(refs.Count(), 3000u);
    for (uint32_t i = 0; i < 3000; ++i)
        ASSERT_EQ(refs[static_cast<int32_t>(i)].FileIndex, i + 1) << i;
    // Beyond the count, up to the limit and past it, all is zero.
    const uint32_t limit = refs.GetLimit();
    // The limit is 3001 here, so the loop crosses it while reading. Its last index, 3060, needs
    // 3061 elements, which ends at 101 + 119 * 25 = 3076.
    for (uint32_t i = 3000; i < limit + 60; ++i)
        ASSERT_TRUE(IsZero(refs[static_cast<int32_t>(i)])) << i;
    EXPECT_EQ(refs.GetLimit(), SteppedLimit(101, 25, limit + 60));
    EXPECT_EQ(refs.Count(), 3000u);
}

TEST(HugeArrayGrowth, ElementsWrittenPastTheCountSurviveGrowth)
{
    THugeArrayAsVector<VexDLLsInFile> refs(101, 25);
    // Index 120 needs 121 elements, so one step is taken. Writing through the index does not raise
    // the count.
    refs[120] = Ref("past", 7);
    EXPECT_EQ(refs.GetLimit(), 126u);
    EXPECT_EQ(refs.Count(), 0u);
    // Growth has to carry over everything up to the old limit. If it copied just the elements in
    // the count, which is 0, the one at 120 would be lost.
    EXPECT_TRUE(IsZero(refs[5000]));
    EXPECT_EQ(refs.GetLimit(), 5001u);
    EXPECT_EQ(refs[120].NameView(), "past");
    EXPECT_EQ(refs[120].FileIndex, 7);
    for (int32_t i = 121; i <= 5000; ++i)
        ASSERT_TRUE(IsZero(refs[i])) << i;
    // The first add lands at the count, not after the written element.
    refs.Add(Ref("first"));
    EXPECT_EQ(refs[0].NameView(), "first");
}

TEST(HugeArrayIndexing, OutsideIndexesGiveAScratchElement)
{
    THugeArrayAsVector<VexDLLsInFile> refs(11, 10);
    refs.Add(Ref("kernel", 1));
    for (int32_t i : {-1, -2, -100000, INT32_MIN}) {
        VexDLLsInFile& outside = refs[i];
        // The round before wrote to an outside element, so this also proves that the scratch
        // element is cleared again on each such access.
        EXPECT_TRUE(IsZero(outside)) << i;
        outside = Ref("written", 9);  // reaches no element
    }
    // A negative index must not be taken for a huge positive one, which would make the array grow.
    EXPECT_EQ(refs.GetLimit(), 11u);
    EXPECT_EQ(refs.Count(), 1u);
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(refs[i].NameView(), i == 0 ? "kernel" : "") << i;

    // Const indexing never grows: past the limit it reads zeroed.
    const auto& view = refs;
    EXPECT_EQ(view[0].NameView(), "kernel");
    EXPECT_TRUE(IsZero(view[11]));
    EXPECT_TRUE(IsZero(view[INT32_MAX]));
    EXPECT_TRUE(IsZero(view[-1]));
    EXPECT_EQ(refs.GetLimit(), 11u);

    // A vector that cannot grow gives the scratch element past its limit.
    PlainRefVector plain(2);
    plain[0] = Ref("a");
    VexDLLsInFile& past = plain[2];
    EXPECT_TRUE(IsZero(past));
    past = Ref("b");
    // The write just above went to the scratch element. A new access outside the limit must find
    // it zeroed again.
    EXPECT_TRUE(IsZero(plain[5]));
    EXPECT_EQ(plain[0].NameView(), "a");
}

TEST(HugeArrayAdd, FullVectorWithoutStepRefusesAndKeepsItsCount)
{
    RefVector v(2, 0);
    EXPECT_EQ(v.Add(Ref("a")), 1);
    EXPECT_EQ(v.Add(Ref("b")), 1);
    EXPECT_EQ(v.Add(Ref("c")), 0);
    EXPECT_EQ(v.Count(), 2u);
    SortedRefVector s(1, 0);
    EXPECT_EQ(s.Add(Ref("b")), 1);
    // The new element would belong in front of "b". The check for room has to come before any
    // shifting, or the refused add would damage the element already there.
    EXPECT_EQ(s.Add(Ref("a")), 0);
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s[0].NameView(), "b");
    // AddAt refuses as well when the vector is full and has no step, both inside the count and
    // past the limit.
    EXPECT_EQ(v.AddAt(Ref("x"), 0), 0);
    EXPECT_EQ(v.AddAt(Ref("x"), 5), 0);
    EXPECT_EQ(v.Count(), 2u);
}

TEST(HugeArrayAdd, AddingAnElementOfTheSameArrayWhileItGrows)
{
    // The item lies in the block the growth replaces.
    THugeArrayAsVector<VexDLLsInFile> refs(2, 1);
    refs.Add(Ref("one", 1));
    refs.Add(Ref("two", 2));
    // The argument refers into the old block. The vector has to copy it, or keep that block, until
    // the new element is written.
    refs.Add(refs[0]);
    EXPECT_EQ(refs.Count(), 3u);
    EXPECT_EQ(refs[2].NameView(), "one");

    TSHugeArrayAsVector<VexDLLsInFile> sorted(2, 1);
    sorted.Add(Ref("a", 1));
    sorted.Add(Ref("c", 1));
    // The limit is 2, so this add has to grow, and so does the next one. Both arguments point into
    // the array that is being replaced.
    sorted.Add(sorted[1]);
    sorted.Add(sorted[0]);
    ASSERT_EQ(sorted.Count(), 4u);
    const char* names[] = {"a", "a", "c", "c"};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(sorted[i].NameView(), names[i]) << i;

    RefVector v(1, 1);
    v.Add(Ref("z"));
    // Slot 0 is both the source of the item and the place of the insert, and the vector is full,
    // so growth and shifting both touch the item before it is written.
    v.AddAt(v[0], 0);
    EXPECT_EQ(v[0].NameView(), "z");
    EXPECT_EQ(v[1].NameView(), "z");
}

TEST(HugeArraySorted, EqualElementsLandAfterThoseAddedBefore)
{
    TSHugeArrayAsVector<VexFileInformation> files(101, 25);
    // Flags record the order of adding. The second a lands behind the first and before b, so the
    // flags end up as 2, 4, 1, 3.
    files.Add(FileNamed("c:\\b", 1));
    files.Add(FileNamed("c:\\a", 2));
    files.Add(FileNamed("c:\\b", 3));
    files.Add(FileNamed("c:\\a", 4));
    ASSERT_EQ(files.Count(), 4u);
    struct Expected { const char* name; uint16_t flags; };
    const Expected expected[] = {{"a", 2}, {"a", 4}, {"b", 1}, {"b", 3}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(files[i].FileName(), expected[i].name) << i;
        EXPECT_EQ(files[i].Flags, expected[i].flags) << i;
    }
    EXPECT_TRUE(IsZero(files[4]));

    // An equal record is kept beside the others, not merged.
    files.Add(FileNamed("c:\\a", 5));
    EXPECT_EQ(files.Count(), 5u);
    // The third a goes to index 2, behind the two already there, and moves both b records up by
    // one.
    EXPECT_EQ(files[2].Flags, 5);
    EXPECT_STREQ(files[3].FileName(), "b");
}

TEST(HugeArraySorted, RandomFillStaysSortedAndStable)
{
    // A fixed seed makes the run repeatable, so a failure comes back with the same data.
    std::mt19937 random(1996);
    // Up to three letters out of five give 156 names, and with ten file indexes 1560 different
    // keys. Among 20000 adds many are therefore equal, which is what tests the order between
    // equals.
    std::uniform_int_distribution<int> letter(0, 4);
    std::uniform_int_distribution<int> length(0, 3);
    std::uniform_int_distribution<int> file(0, 9);

    constexpr uint32_t n = 20000;
    TSHugeArrayAsVector<VexDLLsInFile> refs(101, 25);
    std::vector<VexDLLsInFile> model;
    model.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        // The array is zeroed and one longer than the longest name, so the name ends in a
        // terminator at every length.
        char name[4] = {};
        const int len = length(random);
        for (int k = 0; k < len; ++k)
            name[k] = static_cast<char>('a' + letter(random));
        VexDLLsInFile r(name);
        r.FileIndex = static_cast<uint16_t>(file(random));
        r.Flags = static_cast<uint16_t>(i);  // order of adding
        ASSERT_EQ(refs.Add(r), 1);
        model.push_back(r);
    }
    // The model is filled in the order of adding and sorted once. A stable sort leaves equal
    // records in that order, the same result that sorted inserts have to give.
    std::stable_sort(model.begin(), model.end());
    ASSERT_EQ(refs.Count(), n);
    EXPECT_EQ(refs.GetLimit(), SteppedLimit(101, 25, n));
    for (uint32_t i = 0; i < n; ++i)
        ASSERT_TRUE(SameBytes(refs[static_cast<int32_t>(i)], model[i])) << i;
    // The limit is 20001 here, so index n is the last slot, still inside the array and unused.
    EXPECT_TRUE(IsZero(refs[static_cast<int32_t>(n)]));
}

TEST(HugeArraySorted, ADeferredFillEndsInTheOrderOfInsertsOneByOne)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> letter(0, 3);
    std::uniform_int_distribution<int> dir(0, 5);
    TSHugeArrayAsVector<VexFileInformation> byInsert(101, 25);
    TSHugeArrayAsVector<VexFileInformation> deferred(101, 25);
    // Adds after this call need not keep the array in order. The sorting is made up for when an
    // element is looked at or searched for.
    deferred.DeferOrder();
    for (uint16_t i = 0; i < 3000; ++i) {
        // Six directories and four names make at most 24 paths for 3000 records, so a deferred
        // sort that is not stable would show in the flags.
        const std::string path = "c:\\d" + std::to_string(dir(random)) + "\\" +
            std::string(1, static_cast<char>('a' + letter(random))) + ".dll";
        const VexFileInformation f = FileNamed(path.c_str(), i);  // Flags: the order of adding
        byInsert.Add(f);
        deferred.Add(f);
        if (i == 1500) {
            // A look in the middle puts the first half in order; the fill goes on deferred.
            ASSERT_TRUE(SameBytes(deferred[0], byInsert[0]));
            // Looking at an element ended the deferral, so it has to be asked for again. The rest
            // of the fill then comes behind a part that is already sorted.
            deferred.DeferOrder();
        }
    }
    ASSERT_EQ(deferred.Count(), byInsert.Count());
    EXPECT_EQ(deferred.GetLimit(), byInsert.GetLimit());
    // Among equal records the search may return different indexes, so the test compares only
    // whether each array finds one.
    EXPECT_EQ(deferred.Find(FileNamed("c:\\d3\\b.dll")) != kNotFound, byInsert.Find(FileNamed("c:\\d3\\b.dll")) != kNotFound);
    for (int32_t i = 0; i < static_cast<int32_t>(byInsert.Count()); ++i)
        ASSERT_TRUE(SameBytes(deferred[i], byInsert[i])) << i;
    // Once in order, adds insert in place again.
    deferred.Add(FileNamed("c:\\a.dll", 9999));
    byInsert.Add(FileNamed("c:\\a.dll", 9999));
    for (int32_t i = 0; i < static_cast<int32_t>(byInsert.Count()); ++i)
        ASSERT_TRUE(SameBytes(deferred[i], byInsert[i])) << i;
}

TEST(HugeArraySorted, RebuiltCopyHoldsItsElementsWithoutGrowing)
{
    TSHugeArrayAsVector<VexDLLsInFile> source(51, 10);
    for (const char* name : {"user", "gdi", "kernel", "shell", "commdlg", "ver", "toolhelp"})
        source.Add(Ref(name));
    const uint32_t n = source.Count();

    // The extra slot lets a reader touch the element just behind the last one without causing
    // growth. With seven names the limit is 8.
    TSHugeArrayAsVector<VexDLLsInFile> copy(n + 1, 10);
    for (uint32_t i = 0; i < n; ++i)
        copy.Add(source[static_cast<int32_t>(i)]);
    EXPECT_EQ(copy.GetLimit(), n + 1);
    EXPECT_EQ(copy.Count(), n);
    EXPECT_TRUE(IsZero(copy[static_cast<int32_t>(n)]));
    EXPECT_EQ(copy.GetLimit(), n + 1);
    for (uint32_t i = 0; i < n; ++i)
        EXPECT_TRUE(SameBytes(copy[static_cast<int32_t>(i)], source[static_cast<int32_t>(i)])) << i;
    // One more add takes one step.
    copy.Add(Ref("a"));
    copy.Add(Ref("b"));
    EXPECT_EQ(copy.GetLimit(), n + 11);
    EXPECT_EQ(copy[0].NameView(), "a");
}

TEST(HugeArrayFind, SortedBinarySearchAndCountedLinearSearch)
{
    TSHugeArrayAsVector<VexDLLsInFile> sorted(11, 10);
    EXPECT_EQ(sorted.Find(Ref("any")), kNotFound);
    const char* names[] = {"b", "d", "f", "h", "j", "l", "n", "p"};
    for (const char* name : names)
        sorted.Add(Ref(name));
    // The tag of 77 is not in the stored records, and each is found all the same, because
    // ExtensionIndex is left out of the comparison.
    for (uint32_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(sorted.Find(Ref(names[i], 0, 77)), i) << names[i];
    // The absent names lie before the first element, in gaps between elements and after the last,
    // so the search has to end on both sides.
    for (const char* absent : {"a", "c", "i", "o", "q", ""})
        EXPECT_EQ(sorted.Find(Ref(absent)), kNotFound) << absent;
    EXPECT_EQ(sorted.Find(Ref("b", 1)), kNotFound);  // FileIndex takes part

    // With one element the search range becomes empty after a single comparison. Going below index
    // 0 must not wrap round as an unsigned number.
    TSHugeArrayAsVector<VexDLLsInFile> one(1, 1);
    one.Add(Ref("x"));
    EXPECT_EQ(one.Find(Ref("x")), 0u);
    EXPECT_EQ(one.Find(Ref("w")), kNotFound);
    EXPECT_EQ(one.Find(Ref("y")), kNotFound);

    // Among equal elements the search returns one of them.
    TSHugeArrayAsVector<VexDLLsInFile> runs(11, 10);
    for (const char* name : {"a", "b", "b", "b", "c"})
        runs.Add(Ref(name));
    // The b records stand at indexes 1 to 3 and any of them is a right answer, so the test checks
    // the name and not the position.
    const uint32_t at = runs.Find(Ref("b"));
    ASSERT_NE(at, kNotFound);
    EXPECT_EQ(runs[static_cast<int32_t>(at)].NameView(), "b");

    // The counted vector finds the first equal element in use only.
    THugeArrayAsVector<VexDLLsInFile> refs(11, 10);
    refs.Add(Ref("shell", 3, 1));
    refs.Add(Ref("user", 3));
    refs.Add(Ref("shell", 3, 2));
    // Two records match apart from their tags. The linear search runs from the front and returns
    // index 0, not 2.
    EXPECT_EQ(refs.Find(Ref("shell", 3)), 0u);
    EXPECT_EQ(refs.Find(Ref("user", 3)), 1u);
    EXPECT_EQ(refs.Find(Ref("user", 4)), kNotFound);
    // Index 5 is inside the limit but behind the count of 3, where the search must not look.
    refs[5] = Ref("past");
    EXPECT_EQ(refs.Find(Ref("past")), kNotFound);
}

TEST(HugeVectorAddAt, InsertsShiftingUpAndRaisesTheCount)
{
    RefVector v(4, 3);
    v.Add(Ref("a"));
    v.Add(Ref("b"));
    v.Add(Ref("c"));
    ASSERT_EQ(v.AddAt(Ref("x"), 1), 1);
    EXPECT_EQ(v.Count(), 4u);
    EXPECT_EQ(v.GetLimit(), 4u);
    const char* afterInsert[] = {"a", "x", "b", "c"};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(v[i].NameView(), afterInsert[i]) << i;

    // Full: grows by one step first.
    ASSERT_EQ(v.AddAt(Ref("y"), 0), 1);
    EXPECT_EQ(v.GetLimit(), 7u);
    EXPECT_EQ(v.Count(), 5u);
    EXPECT_EQ(v[0].NameView(), "y");
    EXPECT_EQ(v[4].NameView(), "c");

    // Past the count: the count rises to loc, the gap stays zeroed.
    ASSERT_EQ(v.AddAt(Ref("z"), 6), 1);
    // The count goes from 5 to 6 to reach loc, and the insert makes it 7. The limit of 7 just
    // holds this, so nothing grows.
    EXPECT_EQ(v.Count(), 7u);
    EXPECT_TRUE(IsZero(v[5]));
    EXPECT_EQ(v[6].NameView(), "z");

    // Past the limit: grows to hold loc + 1.
    ASSERT_EQ(v.AddAt(Ref("w"), 20), 1);
    // Index 20 needs 21 elements. From 7 that takes five steps of 3, which gives 22.
    EXPECT_EQ(v.GetLimit(), 22u);
    EXPECT_EQ(v.Count(), 21u);
    EXPECT_EQ(v[20].NameView(), "w");
    for (uint32_t i = 7; i < 20; ++i)
        EXPECT_TRUE(IsZero(v[i])) << i;
}

TEST(HugeVectorDetach, RemovesInsideTheCountOnly)
{
    RefVector v(5, 5);
    for (const char* name : {"a", "b", "c", "d"})
        v.Add(Ref(name));
    ASSERT_EQ(v.Detach(1), 1);
    EXPECT_EQ(v.Count(), 3u);
    // Later elements move down by one and the old last slot is not cleared, so "d" can be read
    // twice although the count is 3.
    const char* after[] = {"a", "c", "d", "d"};  // the vacated slot keeps its bytes
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(v[i].NameView(), after[i]) << i;
    // An index between the count and the limit is accepted with a result of 1, but it changes
    // neither the elements nor the count.
    EXPECT_EQ(v.Detach(4), 1);  // past the count: nothing moves
    EXPECT_EQ(v.Count(), 3u);
    EXPECT_EQ(v.Detach(5), 0);  // at the limit
    EXPECT_EQ(v.Detach(kNotFound), 0);
    ASSERT_EQ(v.Detach(2), 1);  // the last in use
    EXPECT_EQ(v.Count(), 2u);
    EXPECT_EQ(v[1].NameView(), "c");
}

TEST(HugeVectorIteration, FirstThatLastThatForEachOverARange)
{
    RefVector v(8, 4);
    for (uint16_t i = 0; i < 6; ++i)
        v.Add(Ref(i % 2 ? "odd" : "even", i));
    // The callback counts its own calls through args, so the tests can see how many elements were
    // visited as well as which one was returned.
    const auto isOdd = [](const VexDLLsInFile& r, void* args) -> int {
        ++*static_cast<int*>(args);
        return r.NameView() == "odd";
    };
    int calls = 0;
    VexDLLsInFile* first = v.FirstThat(isOdd, &calls, 0, v.Count());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FileIndex, 1);
    // The search stops at the first match: it asked for elements 0 and 1 and no more.
    EXPECT_EQ(calls, 2);
    VexDLLsInFile* last = v.LastThat(isOdd, &calls, 0, v.Count());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->FileIndex, 5);
    // The upper bound is not part of the range, so 2 to 3 covers only element 2, which is even.
    EXPECT_EQ(v.FirstThat(isOdd, &calls, 2, 3), nullptr);
    EXPECT_EQ(v.LastThat(isOdd, &calls, 2, 3), nullptr);
    EXPECT_EQ(v.FirstThat(isOdd, &calls, 4, 4), nullptr);
    EXPECT_EQ(v.LastThat(isOdd, &calls, 2, 5)->FileIndex, 3);
    // A range past the limit stops at it.
    calls = 0;
    EXPECT_EQ(v.LastThat(isOdd, &calls, 6, 1000), nullptr);
    // The limit is 8, so the elements 6 and 7 are visited even though the count is 6. The range is
    // cut at the limit and not at the count.
    EXPECT_EQ(calls, 2);

    const auto mark = [](VexDLLsInFile& r, void* args) { r.Flags = *static_cast<uint16_t*>(args); };
    uint16_t flag = rfFileFound;
    // The range takes in elements 1, 2 and 3 and leaves out 4.
    v.ForEach(mark, &flag, 1, 4);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(v[i].Flags, i >= 1 && i < 4 ? rfFileFound : 0) << i;
    v.ForEach(mark, &flag, 0, 1000);
    // Element 7 lies beyond the count and is still reached, because ForEach too goes up to the
    // limit.
    EXPECT_EQ(v[7].Flags, rfFileFound);
}

TEST(HugeVectorCopy, CopyTakesEveryElementAssignmentKeepsCountAndDelta)
{
    RefVector source(3, 2);
    source.Add(Ref("a"));
    source.Add(Ref("b"));
    source[2] = Ref("past");  // beyond the count, inside the limit

    RefVector copy(source);
    EXPECT_EQ(copy.GetLimit(), 3u);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.GetDelta(), 2u);
    EXPECT_EQ(copy[2].NameView(), "past");
    // The copy has a block of its own, so a change in it must not reach the source.
    copy[0] = Ref("changed");
    EXPECT_EQ(source[0].NameView(), "a");

    RefVector target(10, 7);
    for (const char* name : {"p"})
        target.Add(Ref(name));
    target = source;
    EXPECT_EQ(target.GetLimit(), 3u);
    // Assignment takes the elements and the limit of the source. The count of 1 and the step of 7
    // stay, so "b" and "past" lie behind the count.
    EXPECT_EQ(target.Count(), 1u);     // its own count
    EXPECT_EQ(target.GetDelta(), 7u);  // its own step
    EXPECT_EQ(target[0].NameView(), "a");
    EXPECT_EQ(target[1].NameView(), "b");
    EXPECT_EQ(target[2].NameView(), "past");
    // The next add goes to index 1, where the count points, and overwrites the "b" that came with
    // the assignment.
    target.Add(Ref("q"));
    EXPECT_EQ(target[1].NameView(), "q");
    // Assigning a vector to itself must not release its block before copying out of it.
    target = target;
    EXPECT_EQ(target[0].NameView(), "a");
    EXPECT_EQ(target.GetLimit(), 3u);

    // A count above the new limit is cut to it.
    RefVector big(20, 5);
    for (int i = 0; i < 12; ++i)
        big.Add(Ref("x"));
    big = source;
    EXPECT_EQ(big.GetLimit(), 3u);
    // The count of 12 would point beyond the three elements left, so it is lowered to 3. The
    // vector is then full, and the next add grows it by its own step of 5.
    EXPECT_EQ(big.Count(), 3u);
    EXPECT_EQ(big.Add(Ref("y")), 1);
    EXPECT_EQ(big.GetLimit(), 8u);

    // Arrays copy their vector.
    TSHugeArrayAsVector<VexDLLsInFile> sorted(4, 4);
    sorted.Add(Ref("m"));
    sorted.Add(Ref("c"));
    TSHugeArrayAsVector<VexDLLsInFile> sortedCopy(sorted);
    sortedCopy.Add(Ref("f"));
    EXPECT_EQ(sortedCopy[1].NameView(), "f");
    // The copy is now c, f, m. The original still has m at index 1, so the two share no elements.
    EXPECT_EQ(sorted[1].NameView(), "m");
    EXPECT_EQ(sorted.Count(), 2u);
}

TEST(HugeVectorKinds, VirtualCountsOfEachVector)
{
    SortedRefVector sorted(5, 3);
    sorted.Add(Ref("a"));
    RefVector& asCounted = sorted;
    EXPECT_EQ(asCounted.Find(Ref("a")), 0u);
    THugeVectorImpBase<VexDLLsInFile, THugeStandardAllocator>& asBase = sorted;
    // Through the base reference the count is still that of the used elements, 1, and not the
    // limit of 5 that a plain vector would give.
    EXPECT_EQ(asBase.Count(), 1u);
    EXPECT_EQ(asBase.Top(), 1u);
    EXPECT_EQ(asBase.GetDelta(), 3u);
    // The step of 3 also applies through the base: 5 becomes 8. With a step of 0 this call would
    // refuse.
    EXPECT_EQ(asBase.Resize(6, 0), 1);
    EXPECT_EQ(asBase.GetLimit(), 8u);
}
