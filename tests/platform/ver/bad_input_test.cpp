// Hostile files and blocks: cut short, offsets outside, loops, huge counts,
// broken lengths. Nothing reads outside its buffer (the sanitizer build
// checks), nothing loops; the file has no version block or the broken part
// is left out.
#include "platform/image/layouts.h"
#include "tests/platform/ver/ver_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using fixtures::Bytes;
using fixtures::VersionInfo;
using vertest::Answer;
using vertest::Format;
using vertest::Query;

namespace {

// One string table with a filled and an empty string, plus the translation that names the same
// language and code page as the table's key. The empty Comments string checks that a string
// without text still counts as found.
VersionInfo SmallInfo()
{
    VersionInfo v;
    v.SetFileVersion(1, 2, 3, 4);
    v.AddString("040904E4", "CompanyName", "Acme");
    v.AddString("040904E4", "Comments", "");
    v.AddTranslation(0x0409, 0x04E4);
    return v;
}

// The first `length` bytes in an allocation of exactly that size, so a read
// past them is caught.
std::unique_ptr<uint8_t[]> ExactCopy(const Bytes& bytes, size_t length)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length > 0 ? length : 1]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), copy.get());
    return copy;
}

// Runs the extraction on a copy without spare bytes. The copy is freed on return, so the block has
// to hold its own data.
std::optional<std::vector<uint8_t>> ExtractExact(const Bytes& file)
{
    const auto copy = ExactCopy(file, file.size());
    std::vector<uint8_t> block;
    if (!ver::ExtractVersionBlock(copy.get(), file.size(), block))
        return std::nullopt;
    return block;
}

// SIZE_MAX stands for not found; a caller that subtracts a few header bytes still has a number
// beyond any real size, which its ASSERT_LT catches.
size_t Find(const Bytes& haystack, const Bytes& needle)
{
    const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return it == haystack.end() ? SIZE_MAX : static_cast<size_t>(it - haystack.begin());
}

Bytes Utf16(const std::string& s)
{
    // Writing at b.size() appends. The cast keeps a byte above 0x7F from being sign-extended, and
    // no NUL is added, so the result matches a key's letters alone.
    Bytes b;
    for (char c : s)
        fixtures::put16(b, b.size(), static_cast<uint8_t>(c));
    return b;
}

// One path for each kind of answer: the fixed file information, the translation list, a whole
// string table, a string and an empty string.
const char* const kPaths[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904E4",
    "\\StringFileInfo\\040904E4\\CompanyName",
    "\\StringFileInfo\\040904E4\\Comments",
};

} // namespace

TEST(BadInput, FileCutAtEveryLength)
{
    const VersionInfo info = SmallInfo();
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        // Receives the file offset just past the version block. A cut file can keep headers that
        // still promise the full size, so the length passed in has to bound the reads.
        size_t versionEnd = 0;
        const Bytes file = vertest::FileWithVersion(format, info, &versionEnd);
        const auto whole = vertest::Extract(file);
        ASSERT_TRUE(whole);
        ASSERT_LE(versionEnd, file.size());
        for (size_t length = 0; length <= file.size(); ++length) {
            const auto copy = ExactCopy(file, length);
            std::vector<uint8_t> block;
            const bool found = ver::ExtractVersionBlock(copy.get(), length, block);
            // The block is read as soon as all of it is in the file.
            ASSERT_EQ(found, length >= versionEnd) << "cut at " << length;
            if (found) {
                ASSERT_EQ(block, *whole) << "cut at " << length;
            }
        }
    }
}

