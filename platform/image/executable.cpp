// MZ, NE and PE headers and tables, and the loader's address mapping.
#include "platform/image/executable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace image {

namespace {

constexpr uint64_t kPeFileHeader = 4;
constexpr uint64_t kPeFileHeaderSize = 20;
constexpr uint64_t kPeSectionCount = 2;
constexpr uint64_t kPeOptionalSize = 16;
constexpr uint16_t kPe32PlusMagic = 0x20B;
// The optional header's fields that are read, at the same place in PE32
// and PE32+ files.
constexpr uint64_t kFileAlignment = 0x24;
constexpr uint64_t kSizeOfHeaders = 0x3C;
// Its data directory: the count, then the entries of 8 bytes.
constexpr uint64_t kPe32DirectoryCount = 92;
constexpr uint64_t kPe32PlusDirectoryCount = 108;
constexpr unsigned kMaxDirectories = 16;
constexpr size_t kOptionalWanted = kPe32PlusDirectoryCount + 4 + 8 * kMaxDirectories;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint32_t kLoaderSector = 512;

constexpr uint16_t kNeTypeInfoSize = 8;
constexpr uint16_t kNeNameInfoSize = 12;
// Far above what a real file holds; it bounds a damaged table.
constexpr size_t kMaxNeResources = 0x10000;

uint64_t DirectoryCountField(uint16_t magic)
{
    return magic == kPe32PlusMagic ? kPe32PlusDirectoryCount : kPe32DirectoryCount;
}

// size rounded up to a power-of-two alignment; other alignments leave it.
uint64_t AlignUp(uint64_t size, uint32_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return size;
    return (size + alignment - 1) & ~uint64_t(alignment - 1);
}

} // namespace

// ---- headers ---------------------------------------------------------------------------

uint16_t HeaderBytes::U16(size_t at) const
{
    uint16_t v = 0;
    return ReadU16(ByteSpan{Bytes, Size}, at, v) ? v : 0;
}

uint32_t HeaderBytes::U32(size_t at) const
{
    uint32_t v = 0;
    return ReadU32(ByteSpan{Bytes, Size}, at, v) ? v : 0;
}

HeaderBytes ReadHeaderZeroFilled(ByteSource& file, uint64_t at)
{
    HeaderBytes header;
    ReadZeroFilled(file, at, header.Bytes, sizeof header.Bytes);
    return header;
}

Kind KindOf(ByteSource& file, uint64_t& newHeader)
{
    uint16_t mz = 0;
    uint32_t offset = 0;
    if (!ReadU16(file, 0, mz) || mz != 0x5A4D || !ReadU32(file, kMzNewHeader, offset))
        return Kind::Other;
    uint8_t sig[4] = {};
    if (!file.ReadAt(offset, sig, 2))
        return Kind::Other;
    newHeader = offset;
    if (sig[0] == 'N' && sig[1] == 'E')
        return Kind::Ne;
    if (sig[0] == 'L' && sig[1] == 'E')
        return Kind::Le;
    if (sig[0] == 'P' && sig[1] == 'E' && file.ReadAt(uint64_t(offset) + 2, sig + 2, 2) && sig[2] == 0 && sig[3] == 0)
        return Kind::Pe;
    return Kind::Other;
}

// ---- NE --------------------------------------------------------------------------------

std::vector<NeResource> ReadNeResources(ByteSource& file, uint64_t newHeader)
{
    std::vector<NeResource> resources;
    uint16_t tableOffset = 0;
    uint16_t residentNames = 0;
    if (!ReadU16(file, newHeader + kNeResourceTable, tableOffset)
        || !ReadU16(file, newHeader + kNeResidentNames, residentNames))
        return resources;
    // Linkers leave the resource table empty by pointing it at the next table.
    if (tableOffset == 0 || tableOffset == residentNames)
        return resources;

    Cursor c(file, newHeader + tableOffset);
    const uint16_t shift = c.U16();
    if (!c.Ok() || shift > kMaxNeAlignShift)
        return resources;
    // Each type entry moves the cursor on by at least 8 bytes and a failed
    // read sticks, so the walk ends at the file's end at the latest.
    while (resources.size() < kMaxNeResources) {
        const uint16_t type = c.U16();
        if (!c.Ok() || type == 0)
            break;
        const uint16_t count = c.U16();
        c.Skip(kNeTypeInfoSize - 4);
        for (uint16_t i = 0; i < count && c.Ok() && resources.size() < kMaxNeResources; ++i) {
            NeResource r;
            r.Type = type;
            r.Offset = uint64_t(c.U16()) << shift;
            r.Length = uint64_t(c.U16()) << shift;
            c.Skip(2);  // flags
            r.Id = c.U16();
            c.Skip(kNeNameInfoSize - 8);
            if (c.Ok())
                resources.push_back(r);
        }
        if (!c.Ok())
            break;
    }
    return resources;
}

// ---- PE --------------------------------------------------------------------------------

