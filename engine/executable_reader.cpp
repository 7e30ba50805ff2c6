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
#include "platform/dos/dos.h"
#include "platform/ver/bounded_read.h"
#include "platform/win/message_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kOpenInputFile = 31451;

// Path holds 95 characters and its NUL.
constexpr std::size_t kMaxPath = sizeof(VexFileInformation::Path) - 1;
// Indexes into the result are 16 bits, 0xFFFF meaning none.
constexpr uint32_t kMaxEntries = 0xFFFF;
// Far above what any real file imports; it bounds a damaged table.
constexpr std::size_t kMaxFileReferences = 1024;

constexpr uint32_t kHeaderSize = 64;
constexpr uint64_t kMzRelocationTable = 0x18;
constexpr uint64_t kMzNewHeader = 0x3C;
constexpr uint16_t kNewHeaderRelocations = 0x40;

constexpr uint64_t kNeModuleCount = 0x1E;
constexpr uint64_t kNeModuleTable = 0x28;
constexpr uint64_t kNeImportedNames = 0x2A;
constexpr uint8_t kMaxNeNameLength = 12;

constexpr uint64_t kPeFileHeader = 4;
constexpr std::size_t kPeFileHeaderSize = 20;
constexpr uint64_t kPeSectionCount = 2;
constexpr uint64_t kPeOptionalSize = 16;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint64_t kPe32ImportEntry = 0x68;
constexpr uint64_t kPe32PlusImportEntry = 0x78;
// The part of the optional header that is looked at.
constexpr std::size_t kOptionalWanted = kPe32PlusImportEntry + 4;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kDescriptorSize = 20;
constexpr uint64_t kDescriptorName = 12;
constexpr std::size_t kMaxPeName = 80;

// A DOS file just opened as a byte source, read through a small window so
// that the byte-by-byte reads of names cost one system call per window.
class DosFileSource final : public ver::ByteSource {
public:
    DosFileSource(int handle, uint64_t size) : handle_(handle), size_(size) {}
    uint64_t Size() const override { return size_; }

    bool ReadAt(uint64_t offset, void* out, std::size_t count) override
    {
        uint64_t end = 0;
        if (!ver::CheckedAdd(offset, count, end) || end > size_)
            return false;
        if (count == 0)
            return true;
        if (count > kWindow)
            return ReadDirect(offset, out, count);
        if (window_.empty() || offset < windowStart_ || end > windowStart_ + window_.size()) {
            window_.resize(static_cast<std::size_t>(std::min<uint64_t>(kWindow, size_ - offset)));
            if (!ReadDirect(offset, window_.data(), window_.size())) {
                window_.clear();
                return false;
            }
            windowStart_ = offset;
        }
        std::memcpy(out, window_.data() + (offset - windowStart_), count);
        return true;
    }

private:
    static constexpr std::size_t kWindow = 4096;

    bool ReadDirect(uint64_t offset, void* out, std::size_t count)
    {
        if (offset != position_) {
            position_ = kUnknown;
            if (dos::Seek(handle_, static_cast<long>(offset), dos::SeekSet) != static_cast<long>(offset))
                return false;
        }
        position_ = kUnknown;
        auto* p = static_cast<uint8_t*>(out);
        for (std::size_t left = count; left > 0;) {
            const int got = dos::Read(handle_, p, static_cast<unsigned>(left));
            if (got <= 0)
                return false;
            p += got;
            left -= static_cast<std::size_t>(got);
        }
        position_ = offset + count;
        return true;
    }

    static constexpr uint64_t kUnknown = ~uint64_t(0);

    int handle_;
    uint64_t size_;
    uint64_t position_ = 0;  // of the handle: at the start when opened
    std::vector<uint8_t> window_;
    uint64_t windowStart_ = 0;
};

// A header read into a zero-filled buffer: a field outside it reads as 0.
struct Header {
    uint8_t Bytes[kHeaderSize] = {};

    uint16_t U16(uint64_t at) const
    {
        uint16_t v = 0;
        ver::ReadU16(ver::ByteSpan{Bytes, sizeof Bytes}, at, v);
        return v;
    }
    uint32_t U32(uint64_t at) const
    {
        uint32_t v = 0;
        ver::ReadU32(ver::ByteSpan{Bytes, sizeof Bytes}, at, v);
        return v;
    }
    bool Signature(char a, char b) const { return Bytes[0] == uint8_t(a) && Bytes[1] == uint8_t(b); }
};