TEST(BadInput, NeHeaderAndResourceTableFields)
{
    fixtures::NeLayout at;
    const Bytes good = fixtures::NeBuilder().AddResource(6, 1, Bytes(20, 'x')).SetVersion(SmallInfo()).Build(&at);
    const size_t table = at.resourceTable;
    // The table: shift, type 6 (one entry), type 16 (one entry), end.
    using image::NeResourceEntry;
    using image::NeResourceType;
    const size_t firstType = table + 2;
    const size_t versionType = firstType + sizeof(NeResourceType) + sizeof(NeResourceEntry);
    const size_t versionEntry = versionType + sizeof(NeResourceType);
    const size_t newHeaderField = offsetof(image::MzHeader, NewHeader);
    const size_t resourceTable = at.newHeader + offsetof(image::NeHeader, ResourceTable);
    const size_t residentNames = at.newHeader + offsetof(image::NeHeader, ResidentNames);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> patch;
        bool found;
    };
    const Case cases[] = {
        {"unchanged", [](Bytes&) {}, true},
        {"new header far outside", [&](Bytes& f) { fixtures::put32(f, newHeaderField, 0xFFFFFFF0); }, false},
        {"new header at the last byte", [&](Bytes& f) {
             fixtures::put32(f, newHeaderField, static_cast<uint32_t>(f.size() - 1)); }, false},
        {"no MZ", [](Bytes& f) { f[0] = 'X'; }, false},
        {"resource table outside", [&](Bytes& f) { fixtures::put16(f, resourceTable, 0xFFF0); }, false},
        {"resource table empty", [&](Bytes& f) { fixtures::put16(f, resourceTable, fixtures::get16(f, residentNames)); }, false},
        {"alignment shift 25", [&](Bytes& f) { fixtures::put16(f, table, 25); }, false},
        {"huge count skips past the file", [&](Bytes& f) {
             fixtures::put16(f, firstType + offsetof(NeResourceType, Count), 0xFFFF); }, false},
        {"huge count of the version type", [&](Bytes& f) {
             fixtures::put16(f, versionType + offsetof(NeResourceType, Count), 0xFFFF); }, true},
        {"no end of the types", [&](Bytes& f) { fixtures::put16(f, versionType, 0x8003); }, false},
        {"data offset outside", [&](Bytes& f) { fixtures::put16(f, versionEntry, 0xFFFF); }, false},
        {"data length 0", [&](Bytes& f) { fixtures::put16(f, versionEntry + offsetof(NeResourceEntry, Length), 0); }, false},
        {"data length below the block", [&](Bytes& f) {
             fixtures::put16(f, versionEntry + offsetof(NeResourceEntry, Length), 1); }, false},
        {"named resource, still the first", [&](Bytes& f) {
             fixtures::put16(f, versionEntry + offsetof(NeResourceEntry, Id), 0x0010); }, true},
        {"block length 0", [&](Bytes& f) { fixtures::put16(f, at.versionData, 0); }, false},
        {"block length 4", [&](Bytes& f) { fixtures::put16(f, at.versionData, 4); }, false},
        {"block key without its NUL", [&](Bytes& f) { fixtures::put16(f, at.versionData, 19); }, false},
        {"block longer than the resource", [&](Bytes& f) { fixtures::put16(f, at.versionData, 0xFFFF); }, false},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        c.patch(file);
        EXPECT_EQ(ExtractExact(file).has_value(), c.found) << c.what;
    }
}

