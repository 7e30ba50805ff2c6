// The NE resource table and the PE resource directory.
#include "platform/ver/resource_finder.h"

#include <algorithm>
#include <vector>

namespace ver {

namespace {

// NE header fields (offsets from the NE header).
constexpr uint64_t kNeResourceTable = 0x24;
constexpr uint64_t kNeResidentNames = 0x26;
// An alignment shift above this would put resources beyond any real file.
constexpr uint16_t kMaxAlignShift = 24;
constexpr uint16_t kNeIntegerId = 0x8000;
constexpr uint64_t kNeTypeInfoSize = 8;
constexpr uint64_t kNeNameInfoSize = 12;

constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint16_t kUsEnglish = 0x0409;
constexpr uint16_t kNeutral = 0;

// A window onto part of another source: reads outside it fail.
class SubSource final : public ByteSource {
public:
    SubSource(ByteSource& base, uint64_t offset, uint64_t length)
        : base_(base), offset_(offset), length_(length) {}
    uint64_t Size() const override { return length_; }
    bool ReadAt(uint64_t offset, void* out, size_t count) override
    {
        uint64_t end = 0;
        uint64_t at = 0;
        if (!CheckedAdd(offset, count, end) || end > length_ || !CheckedAdd(offset_, offset, at))
            return false;
        return base_.ReadAt(at, out, count);
    }

private:
    ByteSource& base_;
    uint64_t offset_;
    uint64_t length_;
};

struct Section {
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

// The sections of a PE file, for turning relative virtual addresses into
// file positions.
class SectionMap {
public:
    void Add(const Section& s) { sections_.push_back(s); }

    // The file position of `rva` and how many bytes of the section's file
    // data follow it; false when no section holds it in the file.
    bool Map(uint32_t rva, uint64_t& fileOffset, uint64_t& available) const
    {
        for (const Section& s : sections_) {
            if (rva < s.virtualAddress)
                continue;
            const uint64_t delta = rva - s.virtualAddress;
            const uint64_t extent = s.virtualSize ? s.virtualSize : s.rawSize;
            if (delta >= extent)
                continue;
            const uint64_t inFile = std::min<uint64_t>(extent, s.rawSize);
            if (delta >= inFile)
                return false;
            fileOffset = uint64_t(s.rawOffset) + delta;
            available = inFile - delta;
            return true;
        }
        return false;
    }

private:
    std::vector<Section> sections_;
};

struct DirectoryEntry {
    uint32_t name = 0;
    uint32_t target = 0;