struct Section {
    char Name[9] = {};
    uint32_t VirtualAddress = 0;
    uint32_t Extent = 0;  // the larger of the virtual and the raw size
    uint32_t DataPosition = 0;
};

bool Holds(const Section& s, uint32_t rva)
{
    return s.DataPosition != 0 && rva >= s.VirtualAddress && uint64_t(rva) - s.VirtualAddress < s.Extent;
}

const Section* SectionHolding(const std::vector<Section>& sections, uint32_t rva)
{
    for (const Section& s : sections)
        if (Holds(s, rva))
            return &s;
    return nullptr;
}

// rva - virtual address + data position; false when that lies before the file.
bool Position(const Section& s, uint32_t rva, uint64_t& position)
{
    const int64_t at = int64_t(rva) - int64_t(s.VirtualAddress) + int64_t(s.DataPosition);
    if (at < 0)
        return false;
    position = static_cast<uint64_t>(at);
    return true;
}

// The section headers that can be read, in table order.
std::vector<Section> ReadSections(ver::ByteSource& file, uint64_t at, uint16_t count)
{
    std::vector<Section> sections;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t raw[kSectionHeaderSize];
        if (!file.ReadAt(at + uint64_t(i) * kSectionHeaderSize, raw, sizeof raw))
            break;
        const ver::ByteSpan span{raw, sizeof raw};
        Section s;
        std::memcpy(s.Name, raw, 8);
        uint32_t virtualSize = 0, rawSize = 0;
        ver::ReadU32(span, 8, virtualSize);
        ver::ReadU32(span, 12, s.VirtualAddress);
        ver::ReadU32(span, 16, rawSize);
        ver::ReadU32(span, 20, s.DataPosition);
        s.Extent = std::max(virtualSize, rawSize);
        sections.push_back(s);
    }
    return sections;
}

