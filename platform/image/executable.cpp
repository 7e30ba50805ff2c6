// MZ, NE and PE headers and tables, and the loader's address mapping.
#include "platform/image/executable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace image {

namespace {

constexpr uint64_t kPeFileHeaderSize = sizeof(PeFileHeader);
// The optional header's fields that are read stand at the same place in
// PE32 and PE32+ files; the data directory does not.
constexpr uint64_t kFileAlignment = offsetof(Pe32OptionalHeader, FileAlignment);
constexpr uint64_t kSizeOfHeaders = offsetof(Pe32OptionalHeader, SizeOfHeaders);
constexpr size_t kOptionalWanted = sizeof(Pe32PlusOptionalHeader);
constexpr uint64_t kSectionHeaderSize = sizeof(PeSectionHeader);
constexpr uint32_t kLoaderSector = 512;

constexpr uint16_t kNeTypeInfoSize = sizeof(NeResourceType);
constexpr uint16_t kNeNameInfoSize = sizeof(NeResourceEntry);
// Far above what a real file holds; it bounds a damaged table.
constexpr size_t kMaxNeResources = 0x10000;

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
    if (!ReadU16(file, 0, mz) || mz != kMzSignature || !ReadU32(file, offsetof(MzHeader, NewHeader), offset))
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
    if (!ReadU16(file, newHeader + offsetof(NeHeader, ResourceTable), tableOffset)
        || !ReadU16(file, newHeader + offsetof(NeHeader, ResidentNames), residentNames))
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
        c.Skip(kNeTypeInfoSize - offsetof(NeResourceType, Reserved));
        for (uint16_t i = 0; i < count && c.Ok() && resources.size() < kMaxNeResources; ++i) {
            NeResource r;
            r.Type = type;
            r.Offset = uint64_t(c.U16()) << shift;
            r.Length = uint64_t(c.U16()) << shift;
            c.Skip(sizeof(NeResourceEntry::Flags));
            r.Id = c.U16();
            c.Skip(kNeNameInfoSize - offsetof(NeResourceEntry, Handle));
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
    FileSize = file.Size();
    uint8_t header[kPeFileHeaderSize];
    if (!file.ReadAt(newHeader + kPeSignatureSize, header, sizeof header))
        return false;
    const ByteSpan span{header, sizeof header};
    uint16_t sectionCount = 0;
    if (!ReadU16(span, offsetof(PeFileHeader, SectionCount), sectionCount)
        || !ReadU16(span, offsetof(PeFileHeader, OptionalHeaderSize), OptionalSize))
        return false;

    const uint64_t optionalAt = newHeader + kPeSignatureSize + kPeFileHeaderSize;
    Optional.resize(std::min<size_t>(OptionalSize, kOptionalWanted));
    Optional.resize(ReadZeroFilled(file, optionalAt, Optional.data(), Optional.size()));
    const ByteSpan optional = OptionalHeader();
    if (!ReadU16(optional, offsetof(Pe32OptionalHeader, Magic), OptionalMagic))
        OptionalMagic = 0;
    if (!ReadU32(optional, kFileAlignment, FileAlignment))
        FileAlignment = 0;
    if (!ReadU32(optional, kSizeOfHeaders, SizeOfHeaders))
        SizeOfHeaders = 0;

    Cursor c(file, optionalAt + OptionalSize);
    for (uint16_t i = 0; i < sectionCount; ++i) {
        PeSection s;
        for (size_t k = 0; k < sizeof(PeSectionHeader::Name); ++k)
            s.Name[k] = static_cast<char>(c.U8());
        s.VirtualSize = c.U32();
        s.VirtualAddress = c.U32();
        s.RawSize = c.U32();
        s.RawPointer = c.U32();
        c.Skip(kSectionHeaderSize - offsetof(PeSectionHeader, Relocations));
        if (!c.Ok())
            break;
        Sections.push_back(s);
    }
    return true;
}

bool PeImage::DirectoryEntry(unsigned index, uint32_t& rva, uint32_t& size) const
{
    const uint64_t at = DirectoryOffset(OptionalMagic, index);
    if (at + sizeof(PeDataDirectory) > OptionalSize)
        return false;
    return ReadU32(OptionalHeader(), at + offsetof(PeDataDirectory, Rva), rva)
        && ReadU32(OptionalHeader(), at + offsetof(PeDataDirectory, Size), size);
}

bool PeImage::DirectoryAddress(unsigned index, uint32_t& rva) const
{
    const uint64_t at = DirectoryOffset(OptionalMagic, index) + offsetof(PeDataDirectory, Rva);
    if (at + sizeof(PeDataDirectory::Rva) > OptionalSize)
        return false;
    return ReadU32(OptionalHeader(), at, rva);
}

uint32_t PeImage::DirectoryCount() const
{
    uint32_t count = 0;
    return ReadU32(OptionalHeader(), DirectoryCountOffset(OptionalMagic), count) ? count : 0;
}

const PeSection* PeImage::SectionNamed(std::string_view name) const
{
    for (const PeSection& s : Sections) {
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
    for (const PeSection& s : Sections) {
        const uint64_t extent = s.VirtualSize ? s.VirtualSize : s.RawSize;
        if (rva < s.VirtualAddress || uint64_t(rva) - s.VirtualAddress >= extent)
            continue;
        const uint64_t delta = uint64_t(rva) - s.VirtualAddress;
        const uint64_t rawStart = FileAlignment >= kLoaderSector ? s.RawPointer & ~uint64_t(kLoaderSector - 1)
                                                                  : s.RawPointer;
        const uint64_t stated = s.RawPointer ? s.RawSize : 0;
        const uint64_t inFile = rawStart < FileSize ? FileSize - rawStart : 0;
        // The file data, its rounding to the file alignment included, and
        // the part of the stated data that lies past the file's end.
        const uint64_t data = std::min({AlignUp(stated, FileAlignment), inFile, extent});
        const uint64_t lacking = std::min(stated, extent);
        out.FileOffset = rawStart + delta;
        out.InFile = delta < data ? data - delta : 0;
        const uint64_t lackingEnd = std::max(lacking, data);
        out.Missing = delta < lackingEnd ? lackingEnd - std::max(delta, data) : 0;
        out.Extent = extent - delta;
        return true;
    }
    if (rva < SizeOfHeaders) {
        const uint64_t inFile = std::min<uint64_t>(SizeOfHeaders, FileSize);
        out.FileOffset = rva;
        out.InFile = rva < inFile ? inFile - rva : 0;
        out.Missing = SizeOfHeaders - uint64_t(rva) - out.InFile;
        out.Extent = SizeOfHeaders - uint64_t(rva);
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

bool PeImage::ReadMappedText(ByteSource& file, uint32_t rva, size_t maxLength, std::string& text) const
{
    text.clear();
    MappedPlace place;
    uint64_t rangeStart = 0;
    while (text.size() < maxLength) {
        const uint64_t at = uint64_t(rva) + text.size();
        if (text.empty() || at - rangeStart >= place.Extent) {
            if (at > 0xFFFFFFFFu || !Map(static_cast<uint32_t>(at), place))
                return false;
            rangeStart = at;
        }
        uint8_t c = 0;
        if (!MappedSource(file, place).ReadAt(at - rangeStart, &c, 1))
            return false;
        if (c == 0)
            break;
        text.push_back(static_cast<char>(c));
    }
    return true;
}

bool MappedSource::ReadAt(uint64_t offset, void* out, size_t count)
{
    uint64_t end = 0;
    if (!CheckedAdd(offset, count, end) || end > Place.Extent)
        return false;
    if (Place.Missing && end > Place.InFile && offset < Place.InFile + Place.Missing)
        return false;  // the file is cut there
    auto* bytes = static_cast<uint8_t*>(out);
    const uint64_t fromFile = offset < Place.InFile ? std::min(end, Place.InFile) - offset : 0;
    if (fromFile && !File.ReadAt(Place.FileOffset + offset, bytes, static_cast<size_t>(fromFile)))
        return false;
    std::memset(bytes + fromFile, 0, count - static_cast<size_t>(fromFile));
    return true;
}

// ---- PE imports ------------------------------------------------------------------------

ImportDescriptors::ImportDescriptors(ByteSource& file, const PeImage& pe, size_t limit)
    : File(file), Pe(pe), Left(limit)
{
    // A header the file cuts before the import entry says nothing of
    // where the descriptors are.
    const uint64_t entryEnd = DirectoryOffset(pe.Magic(), kImportDirectory) + sizeof(PeDataDirectory::Rva);
    if (pe.OptionalHeader().size < std::min<uint64_t>(pe.OptionalHeaderSize(), entryEnd)) {
        End = End::HeaderCut;
        return;
    }
    uint32_t directory = 0;
    if (!pe.DirectoryAddress(kImportDirectory, directory))
        directory = 0;
    if (directory != 0) {
        NextAt = directory;
        return;
    }
    const PeSection* idata = pe.SectionNamed(".idata");
    if (!idata)
        End = End::NoDescriptors;
    else
        NextAt = idata->VirtualAddress;
}

bool ImportDescriptors::Next(uint32_t& nameRva)
{
    if (End != End::NotYet)
        return false;
    if (Left == 0) {
        End = End::Limit;
        return false;
    }
    uint8_t descriptor[sizeof(PeImportDescriptor)];
    if (NextAt > 0xFFFFFFFFu || !Pe.ReadMapped(File, static_cast<uint32_t>(NextAt), descriptor, sizeof descriptor)) {
        End = End::OutOfRange;
        return false;
    }
    uint32_t name = 0;
    if (!ReadU32(ByteSpan{descriptor, sizeof descriptor}, offsetof(PeImportDescriptor, Name), name) || name == 0) {
        End = End::LastDescriptor;
        return false;
    }
    NextAt += sizeof(PeImportDescriptor);
    --Left;
    nameRva = name;
    return true;
}

} // namespace image