TEST(BadInput, PeHeadersAndResourceDirectory)
{
    for (Format format : {Format::Pe32, Format::Pe32Plus}) {
        SCOPED_TRACE(vertest::NameOf(format));
        fixtures::PeLayout at;
        const Bytes good = fixtures::PeBuilder(vertest::PeKindOf(format)).AddImport("KERNEL32.dll")
                               .AddVersion(SmallInfo()).Build(&at);
        const fixtures::PeSectionPlace rsrc = *at.Section(".rsrc");
        const fixtures::PeResourcePlace version = *at.Resource(16, 1, 0x0409);
        using image::PeFileHeader;
        using image::PeResourceDirectory;
        using image::PeSectionHeader;
        constexpr size_t kTarget = offsetof(image::PeResourceDirectoryEntry, Target);
        const uint16_t magic = format == Format::Pe32Plus ? image::kPe32PlusMagic : image::kPe32Magic;
        const size_t root = rsrc.fileOffset;
        const size_t rootEntry = root + sizeof(PeResourceDirectory);
        const size_t typeDir = root + (fixtures::get32(good, rootEntry + kTarget) & 0x7FFFFFFF);
        const size_t languageEntry = root + (fixtures::get32(good, typeDir + sizeof(PeResourceDirectory) + kTarget) & 0x7FFFFFFF)
            + sizeof(PeResourceDirectory);
        const size_t languageDir = languageEntry - sizeof(PeResourceDirectory);
        const size_t countField = at.optionalHeader + image::DirectoryCountOffset(magic);
        const size_t sectionCount = at.fileHeader + offsetof(PeFileHeader, SectionCount);
        const size_t optionalSize = at.fileHeader + offsetof(PeFileHeader, OptionalHeaderSize);
        const size_t fileAlignment = at.optionalHeader + offsetof(image::Pe32OptionalHeader, FileAlignment);
        const size_t rawSize = rsrc.header + offsetof(PeSectionHeader, RawSize);
        const size_t rawPointer = rsrc.header + offsetof(PeSectionHeader, RawPointer);
        const size_t dataSize = version.dataEntry + offsetof(image::PeResourceData, Size);
        struct Case {
            const char* what;
            std::function<void(Bytes&)> patch;
            bool found;
        };
        const Case cases[] = {
            {"unchanged", [](Bytes&) {}, true},
            {"new header outside", [](Bytes& f) { fixtures::put32(f, offsetof(image::MzHeader, NewHeader), 0x7FFFFFFF); },
             false},
            {"signature PE without its zeros", [&](Bytes& f) { f[at.newHeader + 2] = 'X'; }, false},
            {"no sections", [&](Bytes& f) { fixtures::put16(f, sectionCount, 0); }, false},
            {"65535 sections", [&](Bytes& f) { fixtures::put16(f, sectionCount, 0xFFFF); }, true},
            {"no optional header", [&](Bytes& f) { fixtures::put16(f, optionalSize, 0); }, false},
            {"unknown optional-header magic", [&](Bytes& f) { fixtures::put16(f, at.optionalHeader, 0x107); }, false},
            {"two data directories", [&](Bytes& f) { fixtures::put32(f, countField, 2); }, false},
            {"huge optional header", [&](Bytes& f) { fixtures::put16(f, optionalSize, 0xFFFF); }, false},
            {"resource address in no section", [&](Bytes& f) {
                 fixtures::put32(f, at.Directory(image::kResourceDirectory), 0x7FFFF000); }, false},
            {"section data outside the file", [&](Bytes& f) { fixtures::put32(f, rawPointer, 0xFFFFFE00); }, false},
            // With a file alignment of 1 the raw size is taken as it stands.
            {"section data too short for the directory", [&](Bytes& f) {
                 fixtures::put32(f, fileAlignment, 1);
                 fixtures::put32(f, rawSize, 0x10); }, false},
            {"section data ends before the block", [&](Bytes& f) {
                 fixtures::put32(f, fileAlignment, 1);
                 fixtures::put32(f, rawSize, static_cast<uint32_t>(version.data - rsrc.fileOffset)); }, false},
            {"section data ends before the block, rounded up to the file alignment", [&](Bytes& f) {
                 fixtures::put32(f, rawSize, static_cast<uint32_t>(version.data - rsrc.fileOffset)); }, true},
            {"section without file data", [&](Bytes& f) { fixtures::put32(f, rawSize, 0); }, false},
            {"huge entry count", [&](Bytes& f) {
                 fixtures::put16(f, root + offsetof(PeResourceDirectory, IdEntries), 0xFFFF); }, true},
            {"type entry points back at the root", [&](Bytes& f) { fixtures::put32(f, rootEntry + kTarget, 0x80000000); }, false},
            {"language entry is a directory pointing at itself", [&](Bytes& f) {
                 fixtures::put32(f, languageEntry + kTarget, 0x80000000u | static_cast<uint32_t>(languageDir - root)); }, false},
            {"type given by name", [&](Bytes& f) { fixtures::put32(f, rootEntry, 0x80000010); }, false},
            {"subdirectory outside the section", [&](Bytes& f) { fixtures::put32(f, rootEntry + kTarget, 0xFFFFFFF0); }, false},
            {"data entry outside the section", [&](Bytes& f) { fixtures::put32(f, languageEntry + kTarget, 0x7FFFFFF0); }, false},
            {"data address outside", [&](Bytes& f) { fixtures::put32(f, version.dataEntry, 0xFFFFFFF0); }, false},
            {"data size 0xFFFFFFFF, bounded by the section", [&](Bytes& f) { fixtures::put32(f, dataSize, 0xFFFFFFFF); }, true},
            {"data size below the block", [&](Bytes& f) { fixtures::put32(f, dataSize, 8); }, false},
            {"block longer than the data", [&](Bytes& f) { fixtures::put16(f, version.data, 0xFFFF); }, false},
            {"block length below a header", [&](Bytes& f) { fixtures::put16(f, version.data, 6); }, false},
            {"block key without its NUL", [&](Bytes& f) { fixtures::put16(f, version.data, 36); }, false},
        };
        for (const Case& c : cases) {
            Bytes file = good;
            c.patch(file);
            EXPECT_EQ(ExtractExact(file).has_value(), c.found) << c.what;
        }
    }
}

