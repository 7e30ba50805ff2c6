// The shared helpers.
#include "engine/helpers.h"

#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/win/cursor.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <cstring>

namespace {

// Edits text in place, splits comma lists, looks for files, shows message boxes and moves or
// transfers file data. Failures go to the user here: the file routines pass a string id to
// ShowMessageId, which loads the text and hands it to ShowMessage, where the run-time error detail
// is added on request. Callers then get only a plain result, so they need not show a box of their
// own. The run-time error number is shared state, read when the box is built.
constexpr const char* kCaption = "Quelbin";

// A read that returns less than this ends the copy loop in MoveFileTo.
constexpr unsigned kCopyBlock = 2048;

bool IsRegularFile(const std::string& path)
{
    return dos::Exists(path) && !dos::IsDirectory(path);
}

std::string Directory(UINT (*get)(char*, UINT))
{
    char buffer[260];
    const UINT n = get(buffer, sizeof buffer);
    // The system calls return the needed size when the buffer is too small, so a count of 260 or
    // more means no usable path and gives an empty string.
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

std::string ProgramDirectory()
{
    const std::string program = win::ProgramDosPath();
    const std::size_t slash = program.rfind('\\');
    // The backslash is left off because FileExists adds one: "C:\A.EXE" gives "C:".
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

// The active window of the program owns the box; none before the main
// window exists.
HWND MessageOwner()
{
    return GetActiveWindow();
}

} // namespace

char* TrimBlanks(char* text)
{
    if (!text)
        return text;
    char* start = text;
    while (*start == ' ')
        ++start;
    // The ranges overlap, hence memmove; the extra byte carries the terminator. "  ab " moves 4
    // bytes and becomes "ab ", and the loop below cuts the last blank. Text of blanks alone
    // becomes empty.
    std::memmove(text, start, std::strlen(start) + 1);
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = '\0';
    return text;
}

char* StripChar(char* text, char c)
{
    if (!text)
        return text;
    char* out = text;
    for (const char* in = text;; ++in) {
        // With c zero the test would drop the terminator, so that case copies everything
        // unchanged.
        if (*in != c || c == '\0')
            *out++ = *in;
        if (*in == '\0')
            break;
    }
    return text;
}

int FileExists(const char* path)
{
    if (!path || !*path)
        return 0;
    const std::string name = path;
    // A name with a separator or a colon is tested only as given, without the search below.
    if (name.find_first_of("\\/:") != std::string::npos)
        return IsRegularFile(name) ? 1 : 0;
    // A bare name: the current directory, then where modules are looked for.
    const std::string places[] = {
        ".",
        Directory(GetWindowsDirectory),
        Directory(GetSystemDirectory),
        ProgramDirectory(),
    };
    for (const std::string& dir : places) {
        // A directory that could not be found is skipped; joined to the name it would point at the
        // root of the current drive.
        if (dir.empty())
            continue;
        const std::string candidate = dir == "." ? name : dir + "\\" + name;
        if (IsRegularFile(candidate))
            return 1;
    }
    return 0;
}

// Each pass of the outer loop takes one item and its comma. For a, "b,c" ,,d the items are a, then
// b,c, then an empty one, then d. A comma that ends the text adds no item, but a blank after it
// does. An unclosed quote takes the rest of the text, commas included.
int SplitCommaList(const char* text, TStringArray& list, int lowerCase)
{
    list.Flush();
    if (!text)
        return 0;
    const char* p = text;
    while (*p) {
        while (*p == ' ')
            ++p;
        bool quoted = false;
        // A quote groups only at the start of an item; later in an unquoted item it is kept as an
        // ordinary character.
        if (*p == '"') {
            quoted = true;
            ++p;
        }
        const bool wasQuoted = quoted;
        bool closed = false;
        std::string item;
        while (*p) {
            const char c = *p++;
            if (c == ',' && !quoted)
                break;
            if (quoted && c == '"') {
                quoted = false;
                closed = true;
                continue;
            }
            // Text between the closing quote and the next comma is dropped.
            if (!closed)
                item.push_back(c);
        }
        // Blanks inside quotes are part of the item, so only unquoted items are trimmed.
        if (!wasQuoted)
            while (!item.empty() && item.back() == ' ')
                item.pop_back();
        if (lowerCase)
            for (char& c : item)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
        list.Add(item);
    }
    return static_cast<int>(list.GetItemsInContainer());
}

int ShowMessage(const char* text, const string& fileName, uint16_t boxType, int withErrno)
{
    const int error = dos::LastError();
    std::string message = text ? text : "";
    if (withErrno && error != 0) {
        const std::string format = win::LoadStringText(ids::kErrorDetail);
        message = text::Format(format.c_str(), error, fileName.c_str(), text ? text : "", dos::ErrorText(error));
    }
    return MessageBox(MessageOwner(), message.c_str(), kCaption, boxType);
}

int ShowMessageId(uint16_t textId, const string& fileName, uint16_t boxType, int withErrno)
{
    const std::string text = win::LoadStringText(textId);
    return ShowMessage(text.c_str(), fileName, boxType, withErrno);
}

int MoveFileTo(const string& source, const string& destination)
{
    if (FileExists(destination.c_str())) {
        if (ShowMessageId(ids::kAskDeleteDestination, destination, MB_YESNO, 0) != IDYES)
            return 0;
        if (dos::Delete(destination) != 0) {
            ShowMessageId(ids::kDeleteOutputFile, destination, MB_OK, 1);
            return 0;
        }
    }
    win::WaitCursor wait;

    const int in = dos::Open(source, dos::OpenRead);
    if (in < 0) {
        ShowMessageId(ids::kOpenInputFile, source, MB_OK, 1);
        return 0;
    }
    uint16_t date = 0;
    uint16_t time = 0;
    if (dos::GetFileDateTime(in, date, time) != 0) {
        ShowMessageId(ids::kGetInputFileStatus, source, MB_OK, 1);
        dos::Close(in);
        return 0;
    }

    if (!source.empty() && !destination.empty() && source[0] == destination[0]) {
        dos::Close(in);
        if (dos::Rename(source, destination) != 0) {
            ShowMessageId(ids::kSameDiskRename, source, MB_OK, 1);
            return 0;
        }
        return 1;
    }

    int result = 1;
    const int out = dos::CreateNew(destination);
    char block[kCopyBlock];
    for (;;) {
        const int got = dos::Read(in, block, kCopyBlock);
        if (got < 0) {
            ShowMessageId(ids::kInputFileRead, source, MB_OK, 1);
            result = 0;
            break;
        }
        if (got > 0 && dos::Write(out, block, static_cast<unsigned>(got)) < 0) {
            ShowMessageId(ids::kOutputFileWrite, destination, MB_OK, 1);
            result = 0;
            break;
        }
        if (static_cast<unsigned>(got) < kCopyBlock)
            break;
    }

    if (dos::SetFileDateTime(out, date, time) != 0) {
        ShowMessageId(ids::kSetOutputFileStatus, destination, MB_OK, 1);
        result = 0;
    } else {
        const long inLength = dos::FileLength(in);
        const long outLength = dos::FileLength(out);
        if (inLength != outLength) {
            const std::string format = win::LoadStringText(ids::kLengthsDiffer);
            const std::string text = text::Format(format.c_str(), static_cast<int>(inLength), static_cast<int>(outLength));
            ShowMessage(text.c_str(), source, MB_OK, 0);
            result = 0;
        } else if (result == 1) {
            // The source goes only after a copy that is whole.
            dos::Close(in);
            if (dos::Delete(source) != 0) {
                ShowMessageId(ids::kDeleteInputFile, source, MB_OK, 1);
                result = 0;
            }
            dos::Close(out);
            return result;
        }
    }
    dos::Close(in);
    if (out >= 0)
        dos::Close(out);
    return result;
}

// A result of 0 can mean end of file as well as failure; the box is the only difference, and
// textId 0 suppresses it.
int ReadOrComplain(int handle, const string& fileName, void* buffer, uint16_t count, uint16_t textId)
{
    const int n = dos::Read(handle, buffer, count);
    if (n >= 0)
        return n;
    if (textId != 0)
        ShowMessageId(textId, fileName, MB_OK, 1);
    return 0;
}

// A short write is returned as it is, with no box, so a caller that needs all the bytes written
// must compare the result with count.
int WriteOrComplain(int handle, const string& fileName, const void* buffer, uint16_t count, uint16_t textId)
{
    const int n = dos::Write(handle, buffer, count);
    if (n >= 0)
        return n;
    if (textId != 0)
        ShowMessageId(textId, fileName, MB_OK, 1);
    return 0;
}
