// Archiving a file into the trashcan.
#include "trashcan/archive.h"

#include "engine/dos_services.h"
#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/text/date.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

namespace {

// A box whose text holds the file's path; the buffer of old was 208 bytes.
int AskAbout(uint16_t textId, const string& path, UINT style)
{
    string text = text::Format(win::LoadStringText(textId).c_str(), path.c_str());
    if (text.size() > 207)
        text.resize(207);
    return ShowMessage(text.c_str(), path, static_cast<uint16_t>(style), 0);
}

bool TrashcanReady(const string& directory)
{
    if (dos::IsDirectory(directory))
        return true;
    return dos::MakeDirectory(directory) == 0;
}

// The long name as the host has it; empty when the lookup fails.
string LongNameOf(const string& path)
{
    LfnFindData data{};
    const uint16_t handle = LfnFindFirst(path.c_str(), &data);
    if (handle == 0)
        return "";
    LfnFindClose(handle);
    return text::FieldText(data.LongName, sizeof data.LongName);
}

} // namespace

string FreeTrashcanName(const string& trashcanDirectory, const string& fileName)
{
    string name = fileName;
    const std::size_t dot = fileName.rfind('.');
    const string stem = dot == string::npos ? fileName + "." : fileName.substr(0, dot + 1);
    for (int counter = 1; FileExists((trashcanDirectory + "\\" + name).c_str()); ++counter)
        name = stem + text::Format("%03i", counter);
    return name;
}

bool ArchiveFile(SearchResult& result, uint16_t index, const ArchiveSettings& settings)
{
    const VexFileInformation* record = result.FileAt(index);
    if (!record)
        return false;
    const string path = record->PathText();
    if ((record->Flags & ffArchived) || !FileExists(path.c_str())) {
        AskAbout(ids::kAlreadyDeleted, path, MB_OK);
        return false;
    }
    if (AskAbout(ids::kAskArchive, path, MB_YESNO) != IDYES)
        return false;
    const TrashcanPlace& place = settings.Place;
    if (!TrashcanReady(place.Directory)) {
        ShowMessageId(ids::kCannotCreateTrashcan, place.Directory, MB_OK, 0);
        return false;
    }

    TrashcanLogFields fields;
    fields.FileName = record->FileName();
    fields.TrashcanName = FreeTrashcanName(place.Directory, fields.FileName);
    fields.Directory = string(record->DirectoryView());
    const string destination = place.Directory + "\\" + fields.TrashcanName;
    if (settings.RecordLongNames) {
        const string longName = LongNameOf(path);
        if (!longName.empty() && !text::EqualNoCase(longName, fields.FileName))
            fields.LongName = longName;
    }

    // The log is opened first: a file must never sit in the trashcan
    // without the line that says where it came from.
    TrashcanLogAppender log;
    if (!log.Open(place.LogPath)) {
        ShowMessageId(ids::kTrashcanLogNotWritten, place.LogPath, MB_OK, 1);
        return false;
    }
    if (!MoveFileTo(path, destination))
        return false;

    const win::Date today = win::Today();
    TDate::SetPrintOption(TDate::Short);
    fields.Date = TDate(today.Day, today.Month, today.Year).AsString();
    if (!log.Append(fields.Line())) {
        const int error = dos::LastError();
        if (MoveFileTo(destination, path)) {
            dos::SetLastError(error);
            ShowMessageId(ids::kTrashcanLogNotWritten, place.LogPath, MB_OK, 1);
            return false;
        }
        // The file could not go back either (its boxes said so): it is gone
        // from its directory, and the list should show it so.
    }
    (*result.FileInformation())[static_cast<int32_t>(index)].Flags |= ffArchived;
    return true;
}
