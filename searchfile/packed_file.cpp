// The packed search file's body: the six result arrays as sections of raw
// records, each after its count (4 bytes) and record size (2 bytes).
#include "searchfile/search_file.h"

#include "engine/helpers.h"
#include "engine/progress.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "searchfile/raw_io.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "packed records are stored as they lie in memory");

namespace searchfile {

namespace {

using Array = SearchResult::Array;

struct Section {
    Array Which;
    uint16_t RecordSize;
    const char* SavingText;
    uint16_t LoadingTextId;
};

constexpr Section kSections[6] = {
    {Array::Files, sizeof(VexFileInformation), "Saving File Information", ids::kLoadingFiles},
    {Array::References, sizeof(VexDLLsInFile), "Saving DLL Information", ids::kLoadingDLLs},
    {Array::SortedReferences, sizeof(VexDLLsInFile), "Saving Sorted DLL Information", ids::kLoadingSortedDLLs},
    {Array::Keys, sizeof(VexDLLsInFile), "Saving DLL Key Information", ids::kLoadingDLLKeys},
    {Array::ByKey, sizeof(VexINIInformation), "Saving INI Configuration Information",
     ids::kLoadingINIConfiguration},
    {Array::ByDLL, sizeof(VexINIInformation), "Saving DLL Configuration Information",
     ids::kLoadingDLLConfiguration},
};

// The most records a section may hold: what a 16-bit index can name.
constexpr int32_t kMaxCount = SearchResult::MaxEntries;

template <class Records>
bool SaveSection(int handle, const string& fileName, const Records* records, const Section& section,
                 SearchProgress& progress)
{
    const uint32_t count = records ? records->Count() : 0;
    if (!WriteChecked(handle, fileName, &count, sizeof count)
        || !WriteChecked(handle, fileName, &section.RecordSize, sizeof section.RecordSize))
        return false;
    for (uint32_t i = 0; i < count && !progress.CancelRequested(); ++i) {
        const auto& record = (*records)[static_cast<int32_t>(i)];
        static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(record)>>);
        if (!WriteChecked(handle, fileName, &record, section.RecordSize))
            return false;
        if (i % 10 == 0)
            progress.PumpWaitingMessages();
    }
    return true;
}

// A text field holds its NUL inside the field.
bool Terminated(const char* field, std::size_t size)
{
    return std::memchr(field, '\0', size) != nullptr;
}

// The record counts the file gave for its sections, in the order of the
// sections; -1 for a section not reached.
using DeclaredCounts = std::array<int32_t, 6>;

// The loaded result holds together: every text ends inside its field, a
// file's name holds no separator (it is what SplitPath leaves, and archiving
// puts it after the trashcan's directory), and every index and count stays
// inside the array it names as the file gave
// it (a file cut short names records it no longer holds; an array the
// load never reached is not looked at).
bool Consistent(const SearchResult& result, const DeclaredCounts& declared)
{
    const auto& files = *result.FileInformation();
    const auto& references = *result.DLLInformation();
    const auto& sorted = *result.SortedDLLInformation();
    const auto& keys = *result.DLLKeyInformation();
    const auto& byKey = *result.INIConfigurationInformation();
    const auto& byDLL = *result.DLLConfigurationInformation();
    // An index of 0 is what a record carries before the post-processing
    // has set it, also when its array is empty.
    const auto inside = [](int32_t index, uint32_t count) { return index == 0 || uint32_t(index) < count; };
    const auto limit = [&](Array which) {
        const int32_t count = declared[static_cast<std::size_t>(which)];
        return count < 0 ? UINT32_MAX : static_cast<uint32_t>(count);
    };
    const uint32_t fileCount = limit(Array::Files);
    const uint32_t referenceCount = limit(Array::References);
    const uint32_t byKeyCount = limit(Array::ByKey);
    const uint32_t byDLLCount = limit(Array::ByDLL);

    for (uint32_t i = 0; i < files.Count(); ++i) {
        const VexFileInformation& file = files[static_cast<int32_t>(i)];
        const void* split = std::memchr(file.Path, '\0', sizeof file.Path);
        if (!split)
            return false;
        const auto name = static_cast<std::size_t>(static_cast<const char*>(split) - file.Path) + 1;
        if (name >= sizeof file.Path || !Terminated(file.Path + name, sizeof file.Path - name)
            || file.FileNameView().find_first_of("\\/") != std::string_view::npos)
            return false;
        if (file.ConfigIndex < -1 || (file.ConfigIndex >= 0 && !inside(file.ConfigIndex, byDLLCount)))
            return false;
        if (file.ReferenceCount != 0
            && uint32_t(file.FirstReference) + file.ReferenceCount > referenceCount)
            return false;
    }
    for (const auto* array : {&references, &sorted}) {
        for (uint32_t i = 0; i < array->Count(); ++i) {
            const VexDLLsInFile& reference = (*array)[static_cast<int32_t>(i)];
            if (!Terminated(reference.Name, sizeof reference.Name) || !inside(reference.FileIndex, fileCount)
                || reference.ConfigIndex < -1
                || (reference.ConfigIndex >= 0 && !inside(reference.ConfigIndex, byKeyCount)))
                return false;
        }
    }
    for (uint32_t i = 0; i < keys.Count(); ++i) {
        const VexDLLsInFile& key = keys[static_cast<int32_t>(i)];
        if (!Terminated(key.Name, sizeof key.Name) || !inside(key.FileIndex, fileCount)
            || key.ConfigIndex < -1 || (key.ConfigIndex >= 0 && !inside(key.ConfigIndex, byKeyCount)))
            return false;
    }
    for (const auto* array : {&byKey, &byDLL})
        for (uint32_t i = 0; i < array->Count(); ++i) {
            const VexINIInformation& entry = (*array)[static_cast<int32_t>(i)];
            if (!Terminated(entry.Key, sizeof entry.Key) || !Terminated(entry.DLLFile, sizeof entry.DLLFile)
                || !Terminated(entry.ConfigFile, sizeof entry.ConfigFile)
                || !Terminated(entry.Section, sizeof entry.Section))
                return false;
        }
    return true;
}

// The loading of one run over the sections.
class PackedLoader {
public:
    PackedLoader(int handle, const string& fileName, SearchResult& result, SearchProgress& progress,
                 ResultView& view)
        : Handle(handle), FileName(fileName), Result(result), Progress(progress), View(view)
    {
    }

