// The executable reader: a file's type from its MZ and new headers, the
// module references of NE files, the imports of PE files, its date, length
// and version numbers.
//
// Executables are hostile input: every position is worked out in 64 bits
// and every read is checked against the file, a read that falls short ends
// the table it belongs to, and no table gives more than a fixed number of
// references.
#include "engine/dos_services.h"
#include "engine/file_rc_information.h"
#include "engine/helpers.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/image/dos_file_source.h"
#include "platform/image/executable.h"
#include "platform/win/message_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Path holds 95 characters and its NUL.
constexpr std::size_t kMaxPath = sizeof(VexFileInformation::Path) - 1;
// Far above what any real file imports; it bounds a damaged table.
constexpr std::size_t kMaxFileReferences = 1024;

constexpr size_t kReadWindow = 4096;
constexpr uint64_t kHeaderSize = image::HeaderBytes::Size;
constexpr uint16_t kNewHeaderRelocations = 0x40;
constexpr uint8_t kMaxNeNameLength = 12;

constexpr unsigned kImportDirectory = 1;
// The optional header up to the import directory's entry (PE32+).
constexpr std::size_t kImportEntryEnd = 0x7C;
constexpr uint64_t kDescriptorSize = 20;
constexpr uint64_t kDescriptorName = 12;
constexpr std::size_t kMaxPeName = 80;

// A PE module name as the loader shows it: at most 80 characters up to a
// NUL, read on from one mapped range into the next. False when the mapping
// ends first.
bool ReadPeName(image::ByteSource& file, const image::PeImage& pe, uint32_t rva, string& name)
{
    name.clear();
    image::MappedPlace place;
    uint64_t rangeStart = 0;
    while (name.size() < kMaxPeName) {
        const uint64_t at = uint64_t(rva) + name.size();
        if (name.empty() || at - rangeStart >= place.Extent) {
            if (at > 0xFFFFFFFFu || !pe.Map(static_cast<uint32_t>(at), place))
                return false;
            rangeStart = at;
        }
        uint8_t c = 0;
        if (!image::MappedSource(file, place).ReadAt(at - rangeStart, &c, 1))
            return false;
        if (c == 0)
            break;
        name.push_back(static_cast<char>(c));
    }
    return true;
}

// The reference of a PE import: the name before its first dot, 8
// characters at most, lower case, no extension.
VexDLLsInFile PeReference(string name)
{
    const std::size_t dot = name.find('.');
    if (dot != string::npos)
        name.resize(dot);
    if (name.size() > 8)
        name.resize(8);
    VexDLLsInFile reference(text::ToLower(name).c_str());
    reference.ExtensionIndex = 0xFF;
    return reference;
}

// The last-access date of an open file, taken at open and put back later.
class AccessDate {
public:
    AccessDate(int handle, const dos::FileStatus& status, bool keep)
        : handle_(handle), taken_(keep), date_(status.accessDate), time_(status.accessTime)
    {
    }
    void PutBack()
    {
        if (taken_)
            SetLastAccessDate(handle_, date_, time_);
        taken_ = false;
    }

private:
    int handle_;
    bool taken_ = false;
    uint16_t date_ = 0;
    uint16_t time_ = 0;
};

// One file's header reading, from the MZ header on.
class ExecutableHeaders {
public:
    ExecutableHeaders(SearchResult& result, image::ByteSource& file, VexFileInformation& record)
        : result_(result), file_(file), record_(record)
    {
    }

    void Read(bool isCom)
    {
        // A .com file's header stays all zero.
        const image::HeaderBytes mz = isCom ? image::HeaderBytes() : image::ReadHeaderZeroFilled(file_, 0);
        newHeader_ = mz.U32(image::kMzNewHeader);
        if (isCom || mz.U16(image::kMzRelocationTable) < kNewHeaderRelocations
            || file_.Size() < uint64_t(newHeader_) + kHeaderSize) {
            record_.Flags |= ffDos;
            return;
        }
        if (!mz.Signature('M', 'Z'))
            return;
        header_ = image::ReadHeaderZeroFilled(file_, newHeader_);
        if (header_.Signature('N', 'E')) {
            record_.Flags |= ffW16;
            ReadModuleReferences();
        } else if (header_.Signature('L', 'E')) {
            record_.Flags |= ffVxD;
        } else if (header_.Signature('P', 'E')) {
            record_.Flags |= ffW32;
            ReadImports();
        }
    }

    std::vector<VexDLLsInFile> References;

private:
    bool Full() const { return References.size() >= kMaxFileReferences; }