// A PE module name: at most 80 characters up to a NUL. False when the file
// ends first.
bool ReadPeName(ver::ByteSource& file, uint64_t at, string& name)
{
    name.clear();
    while (name.size() < kMaxPeName) {
        uint8_t c = 0;
        if (!file.ReadAt(at + name.size(), &c, 1))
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
    ExecutableHeaders(SearchResult& result, ver::ByteSource& file, VexFileInformation& record)
        : result_(result), file_(file), record_(record)
    {
    }

    void Read(bool isCom)
    {
        Header mz;
        if (!isCom)
            file_.ReadAt(0, mz.Bytes, sizeof mz.Bytes);
        newHeader_ = mz.U32(kMzNewHeader);
        if (isCom || mz.U16(kMzRelocationTable) < kNewHeaderRelocations
            || file_.Size() < uint64_t(newHeader_) + kHeaderSize) {
            record_.Flags |= ffDos;
            return;
        }
        if (!mz.Signature('M', 'Z'))
            return;
        file_.ReadAt(newHeader_, header_.Bytes, sizeof header_.Bytes);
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
        const uint16_t count = header_.U16(kNeModuleCount);
        const uint16_t table = header_.U16(kNeModuleTable);
        const uint16_t names = header_.U16(kNeImportedNames);
        if (count == 0 || table == 0 || names == 0)
            return;
        const uint64_t tableAt = uint64_t(newHeader_) + table;
        const uint64_t namesAt = uint64_t(newHeader_) + names;
        for (uint32_t k = 0; k < count && !Full(); ++k) {
            uint16_t nameOffset = 0;
            uint8_t length = 0;
            if (!ver::ReadU16(file_, tableAt + 2 * uint64_t(k), nameOffset)
                || !file_.ReadAt(namesAt + nameOffset, &length, 1))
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

    // The import descriptors, 20 bytes each, up to one whose name is 0.
    void ReadImports()
    {
        uint8_t fileHeader[kPeFileHeaderSize];
        if (!file_.ReadAt(uint64_t(newHeader_) + kPeFileHeader, fileHeader, sizeof fileHeader))
            return;
        const ver::ByteSpan span{fileHeader, sizeof fileHeader};
        uint16_t sectionCount = 0, optionalSize = 0;
        ver::ReadU16(span, kPeSectionCount, sectionCount);
        ver::ReadU16(span, kPeOptionalSize, optionalSize);
        if (optionalSize == 0)
            return;
        const uint64_t optionalAt = uint64_t(newHeader_) + kPeFileHeader + kPeFileHeaderSize;
        uint8_t optional[kOptionalWanted] = {};
        const std::size_t wanted = std::min<std::size_t>(optionalSize, sizeof optional);
        if (!file_.ReadAt(optionalAt, optional, wanted))
            return;
        const ver::ByteSpan optionalSpan{optional, wanted};
        uint16_t magic = 0;
        ver::ReadU16(optionalSpan, 0, magic);
        uint32_t importDirectory = 0;
        ver::ReadU32(optionalSpan, magic == kPe32PlusMagic ? kPe32PlusImportEntry : kPe32ImportEntry,
                     importDirectory);

        const std::vector<Section> sections = ReadSections(file_, optionalAt + optionalSize, sectionCount);
        const Section* descriptors = nullptr;
        uint64_t at = 0;
        if (!DescriptorStart(sections, importDirectory, descriptors, at))
            return;

        for (uint64_t position = at; !Full(); position += kDescriptorSize) {
            uint8_t descriptor[kDescriptorSize];
            if (!file_.ReadAt(position, descriptor, sizeof descriptor))
                break;
            uint32_t nameAddress = 0;
            ver::ReadU32(ver::ByteSpan{descriptor, sizeof descriptor}, kDescriptorName, nameAddress);
            if (nameAddress == 0)
                break;
            const Section* holder = SectionHolding(sections, nameAddress);
            uint64_t nameAt = 0;
            string name;
            if (!Position(holder ? *holder : *descriptors, nameAddress, nameAt) || !ReadPeName(file_, nameAt, name))
                break;
            References.push_back(PeReference(name));
        }
    }

    // Where the descriptors start and the section whose addresses they use.
    // The section holding the import directory gives it; without one, the
    // ".idata" section does as old linkers laid it out: the descriptors at
    // its start, or at the import directory taken from its address.
    static bool DescriptorStart(const std::vector<Section>& sections, uint32_t importDirectory,
                                const Section*& base, uint64_t& at)
    {
        if (importDirectory != 0) {
            if (const Section* holder = SectionHolding(sections, importDirectory)) {
                base = holder;
                return Position(*holder, importDirectory, at);
            }
        }
        for (const Section& s : sections) {
            if (text::CompareNoCase(text::FieldText(s.Name, 8), ".idata") != 0)
                continue;
            if (s.DataPosition == 0)
                return false;
            base = &s;
            if (importDirectory == 0 || importDirectory == s.VirtualAddress) {
                at = s.DataPosition;
                return true;
            }
            return Position(s, importDirectory, at);
        }
        return false;
    }

    SearchResult& result_;
    ver::ByteSource& file_;
    VexFileInformation& record_;
    uint32_t newHeader_ = 0;
    Header header_;
};

} // namespace

void SearchEngine::ReadExecutable(const string& path, const string& extension)
{
    auto* const files = Result.FileInformation;
    auto* const references = Result.DLLInformation;
    if (!files || !references)
        return;
    if (files->Count() >= kMaxEntries) {
        Result.Full = 1;
        return;
    }
    // A longer path cannot be held by the record; cut, it would name
    // another file.
    if (path.size() > kMaxPath) {
        dos::SetLastError(dos::ErrPathNotFound);
        ShowMessageId(kOpenInputFile, path, MB_OK, 1);
        return;
    }
    const int handle = dos::Open(path, dos::OpenRead);
    if (handle < 0) {
        ShowMessageId(kOpenInputFile, path, MB_OK, 1);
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

    DosFileSource file(handle, static_cast<uint64_t>(length));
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
    const std::vector<VexDLLsInFile>& found = headers.References;
    if (uint64_t(references->Count()) + found.size() > kMaxEntries) {
        Result.Full = 1;
        return;
    }
    if (!found.empty()) {
        record.FirstReference = static_cast<uint16_t>(references->Count());
        record.ReferenceCount = static_cast<uint16_t>(found.size());
    }
    for (const VexDLLsInFile& reference : found)
        references->Add(reference);
    files->Add(record);
}
