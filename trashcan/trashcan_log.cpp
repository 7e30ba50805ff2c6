// The trashcan log: splitting and formatting its lines, reading it,
// appending one line and rewriting it through a temporary file.
#include "trashcan/trashcan_log.h"

#include "engine/helpers.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_text_stream.h"
#include "platform/text/string_array.h"


namespace {

constexpr const char kLineEnd[] = "\r\n";

bool WriteAll(int handle, const string& text)
{
    return dos::Write(handle, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
}

// The name in the log's directory of the new log while it is written: a
// long name with two dots, which no archived copy (an 8.3 name) can have.
string TemporaryName(const string& logPath)
{
    return logPath + ".new";
}

} // namespace

TrashcanLogFields TrashcanLogFields::Split(const string& line)
{
    // Locals: a message box's nested loop cannot split another line into them.
    TStringArray fields(5, 0, 1);
    TrashcanLogFields out;
    out.Count = SplitCommaList(line.c_str(), fields, 0);
    out.FileName = fields[0];
    out.TrashcanName = out.Count > 1 ? fields[1] : string();
    out.Directory = out.Count > 2 ? fields[2] : string();
    out.Date = out.Count > 3 ? fields[3] : string();
    out.LongName = out.Count > 4 ? fields[4] : string();
    return out;
}

string TrashcanLogFields::Line() const
{
    string line = FileName + "," + TrashcanName + "," + Directory + "," + Date;
    if (!LongName.empty()) {
        // Quotes keep a comma and blanks at either end, which a bare
        // field loses when it is split.
        if (LongName.find(',') != string::npos || LongName.front() == ' ' || LongName.back() == ' ')
            line += ",\"" + LongName + "\"";
        else
            line += "," + LongName;
    }
    return line;
}

string TrashcanLogFields::FormerPath() const
{
    return Directory + "\\" + FileName;
}

string TrashcanLogFields::CopyPath(const TrashcanPlace& place) const
{
    return IsBareFileName(TrashcanName) ? place.Directory + "\\" + TrashcanName : string();
}

bool IsBareFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

bool IsKnownDosDirectory(std::string_view directory)
{
    if (directory.size() < 2 || directory[1] != ':')
        return false;
    const char letter = text::AnsiLower(directory[0]);
    if (letter < 'a' || letter > 'z' || !dos::DrivePresent(letter - 'a'))
        return false;
    std::string_view rest = directory.substr(2);
    if (rest.empty())
        return true;
    if (rest[0] != '\\')
        return false;
    rest.remove_prefix(1);
    for (;;) {
        const std::size_t slash = rest.find('\\');
        const std::string_view part = rest.substr(0, slash);
        if (!IsBareFileName(part))
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

TDate ReadArchiveDate(std::string_view text, const TDate& today)
{
    return TDate::FromTextNear(text, today.YearNumber());
}

TDate DaysBefore(const TDate& date, int days)
{
    int day = date.DayOfMonth();
    int month = date.Month();
    int year = date.YearNumber();
    for (int left = days; left > 0 && year > 1; --left) {
        if (--day > 0)
            continue;
        if (--month == 0) {
            month = 12;
            --year;
        }
        day = 31;
        while (!TDate(day, month, year).IsValid())
            --day;
    }
    return TDate(day, month, year);
}

std::vector<string> ReadTrashcanLog(const string& logPath)
{
    std::vector<string> lines;
    if (!dos::Exists(logPath))
        return lines;
    DosTextInputStream in(logPath);
    char buffer[kLogLineLimit + 1];
    while (in.getline(buffer, sizeof buffer)) {
        const string line = buffer;
        TStringArray fields(5, 0, 1);
        if (SplitCommaList(line.c_str(), fields, 0) == 0)
            continue;
        lines.push_back(line);
    }
    return lines;
}

TrashcanLogAppender::~TrashcanLogAppender()
{
    if (Handle >= 0)
        dos::Close(Handle);
}

bool TrashcanLogAppender::Open(const string& logPath)
{
    if (dos::Exists(logPath)) {
        Handle = dos::Open(logPath, dos::OpenReadWrite);
        if (Handle >= 0 && dos::Seek(Handle, 0, dos::SeekEnd) < 0) {
            dos::Close(Handle);
            Handle = -1;
        }
    } else {
        Handle = dos::Create(logPath);
    }
    return Handle >= 0;
}

bool TrashcanLogAppender::Append(const string& line)
{
    if (Handle < 0)
        return false;
    const bool written = WriteAll(Handle, line + kLineEnd);
    const bool closed = dos::Close(Handle) == 0;
    Handle = -1;
    return written && closed;
}

string TrashcanLogBackupName(const string& logPath)
{
    const std::size_t slash = logPath.rfind('\\');
    const std::size_t dot = logPath.rfind('.');
    if (dot != string::npos && (slash == string::npos || dot > slash))
        return logPath.substr(0, dot + 1) + "bak";
    return logPath + ".bak";
}

bool RewriteTrashcanLog(const string& logPath, const std::vector<string>& lines, string& failedPath)
{
    const string temporary = TemporaryName(logPath);
    const string backup = TrashcanLogBackupName(logPath);
    auto fail = [&](const string& path) {
        const int error = dos::LastError();
        if (dos::Exists(temporary))
            dos::Delete(temporary);
        dos::SetLastError(error);
        failedPath = path;
        return false;
    };

    // A leftover of an earlier run that failed half-way is the program's own.
    if (dos::Exists(temporary) && dos::Delete(temporary) != 0)
        return fail(temporary);
    const int out = dos::CreateNew(temporary);
    if (out < 0)
        return fail(temporary);
    bool written = true;
    for (const string& line : lines)
        if (!(written = WriteAll(out, line + kLineEnd)))
            break;
    if (dos::Close(out) != 0 || !written)
        return fail(temporary);

    if (dos::Exists(backup) && dos::Delete(backup) != 0)
        return fail(backup);
    const bool hadLog = dos::Exists(logPath);
    if (hadLog && dos::Rename(logPath, backup) != 0)
        return fail(logPath);
    if (dos::Rename(temporary, logPath) != 0) {
        const int error = dos::LastError();
        if (hadLog)
            dos::Rename(backup, logPath);
        dos::SetLastError(error);
        return fail(logPath);
    }
    return true;
}
