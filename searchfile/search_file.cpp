// The search files' header records, the choice of format, and a whole save
// and a whole read of a search file.
#include "searchfile/search_file.h"

#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/text/date.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"
#include "searchfile/raw_io.h"
#include "searchfile/text_lines.h"

#include <cstring>

namespace searchfile {

namespace {

constexpr char kPackedMark = 'P';

// The record text in a block of 512 bytes, zero padded after its NUL.
bool WriteBlock(int handle, const string& fileName, const string& record)
{
    char block[kRecordBlock] = {};
    std::memcpy(block, record.data(), std::min(record.size(), kMaxRecordText));
    return WriteChecked(handle, fileName, block, sizeof block);
}

// A field that may become a start directory and a line of the settings file.
bool IsDirectoryField(const string& field)
{
    return field.find_first_of(string("\r\n\0", 3)) == string::npos;
}

} // namespace

bool IsPackedPath(const string& path)
{
    const std::size_t dot = path.find('.');
    return dot != string::npos && path.compare(dot + 1, string::npos, "dlp") == 0;
}

string HeaderRecord(const string& version, const string& dateText)
{
    return text::Format("%s,%s,%s,%s", "H", "Quelbin", version.c_str(), dateText.c_str());
}

string DirectoryRecord(const string& startDir)
{
    return text::Format("%s,%s", "D", startDir.c_str());
}

bool ReadHeaderRecord(const string& record, const string& version, SavedHeader& header)
{
    TStringArray fields(5, 0, 5);
    if (SplitCommaList(record.c_str(), fields, 0) != 4 || !text::EqualNoCase(fields[0], "H")
        || !text::EqualNoCase(fields[1], "Quelbin") || fields[2] != version)
        return false;
    header.DateText = fields[3];
    return true;
}

bool ReadDirectoryRecord(const string& record, SavedHeader& header)
{
    header.Directories.Flush();
    TStringArray fields(10, 0, 10);
    if (SplitCommaList(record.c_str(), fields, 0) < 2 || !text::EqualNoCase(fields[0], "D"))
        return false;
    TStringArray directories(10, 0, 10);
    for (unsigned i = 1; i < fields.GetItemsInContainer(); ++i) {
        const string& field = fields[static_cast<int>(i)];
        if (!IsDirectoryField(field))
            return false;
        if (!field.empty())
            directories.Add(field);
    }
    if (directories.GetItemsInContainer() == 0)
        return false;
    header.Directories = directories;
    return true;
}

// ---- saving ----

SaveOutcome SaveSearchFile(const string& path, const string& version, const string& startDir,
                           const SearchResult& result, SearchProgress& progress)
{
    const int handle = dos::Create(path);
    if (handle < 0) {
        ShowMessageId(ids::kOutputFileWrite, path, MB_OK, 1);
        return SaveOutcome::Failed;
    }
    const bool packed = IsPackedPath(path);
    const win::Date today = win::Today();
    TDate::SetPrintOption(TDate::Short);
    const string header = HeaderRecord(version, TDate(today.Day, today.Month, today.Year).AsString());
    const string directories = DirectoryRecord(startDir);

    bool ok = false;
    if (packed) {
        const char mark = kPackedMark;
        ok = WriteChecked(handle, path, &mark, 1) && WriteBlock(handle, path, header)
             && WriteBlock(handle, path, directories) && SavePackedSections(handle, path, result, progress);
    } else {
        TextFileWriter out(handle, path);
        out.Line(header);
        out.Line(directories);
        ok = out.Flush() && SaveTextRecords(out, result, progress);
    }
    if (dos::Close(handle) != 0 && ok) {
        ShowMessageId(ids::kOutputFileWrite, path, MB_OK, 1);
        ok = false;
    }
    if (!ok)
        return SaveOutcome::Failed;
    return progress.CancelRequested() ? SaveOutcome::Cancelled : SaveOutcome::Saved;
}

// ---- opening ----

SearchFileReader::SearchFileReader(const string& path) : Path(path), Handle(dos::Open(path, dos::OpenRead)) {}

SearchFileReader::~SearchFileReader()
{
    Close();
}

void SearchFileReader::Close()
{
    if (Handle >= 0)
        dos::Close(Handle);
    Handle = -1;
}

bool SearchFileReader::ReadPackedHeader(const string& version, SavedHeader& header, SearchProgress& progress)
{
    char block[kRecordBlock];
    const auto record = [&]() {
        // The block's text ends at its first NUL, or with the block.
        return string(block, text::FieldLength(block, sizeof block));
    };
    if (ReadChecked(Handle, Path, block, sizeof block) != int(sizeof block) || !ReadHeaderRecord(record(), version, header))
        return false;
    header.Good = true;
    if (progress.CancelRequested())
        return true;
    return ReadChecked(Handle, Path, block, sizeof block) == int(sizeof block) && ReadDirectoryRecord(record(), header);
}

bool SearchFileReader::ReadTextHeader(const string& version, SavedHeader& header, LineReader& lines,
                                      SearchProgress& progress)
{
    string line;
    if (!lines.Next(line))
        return false;
    line.resize(std::strlen(line.c_str()));
    if (!ReadHeaderRecord(line, version, header))
        return false;
    header.Good = true;
    if (progress.CancelRequested())
        return true;
    if (!lines.Next(line))
        return false;
    line.resize(std::strlen(line.c_str()));
    return ReadDirectoryRecord(line, header);
}

bool SearchFileReader::Read(const string& version, SavedHeader& header, SearchResult& result,
                            SearchProgress& progress, ResultView& view)
{
    if (Handle < 0)
        return false;
    char first = 0;
    const int n = ReadChecked(Handle, Path, &first, 1);
    Packed = n == 1 && first == kPackedMark;

    bool headers = false;
    bool body = false;
    if (Packed) {
        headers = ReadPackedHeader(version, header, progress);
        if (!headers)
            ShowMessageId(ids::kInvalidHeaderRecords, "", MB_OK, 0);
        else if (!progress.CancelRequested())
            body = LoadPackedSections(Handle, Path, result, progress, view);
    } else if (n >= 0 && dos::Seek(Handle, 0, dos::SeekSet) == 0) {
        LineReader lines(Handle);
        headers = ReadTextHeader(version, header, lines, progress);
        if (!headers)
            ShowMessageId(ids::kInvalidHeaderRecords, "", MB_OK, 0);
        else if (!progress.CancelRequested())
            body = LoadTextRecords(lines, result, progress);
    } else {
        ShowMessageId(ids::kInvalidHeaderRecords, "", MB_OK, 0);
    }
    Close();
    return headers && body;
}

} // namespace searchfile
