// The executable reader: a file's type from its MZ and new headers, the
// module references of NE files, the imports of PE files, its date, length
// and version numbers.
//
// Executables are hostile input: every position is worked out in 64 bits
// and every read is checked against the file, a read that falls short ends
// the table it belongs to (an NE name that lies past the end is a pointer
// irregularity and the table goes on), and no table gives more than a
// fixed number of references. The reader says which of its rules stopped
// it short (engine/read_refusal.h).
#include "engine/dos_services.h"
#include "engine/file_rc_information.h"
#include "engine/helpers.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/image/dos_file_source.h"
#include "platform/image/executable.h"
#include "platform/image/layouts.h"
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
constexpr uint8_t kMaxNeNameLength = 12;
constexpr std::size_t kMaxPeName = 80;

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
        : Handle(handle), Taken(keep), Date(status.accessDate), Time(status.accessTime)
    {
    }
    void PutBack()
    {
        if (Taken)
            SetLastAccessDate(Handle, Date, Time);
        Taken = false;
    }

private:
    int Handle;
    bool Taken = false;
    uint16_t Date = 0;
    uint16_t Time = 0;
};

// One file's header reading, from the MZ header on.
class ExecutableHeaders {
public:
    ExecutableHeaders(SearchResult& result, image::ByteSource& file, VexFileInformation& record)
        : Result(result), File(file), Record(record)
    {
    }

    // The first of the reader's rules that stopped it short, if any.
    ReadRefusal Read(bool isCom)
    {
        // A .com file's header stays all zero.
        const image::HeaderBytes mz = isCom ? image::HeaderBytes() : image::ReadHeaderZeroFilled(File, 0);
        NewHeader = mz.U32(offsetof(image::MzHeader, NewHeader));
        if (isCom || mz.U16(offsetof(image::MzHeader, RelocationTable)) < image::kNewHeaderRelocations) {
            Record.Flags |= ffDos;
            return ReadRefusal::None;
        }
        if (File.Size() < uint64_t(NewHeader) + kHeaderSize) {
            Record.Flags |= ffDos;
            return ReadRefusal::HeaderOutOfRange;
        }
        if (!mz.Signature('M', 'Z'))
            return ReadRefusal::NotExecutable;
        Header = image::ReadHeaderZeroFilled(File, NewHeader);
        if (Header.Signature('N', 'E')) {
            Record.Flags |= ffW16;
            return ReadModuleReferences();
        }
        if (Header.Signature('L', 'E')) {
            Record.Flags |= ffVxD;
            return ReadRefusal::None;
        }
        if (Header.Signature('P', 'E')) {
            Record.Flags |= ffW32;
            return ReadImports();
        }
        return ReadRefusal::NotExecutable;
    }

    std::vector<VexDLLsInFile> References;

private:
    bool Full() const { return References.size() >= kMaxFileReferences; }

    // Each entry of the module-reference table is the position of a name
    // (a length byte and the characters) in the imported-names table. An
    // entry or a length byte past the end of the file points nowhere, as
    // a name of length 0 does.
    ReadRefusal ReadModuleReferences()
    {
        const uint16_t count = Header.U16(offsetof(image::NeHeader, ModuleReferenceCount));
        const uint16_t table = Header.U16(offsetof(image::NeHeader, ModuleReferences));
        const uint16_t names = Header.U16(offsetof(image::NeHeader, ImportedNames));
        if (count == 0 || table == 0 || names == 0)
            return ReadRefusal::None;
        const uint64_t tableAt = uint64_t(NewHeader) + table;
        const uint64_t namesAt = uint64_t(NewHeader) + names;
        ReadRefusal refusal = ReadRefusal::None;
        for (uint32_t k = 0; k < count; ++k) {
            if (Full())
                return ReadRefusal::TooManyReferences;
            uint16_t nameOffset = 0;
            if (!image::ReadU16(File, tableAt + 2 * uint64_t(k), nameOffset)) {
                // So are all the entries after it.
                Record.Flags |= ffIrregular;
                return ReadRefusal::TableOutOfRange;
            }
            uint8_t length = 0;
            if (!image::ReadU8(File, namesAt + nameOffset, length)) {
                Record.Flags |= ffIrregular;
                refusal = ReadRefusal::TableOutOfRange;
                continue;
            }
            if (length == 0 || length > kMaxNeNameLength) {
                Record.Flags |= ffIrregular;
                continue;
            }
            char name[kMaxNeNameLength];
            if (!File.ReadAt(namesAt + nameOffset + 1, name, length))
                return ReadRefusal::TableOutOfRange;
            VexDLLsInFile reference;
            Result.SetDLLName(reference, name, length);
            References.push_back(reference);
        }
        return refusal;
    }

    // A module name for each import descriptor; every address is read as
    // the loader maps the file.
    ReadRefusal ReadImports()
    {
        image::PeImage pe;
        if (!pe.Read(File, NewHeader))
            return ReadRefusal::HeaderOutOfRange;
        if (pe.OptionalHeaderSize() == 0)
            return ReadRefusal::None;
        image::ImportDescriptors descriptors(File, pe, kMaxFileReferences);
        uint32_t nameAddress = 0;
        while (descriptors.Next(nameAddress)) {
            // A name the mapping gives only as zeros (past the end of a
            // cut file, say) names no module: the table ends there.
            string name;
            if (!pe.ReadMappedText(File, nameAddress, kMaxPeName, name) || name.empty())
                return ReadRefusal::TableOutOfRange;
            References.push_back(PeReference(name));
        }
        switch (descriptors.Ended()) {
        case image::ImportDescriptors::End::HeaderCut: return ReadRefusal::CutShort;
        case image::ImportDescriptors::End::OutOfRange: return ReadRefusal::TableOutOfRange;
        case image::ImportDescriptors::End::Limit: return ReadRefusal::TooManyReferences;
        case image::ImportDescriptors::End::NotYet:
        case image::ImportDescriptors::End::NoDescriptors:
        case image::ImportDescriptors::End::LastDescriptor: break;
        }
        return ReadRefusal::None;
    }

    SearchResult& Result;
    image::ByteSource& File;
    VexFileInformation& Record;
    uint32_t NewHeader = 0;
    image::HeaderBytes Header;
};

} // namespace

ReadRefusal SearchEngine::ReadExecutable(const string& path, const string& extension)
{
    if (!Result.Exists() || !Result.HasRoomForFile())
        return ReadRefusal::ResultFull;
    // A longer path cannot be held by the record; cut, it would name
    // another file.
    if (path.size() > kMaxPath) {
        dos::SetLastError(dos::ErrPathNotFound);
        ShowMessageId(ids::kOpenInputFile, path, MB_OK, 1);
        return ReadRefusal::PathTooLong;
    }
    const int handle = dos::Open(path, dos::OpenRead);
    if (handle < 0) {
        ShowMessageId(ids::kOpenInputFile, path, MB_OK, 1);
        return ReadRefusal::CannotOpen;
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
        return ReadRefusal::CutShort;
    }

    // A small window: a search reads a few hundred bytes of most files.
    image::DosFileSource file(handle, static_cast<uint64_t>(length), kReadWindow);
    ExecutableHeaders headers(Result, file, record);
    const ReadRefusal refusal = headers.Read(extension == "com");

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
    if (!Result.AddFile(record, headers.References))
        return ReadRefusal::ResultFull;
    return refusal;
}