// The block may lie in another section than the directory, but only in the
// bytes the section has in the file: past them the loader gives zeros.
TEST(BadInput, PeDataOnlyFromASectionsFileBytes)
{
    fixtures::PeLayout at;
    const Bytes built = fixtures::PeBuilder().AddSection(".pad", Bytes(0x1000, 0)).AddVersion(SmallInfo()).Build(&at);
    const fixtures::PeSectionPlace pad = *at.Section(".pad");
    const fixtures::PeResourcePlace version = *at.Resource(16, 1, 0x0409);
    const Bytes block(built.begin() + static_cast<std::ptrdiff_t>(version.data),
                      built.begin() + static_cast<std::ptrdiff_t>(version.data + SmallInfo().Encode32().size()));
    // The block copied into .pad at 0x400, the data entry pointed there.
    Bytes moved = built;
    fixtures::putBytes(moved, pad.fileOffset + 0x400, block);
    fixtures::put32(moved, version.dataEntry, pad.rva + 0x400);
    EXPECT_TRUE(ExtractExact(moved));
    // .pad keeps its size in memory but has only 0x10 bytes in the file,
    // which the file alignment rounds up to 0x200.
    fixtures::put32(moved, pad.header + offsetof(image::PeSectionHeader, RawSize), 0x10);
    EXPECT_FALSE(ExtractExact(moved));
}

// A child whose wLength is 0, below its header, or runs past its parent
// ends its parent's list: earlier siblings stay, later ones are gone, and
// the rest of the block is untouched.
TEST(BadInput, BrokenChildEndsTheWalk)
{
    VersionInfo info;
    info.AddString("040904E4", "Alpha", "first");
    info.AddString("040904E4", "Bravo", "second");
    info.AddString("040904E4", "Charlie", "third");
    info.AddTranslation(0x0409, 0x04E4);
    const Bytes block16 = info.Encode16();
    const Bytes block32 = info.Encode32();
    const std::string bravoKey = "Bravo";
    // Steps back from the key to the node's wLength: the 16-bit header has two words before the
    // key, the 32-bit one three.
    const size_t bravo16 = Find(block16, Bytes(bravoKey.begin(), bravoKey.end())) - 4;
    const size_t bravo32 = Find(block32, Utf16(bravoKey)) - 6;
    ASSERT_LT(bravo16, block16.size());
    ASSERT_LT(bravo32, block32.size());

    // 0 would keep a walk on the same child for ever, and 0x7FF0 ends far outside the parent. 5
    // clears the 4-byte header of the 16-bit form but leaves no room for the key; in the 32-bit
    // form it is below the 6-byte header.
    for (uint16_t broken : {0, 2, 5, 0x7FF0}) {
        Bytes ne16 = block16;
        fixtures::put16(ne16, bravo16, broken);
        Bytes pe32 = block32;
        fixtures::put16(pe32, bravo32, broken);
        const Bytes files[] = {fixtures::NeBuilder().SetVersionBlock(ne16).Build(),
                               fixtures::PeBuilder().AddVersionBlock(pe32).Build()};
        for (const Bytes& file : files) {
            SCOPED_TRACE("wLength " + std::to_string(broken));
            const auto block = ExtractExact(file);
            ASSERT_TRUE(block);
            EXPECT_EQ(Query(*block, "\\StringFileInfo\\040904E4\\Alpha").text, "first");
            EXPECT_FALSE(Query(*block, "\\StringFileInfo\\040904E4\\Bravo").found);
            EXPECT_FALSE(Query(*block, "\\StringFileInfo\\040904E4\\Charlie").found);
            // Translation is under VarFileInfo, outside the broken list, and holds one pair of
            // words, 4 bytes.
            EXPECT_EQ(Query(*block, "\\VarFileInfo\\Translation").length, 4u);
        }
    }
}