    bool HasId() const { return (name & kHighBit) == 0 && name <= 0xFFFF; }
    uint16_t Id() const { return static_cast<uint16_t>(name); }
    bool IsDirectory() const { return (target & kHighBit) != 0; }
    uint32_t Offset() const { return target & ~kHighBit; }
};

// The entries of the resource directory at `offset` (from the start of the
// resource data) as far as they can be read.
std::vector<DirectoryEntry> ReadDirectory(ByteSource& resources, uint32_t offset)
{
    std::vector<DirectoryEntry> entries;
    Cursor c(resources, offset);
    c.Skip(12);  // characteristics, time stamp, version
    const uint32_t count = uint32_t(c.U16()) + c.U16();
    for (uint32_t i = 0; i < count && c.Ok(); ++i) {
        DirectoryEntry e;
        e.name = c.U32();
        e.target = c.U32();
        if (c.Ok())
            entries.push_back(e);
    }
    return entries;
}

// Level 2 of the directory: the preferred id, else the first subdirectory.
const DirectoryEntry* ChooseName(const std::vector<DirectoryEntry>& names, uint16_t preferredId)
{
    const DirectoryEntry* first = nullptr;
    for (const DirectoryEntry& e : names) {
        if (!e.IsDirectory())
            continue;
        if (e.HasId() && e.Id() == preferredId)
            return &e;
        if (!first)
            first = &e;
    }
    return first;
}

// Level 3: the language an English system loads.
const DirectoryEntry* ChooseLanguage(const std::vector<DirectoryEntry>& languages)
{
    const DirectoryEntry* neutral = nullptr;
    const DirectoryEntry* first = nullptr;
    for (const DirectoryEntry& e : languages) {
        if (e.IsDirectory() || !e.HasId())
            continue;
        if (e.Id() == kUsEnglish)
            return &e;
        if (e.Id() == kNeutral && !neutral)
            neutral = &e;
        if (!first)
            first = &e;
    }
    return neutral ? neutral : first;
}

void ReadSections(ByteSource& file, uint64_t table, uint16_t count, SectionMap& map)
{
    Cursor c(file, table);
    for (uint16_t i = 0; i < count; ++i) {
        Section s;
        c.Skip(8);  // name
        s.virtualSize = c.U32();
        s.virtualAddress = c.U32();
        s.rawSize = c.U32();
        s.rawOffset = c.U32();
        c.Skip(kSectionHeaderSize - 24);
        if (!c.Ok())
            break;
        map.Add(s);
    }
}

// The resource directory's address from the optional header.
bool ResourceDirectoryAddress(ByteSource& file, uint64_t optionalHeader, uint16_t optionalSize,
                              uint32_t& rva)
{
    uint16_t magic = 0;
    if (!ReadU16(file, optionalHeader, magic))
        return false;
    uint64_t countField = 0;
    uint64_t directories = 0;
    if (magic == kPe32Magic) {
        countField = 92;
        directories = 96;
    } else if (magic == kPe32PlusMagic) {
        countField = 108;
        directories = 112;
    } else {
        return false;
    }
    const uint64_t entry = directories + 8 * kResourceDirectoryIndex;
    if (optionalSize < entry + 8)
        return false;
    uint32_t count = 0;
    if (!ReadU32(file, optionalHeader + countField, count) || count <= kResourceDirectoryIndex)
        return false;
    return ReadU32(file, optionalHeader + entry, rva) && rva != 0;
}

} // namespace

ExecutableKind KindOf(ByteSource& file, uint64_t& newHeader)
{
    uint16_t mz = 0;
    uint32_t offset = 0;
    if (!ReadU16(file, 0, mz) || mz != 0x5A4D || !ReadU32(file, 0x3C, offset))
        return ExecutableKind::Other;
    uint8_t sig[4] = {};
    if (!file.ReadAt(offset, sig, 2))
        return ExecutableKind::Other;
    newHeader = offset;
    if (sig[0] == 'N' && sig[1] == 'E')
        return ExecutableKind::Ne;
    if (sig[0] == 'P' && sig[1] == 'E' && file.ReadAt(uint64_t(offset) + 2, sig + 2, 2) && sig[2] == 0 &&
        sig[3] == 0)
        return ExecutableKind::Pe;
    return ExecutableKind::Other;
}

bool FindNeResource(ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out)
{
    uint16_t tableOffset = 0;
    uint16_t residentNames = 0;
    if (!ReadU16(file, newHeader + kNeResourceTable, tableOffset) ||
        !ReadU16(file, newHeader + kNeResidentNames, residentNames))
        return false;
    // Linkers leave the resource table empty by pointing it at the next table.
    if (tableOffset == 0 || tableOffset == residentNames)
        return false;

    Cursor c(file, newHeader + tableOffset);
    const uint16_t shift = c.U16();
    if (!c.Ok() || shift > kMaxAlignShift)
        return false;
    const uint16_t wantedType = kNeIntegerId | type;
    const uint16_t wantedId = kNeIntegerId | preferredId;

    // Each type entry moves the cursor on by at least 8 bytes and a failed
    // read sticks, so the walk ends at the file's end at the latest.
    for (;;) {
        const uint16_t typeId = c.U16();
        if (!c.Ok() || typeId == 0)
            return false;
        const uint16_t count = c.U16();
        c.Skip(kNeTypeInfoSize - 4);
        if (typeId != wantedType) {
            c.Skip(count * kNeNameInfoSize);
            continue;
        }
        bool haveFirst = false;
        ResourcePlace first;
        for (uint16_t i = 0; i < count; ++i) {
            ResourcePlace place;
            place.offset = uint64_t(c.U16()) << shift;
            place.length = uint64_t(c.U16()) << shift;
            c.Skip(2);  // flags
            const uint16_t id = c.U16();
            c.Skip(kNeNameInfoSize - 8);
            if (!c.Ok())
                break;
            place.id = (id & kNeIntegerId) ? static_cast<uint16_t>(id & ~kNeIntegerId) : 0;
            if (id == wantedId) {
                out = place;
                return true;
            }
            if (!haveFirst) {
                first = place;
                haveFirst = true;
            }
        }
        if (haveFirst) {
            out = first;
            return true;
        }
    }
}

bool FindPeResource(ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out)
{
    const uint64_t fileHeader = newHeader + 4;
    uint16_t sectionCount = 0;
    uint16_t optionalSize = 0;
    if (!ReadU16(file, fileHeader + 2, sectionCount) || !ReadU16(file, fileHeader + 16, optionalSize))
        return false;
    const uint64_t optionalHeader = fileHeader + 20;
    uint32_t directoryRva = 0;
    if (!ResourceDirectoryAddress(file, optionalHeader, optionalSize, directoryRva))
        return false;

    SectionMap sections;
    ReadSections(file, optionalHeader + optionalSize, sectionCount, sections);
    uint64_t base = 0;
    uint64_t available = 0;
    if (!sections.Map(directoryRva, base, available))
        return false;
    // Directory offsets count from the directory's start and stay inside
    // the section's data.
    SubSource resources(file, base, available);

    // Three levels (type, name, language), each read once: a subdirectory
    // offset that points back up cannot make the walk loop.
    const std::vector<DirectoryEntry> types = ReadDirectory(resources, 0);
    const auto typeEntry = std::find_if(types.begin(), types.end(), [type](const DirectoryEntry& e) {
        return e.HasId() && e.Id() == type && e.IsDirectory();
    });
    if (typeEntry == types.end())
        return false;
    const std::vector<DirectoryEntry> names = ReadDirectory(resources, typeEntry->Offset());
    const DirectoryEntry* name = ChooseName(names, preferredId);
    if (!name)
        return false;
    const std::vector<DirectoryEntry> languages = ReadDirectory(resources, name->Offset());
    const DirectoryEntry* language = ChooseLanguage(languages);
    if (!language)
        return false;

    Cursor data(resources, language->Offset());
    const uint32_t dataRva = data.U32();
    const uint32_t dataSize = data.U32();
    if (!data.Ok())
        return false;
    uint64_t dataOffset = 0;
    uint64_t dataAvailable = 0;
    if (!sections.Map(dataRva, dataOffset, dataAvailable))
        return false;
    out.offset = dataOffset;
    out.length = std::min<uint64_t>(dataSize, dataAvailable);
    out.id = name->HasId() ? name->Id() : 0;
    out.language = language->Id();
    return true;
}

} // namespace ver
