// The NE resource table and the PE resource directory.
#include "platform/ver/resource_finder.h"

#include "platform/image/byte_source.h"
#include "platform/image/layouts.h"

#include <algorithm>
#include <vector>

namespace ver {

namespace {

using image::ByteSource;
using image::Cursor;
using image::MappedPlace;
using image::MappedSource;

using image::kNeIntegerId;
using image::kPe32Magic;
using image::kPe32PlusMagic;
using image::kResourceDirectory;

constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint16_t kUsEnglish = 0x0409;
constexpr uint16_t kNeutral = 0;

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
    c.Skip(offsetof(image::PeResourceDirectory, NamedEntries));
    const uint32_t count = uint32_t(c.U16()) + c.U16();  // named and integer entries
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

} // namespace

bool FindNeResource(ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out)
{
    const uint16_t wantedType = kNeIntegerId | type;
    const uint16_t wantedId = kNeIntegerId | preferredId;
    const image::NeResource* chosen = nullptr;
    const std::vector<image::NeResource> resources = image::ReadNeResources(file, newHeader);
    for (const image::NeResource& r : resources) {
        if (r.Type != wantedType)
            continue;
        if (r.Id == wantedId) {
            chosen = &r;
            break;
        }
        if (!chosen)
            chosen = &r;
    }
    if (!chosen)
        return false;
    // The bytes the table gives the resource, as far as the file holds them.
    const uint64_t size = file.Size();
    out.where.FileOffset = chosen->Offset;
    out.where.InFile = chosen->Offset < size ? std::min(chosen->Length, size - chosen->Offset) : 0;
    out.where.Missing = chosen->Length - out.where.InFile;
    out.where.Extent = chosen->Length;
    out.length = chosen->Length;
    out.id = (chosen->Id & kNeIntegerId) ? static_cast<uint16_t>(chosen->Id & ~kNeIntegerId) : 0;
    out.language = 0;
    return true;
}

bool FindPeResource(ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out)
{
    image::PeImage pe;
    if (!pe.Read(file, newHeader) || (pe.Magic() != kPe32Magic && pe.Magic() != kPe32PlusMagic))
        return false;
    uint32_t directoryRva = 0;
    uint32_t directorySize = 0;
    if (pe.DirectoryCount() <= kResourceDirectory
        || !pe.DirectoryEntry(kResourceDirectory, directoryRva, directorySize) || directoryRva == 0)
        return false;
    MappedPlace directory;
    if (!pe.Map(directoryRva, directory))
        return false;
    // Directory offsets count from the directory's start and stay inside
    // what the loader maps there.
    MappedSource resources(file, directory);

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
    if (!pe.Map(dataRva, out.where))
        return false;
    out.length = dataSize;
    out.id = name->HasId() ? name->Id() : 0;
    out.language = language->Id();
    return true;
}

} // namespace ver