// VerQueryValue is bounded by the root's wLength alone: a block cut short
// and given that length (as GetFileVersionInfo does with a short buffer)
// answers only for what it still holds, and the same as the whole block.
TEST(BadInput, QueriesOnABlockCutAtEveryLength)
{
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        const auto whole = vertest::Extract(vertest::FileWithVersion(format, SmallInfo()));
        ASSERT_TRUE(whole);
        for (const char* path : kPaths)
            ASSERT_TRUE(Query(*whole, path).found) << path;
        // Once a path answers at some length, it must answer at each longer one.
        std::vector<bool> foundBefore(std::size(kPaths), false);
        // Starts at 2 because the root's wLength takes up the first two bytes.
        for (size_t length = 2; length <= whole->size(); ++length) {
            Bytes cut(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(length));
            fixtures::put16(cut, 0, static_cast<uint16_t>(length));
            const auto copy = ExactCopy(cut, length);
            for (size_t i = 0; i < std::size(kPaths); ++i) {
                const Answer got = Query(copy.get(), length, kPaths[i]);
                if (!got.found) {
                    EXPECT_FALSE(foundBefore[i]) << kPaths[i] << " lost at " << length;
                    continue;
                }
                foundBefore[i] = true;
                Answer full = Query(*whole, kPaths[i]);
                // A partly lost value must not come back shortened: it is either not found or
                // equal to the answer from the whole block.
                EXPECT_EQ(got, full) << kPaths[i] << " at " << length;
            }
        }
    }
}

TEST(BadInput, DeepNestingIsBounded)
{
    // A chain of 40 nodes under the root.
    fixtures::VersionNode root = SmallInfo().Tree();
    // The pointer stays valid because each push goes into the newest node's own list; the list
    // holding that node doesn't grow again.
    fixtures::VersionNode* node = &root;
    std::string path;
    for (int depth = 1; depth <= 40; ++depth) {
        node->children.push_back(fixtures::VersionNode::Parent("N" + std::to_string(depth)));
        node = &node->children.back();
        path += "\\N" + std::to_string(depth);
    }
    const Bytes ne = fixtures::NeBuilder().SetVersionBlock(fixtures::EncodeVersion16(root)).Build();
    const Bytes pe = fixtures::PeBuilder().AddVersionBlock(fixtures::EncodeVersion32(root)).Build();
    const auto neBlock = ExtractExact(ne);
    const auto peBlock = ExtractExact(pe);
    ASSERT_TRUE(neBlock && peBlock);
    // A stored block answers at any depth; a rewritten one keeps the levels
    // a version tree has and a few more.
    EXPECT_TRUE(Query(*neBlock, path.c_str()).found);
    // Five levels are kept and forty are not; the strings that were there before the chain are
    // still found.
    EXPECT_TRUE(Query(*peBlock, "\\N1\\N2\\N3\\N4\\N5").found);
    EXPECT_FALSE(Query(*peBlock, path.c_str()).found);
    EXPECT_EQ(Query(*peBlock, "\\StringFileInfo\\040904E4\\CompanyName").text, "Acme");
}