    // Each entry of the module-reference table is the position of a name
    // (a length byte and the characters) in the imported-names table.
    void ReadModuleReferences()
    {
        const uint16_t count = header_.U16(image::kNeModuleCount);
        const uint16_t table = header_.U16(image::kNeModuleTable);
        const uint16_t names = header_.U16(image::kNeImportedNames);
        if (count == 0 || table == 0 || names == 0)
            return;
        const uint64_t tableAt = uint64_t(newHeader_) + table;
        const uint64_t namesAt = uint64_t(newHeader_) + names;
        for (uint32_t k = 0; k < count && !Full(); ++k) {
            uint16_t nameOffset = 0;
            uint8_t length = 0;
            if (!image::ReadU16(file_, tableAt + 2 * uint64_t(k), nameOffset)
                || !image::ReadU8(file_, namesAt + nameOffset, length))
                break;
            if (length == 0 || length > kMaxNeNameLength) {
                record_.Flags |= ffIrregular;
                continue;
            }
            char name[kMaxNeNameLength];
            if (!file_.ReadAt(namesAt + nameOffset + 1, name, length))
                break;
            VexDLLsInFile reference;
            result_.SetDLLName(reference, name, length);
            References.push_back(reference);
        }
    }

    // The import descriptors, 20 bytes each, up to one whose name is 0;
    // every address is read as the loader maps the file.
    void ReadImports()
    {
        image::PeImage pe;
        if (!pe.Read(file_, newHeader_) || pe.OptionalHeaderSize() == 0)
            return;
        if (pe.OptionalHeader().size < std::min<std::size_t>(pe.OptionalHeaderSize(), kImportEntryEnd))
            return;  // the optional header is cut
        uint32_t importDirectory = 0;
        uint32_t importSize = 0;
        if (!pe.DirectoryEntry(kImportDirectory, importDirectory, importSize))
            importDirectory = 0;

        // Without an import directory the ".idata" section holds the
        // descriptors at its start, as old linkers laid it out.
        uint32_t at = importDirectory;
        if (at == 0) {
            const image::PeSection* idata = pe.SectionNamed(".idata");
            if (!idata)
                return;
            at = idata->VirtualAddress;
        }
        for (uint64_t position = at; !Full() && position <= 0xFFFFFFFFu; position += kDescriptorSize) {
            uint8_t descriptor[kDescriptorSize];
            if (!pe.ReadMapped(file_, static_cast<uint32_t>(position), descriptor, sizeof descriptor))
                break;
            uint32_t nameAddress = 0;
            if (!image::ReadU32(image::ByteSpan{descriptor, sizeof descriptor}, kDescriptorName, nameAddress)
                || nameAddress == 0)
                break;
            // A name the mapping gives only as zeros (past the end of a
            // cut file, say) names no module: the table ends there.
            string name;
            if (!ReadPeName(file_, pe, nameAddress, name) || name.empty())
                break;
            References.push_back(PeReference(name));
        }
    }

    SearchResult& result_;
    image::ByteSource& file_;
    VexFileInformation& record_;
    uint32_t newHeader_ = 0;
    image::HeaderBytes header_;
};

} // namespace

void SearchEngine::ReadExecutable(const string& path, const string& extension)
{
    if (!Result.Exists() || !Result.HasRoomForFile())
        return;
    // A longer path cannot be held by the record; cut, it would name
    // another file.
    if (path.size() > kMaxPath) {
        dos::SetLastError(dos::ErrPathNotFound);
        ShowMessageId(ids::kOpenInputFile, path, MB_OK, 1);
        return;
    }
    const int handle = dos::Open(path, dos::OpenRead);
    if (handle < 0) {
        ShowMessageId(ids::kOpenInputFile, path, MB_OK, 1);
        return;
    }
    dos::FileStatus status;
    const bool known = dos::GetFileStatus(handle, status) == 0;
    AccessDate accessDate(handle, status, known && Settings.OnWindows95 != 0);

    VexFileInformation record;
    record.FileDate = status.date;
    record.FileTime = status.time;
    const long length = known ? status.length : -1;
    record.FileLength = length < 0 ? 0 : static_cast<int32_t>(length);
    text::CopyToField(record.Path, sizeof record.Path, path);
    record.SplitPath();
    if (length <= static_cast<long>(kHeaderSize)) {
        accessDate.PutBack();
        dos::Close(handle);
        return;
    }

    // A small window: a search reads a few hundred bytes of most files.
    image::DosFileSource file(handle, static_cast<uint64_t>(length), kReadWindow);
    ExecutableHeaders headers(Result, file, record);
    headers.Read(extension == "com");

    {
        FileRCInformation version(path.c_str(), file);
        record.FileVersionMS = version.FixedInfo->dwFileVersionMS;
        record.FileVersionLS = version.FixedInfo->dwFileVersionLS;
        record.ProductVersionMS = version.FixedInfo->dwProductVersionMS;
        record.ProductVersionLS = version.FixedInfo->dwProductVersionLS;
    }
    // Only now, after the version resource too has been read.
    accessDate.PutBack();
    dos::Close(handle);

    // The file goes in whole with its references, or not at all.
    Result.AddFile(record, headers.References);
}
