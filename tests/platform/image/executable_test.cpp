// The PE headers as the loader maps them, and the NE resource table.
#include "platform/image/executable.h"
#include "platform/image/layouts.h"

#include "tests/fixtures/exe_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;

// A PE file of one section ".data" whose header fields a test sets.
struct OneSection {
    static constexpr size_t kNewHeader = 0x40;
    uint32_t fileAlignment = 0x200;
    uint32_t sizeOfHeaders = 0x200;
    uint32_t virtualSize = 0x1000;
    uint32_t virtualAddress = 0x1000;
    uint32_t rawSize = 0x200;
    uint32_t rawPointer = 0x200;
    size_t fileSize = 0x400;

    Bytes Build() const
    {
        Bytes b(fileSize, 0);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<uint8_t>(i >> 4);   // each 16-byte run tells where it is
        using image::Pe32OptionalHeader;
        using image::PeFileHeader;
        using image::PeSectionHeader;
        fixtures::put16(b, 0, image::kMzSignature);
        fixtures::put32(b, offsetof(image::MzHeader, NewHeader), kNewHeader);
        fixtures::putText(b, kNewHeader, std::string("PE\0\0", 4));
        const size_t fh = kNewHeader + image::kPeSignatureSize;
        fixtures::put16(b, fh + offsetof(PeFileHeader, SectionCount), 1);
        fixtures::put16(b, fh + offsetof(PeFileHeader, OptionalHeaderSize), sizeof(Pe32OptionalHeader));
        const size_t oh = fh + sizeof(PeFileHeader);
        fixtures::put16(b, oh + offsetof(Pe32OptionalHeader, Magic), image::kPe32Magic);
        fixtures::put32(b, oh + offsetof(Pe32OptionalHeader, FileAlignment), fileAlignment);
        fixtures::put32(b, oh + offsetof(Pe32OptionalHeader, SizeOfHeaders), sizeOfHeaders);
        fixtures::put32(b, oh + offsetof(Pe32OptionalHeader, DirectoryCount), image::kMaxDataDirectories);
        const size_t section = oh + sizeof(Pe32OptionalHeader);
        fixtures::putText(b, section, ".data");
        for (size_t i = 5; i < sizeof(PeSectionHeader::Name); ++i)
            b[section + i] = 0;
        fixtures::put32(b, section + offsetof(PeSectionHeader, VirtualSize), virtualSize);
        fixtures::put32(b, section + offsetof(PeSectionHeader, VirtualAddress), virtualAddress);
        fixtures::put32(b, section + offsetof(PeSectionHeader, RawSize), rawSize);
        fixtures::put32(b, section + offsetof(PeSectionHeader, RawPointer), rawPointer);
        b.resize(fileSize);
        return b;
    }
};

struct Mapped {
    bool ok;
    uint64_t fileOffset, inFile, missing, extent;
    bool operator==(const Mapped&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Mapped& m)
{
    return out << (m.ok ? "" : "refused ") << std::hex << "file 0x" << m.fileOffset << " in 0x" << m.inFile
               << " missing 0x" << m.missing << " extent 0x" << m.extent;
}

Mapped MapIn(const Bytes& file, uint32_t rva)
{
    image::MemorySource source({file.data(), file.size()});
    image::PeImage pe;
    EXPECT_TRUE(pe.Read(source, OneSection::kNewHeader));
    image::MappedPlace place;
    const bool ok = pe.Map(rva, place);
    return ok ? Mapped{true, place.FileOffset, place.InFile, place.Missing, place.Extent} : Mapped{false, 0, 0, 0, 0};
}

} // namespace