    bool Load()
    {
        for (const Section& section : kSections) {
            if (Progress.CancelRequested() || !ReadingOk || !FormatOk)
                break;
            LoadSection(section);
        }
        View.FileLines().Show();
        View.DLLLines().Show();
        if (FormatOk && Result.Exists() && !Consistent(Result, Declared))
            FormatOk = false;
        if (!FormatOk) {
            Progress.RequestCancel();
            ShowMessageId(ids::kInvalidPackedFile, "", MB_OK, 0);
            return false;
        }
        if (Result.FileInformation() && Result.FileInformation()->Count() != 0)
            Result.Processed = 1;
        return true;
    }

private:
    // Bytes from the position to the end of the file.
    int64_t BytesLeft() const
    {
        const long at = dos::Seek(Handle, 0, dos::SeekCur);
        const long length = dos::FileLength(Handle);
        return at < 0 || length < 0 ? 0 : int64_t(length) - at;
    }

    void LoadSection(const Section& section)
    {
        int32_t count = 0;
        uint16_t size = 0;
        if (ReadChecked(Handle, FileName, &count, sizeof count) != sizeof count
            || ReadChecked(Handle, FileName, &size, sizeof size) != sizeof size) {
            ReadingOk = false;
            return;
        }
        // Nothing is made for a count no result could hold, nor for more
        // records than the file has bytes left.
        if (size != section.RecordSize || count < 0 || count > kMaxCount || count > BytesLeft()) {
            FormatOk = false;
            return;
        }
        Declared[static_cast<std::size_t>(section.Which)] = count;
        Result.RenewArray(section.Which, static_cast<uint32_t>(count) + 2);
        switch (section.Which) {
        case Array::Files: ReadRecords<VexFileInformation>(section, count); break;
        case Array::ByKey:
        case Array::ByDLL: ReadRecords<VexINIInformation>(section, count); break;
        default: ReadRecords<VexDLLsInFile>(section, count); break;
        }
    }

