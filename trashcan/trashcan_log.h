// The trashcan log "trashcan.log": one line per archived file, its fields
// split by commas (file name, name in the trashcan, former directory,
// archive date, and the long name when it differs from the file name),
// read and written here for archiving and for the maintenance dialog alike.
#pragma once

#include "platform/text/date.h"
#include "platform/text/text.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Where the trashcan lies, as the settings give it.
struct TrashcanPlace {
    string Directory;   // full DOS path, no trailing backslash
    string LogPath;     // Directory + "\trashcan.log"
};

// The fields of one log line; a field the line lacks is empty.
struct TrashcanLogFields {
    string FileName;      // 8.3, lower case, as the file record holds it
    string TrashcanName;  // the copy's name in the trashcan directory
    string Directory;     // the former directory, no trailing backslash
    string Date;          // the archive date in the short print form
    string LongName;      // the long name as the host has it, or empty
    int Count = 0;        // fields the line holds

    static TrashcanLogFields Split(const string& line);
    // The line as the log holds it, without its line end. A long name
    // holding a comma, or beginning or ending with a blank, is written in
    // double quotes, which Split honours.
    string Line() const;

    bool HasLongName() const { return Count >= 5; }
    // Field 3 + "\" + field 1.
    string FormerPath() const;
    // The copy in the trashcan; empty when field 2 is not a bare file name,
    // so that nothing outside the trashcan can be named through it.
    string CopyPath(const TrashcanPlace& place) const;
};

// A name with no directory part: not empty, no "\", "/" or ":", not "." or "..".
bool IsBareFileName(std::string_view name);
// A DOS directory on a present drive: "x:" or "x:\dir\...", no empty, "."
// or ".." component, no "/" and no further ":".
bool IsKnownDosDirectory(std::string_view directory);

// The archive date of a line (field 4). A two-digit year lies in the
// century nearest today; a date that cannot be read is the value 0.
TDate ReadArchiveDate(std::string_view text, const TDate& today);
// The day `days` days before a date.
TDate DaysBefore(const TDate& date, int days);

// The longest line the maintenance dialog reads, without its line end.
inline constexpr int kLogLineLimit = 511;

// The lines of the log that hold a field, in file order; none when the log
// is missing or cannot be read.
std::vector<string> ReadTrashcanLog(const string& logPath);

// The log opened for one appended line before anything is moved, so that a
// log that cannot be written stops archiving before the file goes.
class TrashcanLogAppender {
public:
    TrashcanLogAppender() = default;
    ~TrashcanLogAppender();
    TrashcanLogAppender(const TrashcanLogAppender&) = delete;
    TrashcanLogAppender& operator=(const TrashcanLogAppender&) = delete;

    // Opens the log at its end, creating it when missing; false on failure
    // (the run-time error number says why).
    bool Open(const string& logPath);
    // Writes the line and its CR LF and closes the log; false when either fails.
    bool Append(const string& line);

private:
    int Handle = -1;
};

// The log's backup name: the text after the last dot replaced by "bak",
// or ".bak" appended to a name without a dot.
string TrashcanLogBackupName(const string& logPath);

// Writes the lines as the new log: first to a temporary file in the log's
// directory, then the old log becomes the backup and the new file the log.
// False on any failure, with the old log in its place and the run-time
// error number set; failedPath names the file that failed.
bool RewriteTrashcanLog(const string& logPath, const std::vector<string>& lines, string& failedPath);