TEST(PeMapping, AddressesMapAsTheLoaderMapsThem)
{
    struct Case {
        const char* what;
        OneSection file;
        uint32_t rva;
        Mapped expected;
    };
    OneSection rounded;
    rounded.rawPointer = 0x201;   // rounded down to 0x200
    OneSection lowAlignment;
    lowAlignment.fileAlignment = 0x10;
    lowAlignment.rawPointer = 0x201;   // kept: the alignment is below 512
    lowAlignment.rawSize = 0x10;
    OneSection shortRaw;
    shortRaw.rawSize = 0x20;   // rounded up to 0x200
    OneSection cut;
    cut.fileSize = 0x300;      // the raw data stops in the middle
    OneSection roundedPastEnd;
    roundedPastEnd.rawSize = 0x100;
    roundedPastEnd.fileSize = 0x300;   // the rounding, not the data, runs past the end
    OneSection noVirtualSize;
    noVirtualSize.virtualSize = 0;     // the raw size stands for it
    OneSection noRaw;
    noRaw.rawPointer = 0;              // uninitialised data: zeros
    const Case cases[] = {
        {"start of the section", {}, 0x1000, {true, 0x200, 0x200, 0, 0x1000}},
        {"inside the raw data", {}, 0x1123, {true, 0x323, 0xDD, 0, 0xEDD}},
        {"past the raw data, in the virtual size", {}, 0x1800, {true, 0xA00, 0, 0, 0x800}},
        {"past the virtual size", {}, 0x2000, {false, 0, 0, 0, 0}},
        {"in the headers", {}, 0x10, {true, 0x10, 0x1F0, 0, 0x1F0}},
        {"past the headers, before the section", {}, 0x200, {false, 0, 0, 0, 0}},
        {"raw pointer rounded down", rounded, 0x1000, {true, 0x200, 0x200, 0, 0x1000}},
        {"raw pointer kept under a small alignment", lowAlignment, 0x1000, {true, 0x201, 0x10, 0, 0x1000}},
        {"raw size rounded up", shortRaw, 0x1100, {true, 0x300, 0x100, 0, 0xF00}},
        {"raw data cut by the file's end", cut, 0x1080, {true, 0x280, 0x80, 0x100, 0xF80}},
        {"rounding past the file's end", roundedPastEnd, 0x1080, {true, 0x280, 0x80, 0, 0xF80}},
        {"no virtual size", noVirtualSize, 0x1100, {true, 0x300, 0x100, 0, 0x100}},
        {"no raw data", noRaw, 0x1010, {true, 0x10, 0, 0, 0xFF0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapIn(c.file.Build(), c.rva), c.expected) << c.what;
}

TEST(PeMapping, ReadsGiveTheFilesBytesThenZerosAndRefuseWhatTheFileLacks)
{
    OneSection cut;
    cut.rawSize = 0x200;
    cut.fileSize = 0x300;
    const Bytes file = cut.Build();
    image::MemorySource source({file.data(), file.size()});
    image::PeImage pe;
    ASSERT_TRUE(pe.Read(source, OneSection::kNewHeader));

    uint8_t bytes[4] = {};
    ASSERT_TRUE(pe.ReadMapped(source, 0x10FE, bytes, 2));
    EXPECT_EQ(bytes[0], 0x2F);   // file offset 0x2FE
    EXPECT_FALSE(pe.ReadMapped(source, 0x10FE, bytes, 4));   // on into what the file lacks
    EXPECT_FALSE(pe.ReadMapped(source, 0x1100, bytes, 1));

    OneSection whole;
    const Bytes good = whole.Build();
    image::MemorySource goodSource({good.data(), good.size()});
    ASSERT_TRUE(pe.Read(goodSource, OneSection::kNewHeader));
    std::memset(bytes, 0xAA, sizeof bytes);
    ASSERT_TRUE(pe.ReadMapped(goodSource, 0x11FE, bytes, 4));   // the last raw bytes, then zeros
    EXPECT_EQ(bytes[0], 0x3F);
    EXPECT_EQ(bytes[1], 0x3F);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_TRUE(pe.ReadMapped(goodSource, 0x1FFC, bytes, 4));
    EXPECT_FALSE(pe.ReadMapped(goodSource, 0x1FFE, bytes, 4));   // past the virtual size
}

TEST(NeResources, TheTableIsReadAsFarAsItGoesAndAShiftAbove16IsRefused)
{
    fixtures::NeLayout at;
    const Bytes file = fixtures::NeBuilder().AddResource(6, 1, Bytes(20, 'x')).AddResource(6, 2, Bytes(40, 'y'))
                           .Build(&at);
    auto resources = [](const Bytes& b, size_t newHeader) {
        image::MemorySource source({b.data(), b.size()});
        return image::ReadNeResources(source, newHeader);
    };
    const auto all = resources(file, at.newHeader);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Type, 0x8006);
    EXPECT_EQ(all[0].Id, 0x8001);
    EXPECT_EQ(all[0].Offset, at.resourceData[0]);
    EXPECT_EQ(all[1].Id, 0x8002);
    EXPECT_EQ(all[1].Offset, at.resourceData[1]);

    for (uint16_t shift : {16, 17, 0xFFFF}) {
        Bytes b = file;
        fixtures::put16(b, at.resourceTable, shift);
        EXPECT_EQ(resources(b, at.newHeader).empty(), shift > 16) << shift;
    }
    // Cut inside the second entry: the first stays.
    const size_t secondEntry = at.resourceTable + 2 + sizeof(image::NeResourceType) + sizeof(image::NeResourceEntry);
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(secondEntry + offsetof(image::NeResourceEntry, Id)));
    EXPECT_EQ(resources(cut, at.newHeader).size(), 1u);
}