    template <class Record>
    void ReadRecords(const Section& section, int32_t count)
    {
        for (int32_t i = 0; i < count && !Progress.CancelRequested() && ReadingOk; ++i) {
            Record record;
            const int n = ReadChecked(Handle, FileName, &record, sizeof record);
            if (n != static_cast<int>(sizeof record)) {
                // A record cut short by the end of the file is dropped.
                ReadingOk = false;
                break;
            }
            Add(section.Which, record);
            if (i % 10 == 0)
                Progress.PumpWaitingMessages();
            if (i % 100 == 0)
                ShowProgress(Progress, section.LoadingTextId, i);
        }
    }

    void Add(Array, const VexFileInformation& file)
    {
        if (!FileListFull) {
            const char line[2] = {FirstNameCharacter(file), '\0'};
            ResultLines& lines = View.FileLines();
            if (lines.Add(line, 0) < 0) {
                FileListFull = true;
                const string message = text::Format(win::LoadStringText(ids::kFileListFull).c_str(), lines.Count());
                ShowMessage(message.c_str(), "", MB_OK, 0);
            }
        }
        Result.FileInformation()->Add(file);
    }

    void Add(Array which, const VexDLLsInFile& reference)
    {
        switch (which) {
        case Array::References: Result.DLLInformation()->Add(reference); break;
        case Array::SortedReferences: Result.SortedDLLInformation()->Add(reference); break;
        default:
            View.DLLLines().Add(Result.DLLName(reference, 0), 0);
            Result.DLLKeyInformation()->Add(reference);
            break;
        }
    }

    void Add(Array which, const VexINIInformation& entry)
    {
        if (which == Array::ByKey)
            Result.INIConfigurationInformation()->Add(entry);
        else
            Result.DLLConfigurationInformation()->Add(entry);
    }

    // The file list's line of a file: the first character of its name (a
    // name that does not end inside the record shows none).
    static char FirstNameCharacter(const VexFileInformation& file)
    {
        const void* split = std::memchr(file.Path, '\0', sizeof file.Path);
        if (!split)
            return '\0';
        const auto at = static_cast<std::size_t>(static_cast<const char*>(split) - file.Path) + 1;
        return at < sizeof file.Path ? file.Path[at] : '\0';
    }

    int Handle;
    const string& FileName;
    SearchResult& Result;
    SearchProgress& Progress;
    ResultView& View;
    DeclaredCounts Declared{-1, -1, -1, -1, -1, -1};
    bool ReadingOk = true;
    bool FormatOk = true;
    bool FileListFull = false;
};

} // namespace

bool SavePackedSections(int handle, const string& fileName, const SearchResult& result, SearchProgress& progress)
{
    bool ok = dos::Seek(handle, 0, dos::SeekEnd) >= 0;
    if (!ok)
        ShowMessageId(ids::kOutputFileWrite, fileName, MB_OK, 1);
    for (const Section& section : kSections) {
        progress.ShowStatus(section.SavingText);
        progress.PumpWaitingMessages();
        if (!ok || progress.CancelRequested())
            continue;
        switch (section.Which) {
        case Array::Files: ok = SaveSection(handle, fileName, result.FileInformation(), section, progress); break;
        case Array::References:
            ok = SaveSection(handle, fileName, result.DLLInformation(), section, progress);
            break;
        case Array::SortedReferences:
            ok = SaveSection(handle, fileName, result.SortedDLLInformation(), section, progress);
            break;
        case Array::Keys: ok = SaveSection(handle, fileName, result.DLLKeyInformation(), section, progress); break;
        case Array::ByKey:
            ok = SaveSection(handle, fileName, result.INIConfigurationInformation(), section, progress);
            break;
        case Array::ByDLL:
            ok = SaveSection(handle, fileName, result.DLLConfigurationInformation(), section, progress);
            break;
        }
    }
    if (!ok)
        progress.RequestCancel();
    return ok;
}

bool LoadPackedSections(int handle, const string& fileName, SearchResult& result, SearchProgress& progress,
                        ResultView& view)
{
    PackedLoader loader(handle, fileName, result, progress, view);
    return loader.Load();
}

} // namespace searchfile