bool PeImage::Read(ByteSource& file, uint64_t newHeader)
{
    *this = PeImage();
    fileSize_ = file.Size();
    uint8_t header[kPeFileHeaderSize];
    if (!file.ReadAt(newHeader + kPeFileHeader, header, sizeof header))
        return false;
    const ByteSpan span{header, sizeof header};
    uint16_t sectionCount = 0;
    if (!ReadU16(span, kPeSectionCount, sectionCount) || !ReadU16(span, kPeOptionalSize, optionalSize_))
        return false;

    const uint64_t optionalAt = newHeader + kPeFileHeader + kPeFileHeaderSize;
    optional_.resize(std::min<size_t>(optionalSize_, kOptionalWanted));
    optional_.resize(ReadZeroFilled(file, optionalAt, optional_.data(), optional_.size()));
    const ByteSpan optional = OptionalHeader();
    if (!ReadU16(optional, 0, magic_))
        magic_ = 0;
    if (!ReadU32(optional, kFileAlignment, fileAlignment_))
        fileAlignment_ = 0;
    if (!ReadU32(optional, kSizeOfHeaders, sizeOfHeaders_))
        sizeOfHeaders_ = 0;

    Cursor c(file, optionalAt + optionalSize_);
    for (uint16_t i = 0; i < sectionCount; ++i) {
        PeSection s;
        for (size_t k = 0; k < 8; ++k)
            s.Name[k] = static_cast<char>(c.U8());
        s.VirtualSize = c.U32();
        s.VirtualAddress = c.U32();
        s.RawSize = c.U32();
        s.RawPointer = c.U32();
        c.Skip(kSectionHeaderSize - 24);
        if (!c.Ok())
            break;
        sections_.push_back(s);
    }
    return true;
}

bool PeImage::DirectoryEntry(unsigned index, uint32_t& rva, uint32_t& size) const
{
    const uint64_t at = DirectoryCountField(magic_) + 4 + 8 * uint64_t(index);
    if (at + 8 > optionalSize_)
        return false;
    return ReadU32(OptionalHeader(), at, rva) && ReadU32(OptionalHeader(), at + 4, size);
}

uint32_t PeImage::DirectoryCount() const
{
    uint32_t count = 0;
    return ReadU32(OptionalHeader(), DirectoryCountField(magic_), count) ? count : 0;
}

const PeSection* PeImage::SectionNamed(std::string_view name) const
{
    for (const PeSection& s : sections_) {
        const std::string_view own(s.Name, strnlen(s.Name, 8));
        if (own.size() == name.size()
            && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               }))
            return &s;
    }
    return nullptr;
}

bool PeImage::Map(uint32_t rva, MappedPlace& out) const
{
    for (const PeSection& s : sections_) {
        const uint64_t extent = s.VirtualSize ? s.VirtualSize : s.RawSize;
        if (rva < s.VirtualAddress || uint64_t(rva) - s.VirtualAddress >= extent)
            continue;
        const uint64_t delta = uint64_t(rva) - s.VirtualAddress;
        const uint64_t rawStart = fileAlignment_ >= kLoaderSector ? s.RawPointer & ~uint64_t(kLoaderSector - 1)
                                                                  : s.RawPointer;
        const uint64_t stated = s.RawPointer ? s.RawSize : 0;
        const uint64_t inFile = rawStart < fileSize_ ? fileSize_ - rawStart : 0;
        // The file data, its rounding to the file alignment included, and
        // the part of the stated data that lies past the file's end.
        const uint64_t data = std::min({AlignUp(stated, fileAlignment_), inFile, extent});
        const uint64_t lacking = std::min(stated, extent);
        out.FileOffset = rawStart + delta;
        out.InFile = delta < data ? data - delta : 0;
        const uint64_t lackingEnd = std::max(lacking, data);
        out.Missing = delta < lackingEnd ? lackingEnd - std::max(delta, data) : 0;
        out.Extent = extent - delta;
        return true;
    }
    if (rva < sizeOfHeaders_) {
        const uint64_t inFile = std::min<uint64_t>(sizeOfHeaders_, fileSize_);
        out.FileOffset = rva;
        out.InFile = rva < inFile ? inFile - rva : 0;
        out.Missing = sizeOfHeaders_ - uint64_t(rva) - out.InFile;
        out.Extent = sizeOfHeaders_ - uint64_t(rva);
        return true;
    }
    return false;
}

bool PeImage::ReadMapped(ByteSource& file, uint32_t rva, void* out, size_t count) const
{
    MappedPlace place;
    if (!Map(rva, place))
        return false;
    MappedSource mapped(file, place);
    return mapped.ReadAt(0, out, count);
}

bool MappedSource::ReadAt(uint64_t offset, void* out, size_t count)
{
    uint64_t end = 0;
    if (!CheckedAdd(offset, count, end) || end > place_.Extent)
        return false;
    if (place_.Missing && end > place_.InFile && offset < place_.InFile + place_.Missing)
        return false;  // the file is cut there
    auto* bytes = static_cast<uint8_t*>(out);
    const uint64_t fromFile = offset < place_.InFile ? std::min(end, place_.InFile) - offset : 0;
    if (fromFile && !file_.ReadAt(place_.FileOffset + offset, bytes, static_cast<size_t>(fromFile)))
        return false;
    std::memset(bytes + fromFile, 0, count - static_cast<size_t>(fromFile));
    return true;
}

} // namespace image
