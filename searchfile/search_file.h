// The search files: a search result saved as a packed file (".dlp", the
// arrays as raw records) or a text file (".dls", one line per file and per
// configuration entry), each behind the two header records "H" and "D",
// and opened again. They work on a SearchResult through its own members,
// with progress, cancel and the file and DLL lines through the engine's
// host interfaces.
#pragma once

#include "engine/search_host.h"
#include "engine/search_result.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

namespace searchfile {

// A header record's text fits a 512-byte block with its NUL, and a text
// line of the same length is what every reader can take back.
inline constexpr std::size_t kRecordBlock = 512;
inline constexpr std::size_t kMaxRecordText = kRecordBlock - 1;
// Where the packed body starts: the "P" byte and the two header blocks.
inline constexpr long kPackedBodyOffset = 1 + 2 * long(kRecordBlock);

// The packed form is chosen by the text after the first "." of the whole
// (lower-case) path: exactly "dlp".
bool IsPackedPath(const string& path);

// "H,Quelbin,<version>,<date>" and "D,<start directories>".
string HeaderRecord(const string& version, const string& dateText);
string DirectoryRecord(const string& startDir);

// ---- saving ----------------------------------------------------------------------
enum class SaveOutcome {
    Saved,      // every record written
    Cancelled,  // the header and what came before the cancel written
    Failed,     // the file could not be made or a write failed (a box said so)
};

// Writes the search to path (lower case; the format chosen by the path) with
// the header records of version, today's date in the short form and
// startDir, which must fit a record (DirectoryRecord no longer than
// kMaxRecordText). The date class prints in its short form from then on.
SaveOutcome SaveSearchFile(const string& path, const string& version, const string& startDir,
                           const SearchResult& result, SearchProgress& progress);

// The bodies on their own, after the header; true when every write went.
bool SavePackedSections(int handle, const string& fileName, const SearchResult& result, SearchProgress& progress);
class TextFileWriter;
bool SaveTextRecords(TextFileWriter& out, const SearchResult& result, SearchProgress& progress);

// ---- opening --------------------------------------------------------------------
// What the header records of a search file said.
struct SavedHeader {
    // The H record was good: "H", "Quelbin" (any case) and the version.
    bool Good = false;
    // The date field as it was written, its leading blank gone.
    string DateText;
    // The D record's directory fields, in order, none empty and none holding
    // a line end; empty when the D record was bad or not reached.
    TStringArray Directories{5, 0, 5};
};

// One search file, open for reading while the object lives.
class SearchFileReader {
public:
    explicit SearchFileReader(const string& path);
    ~SearchFileReader();
    SearchFileReader(const SearchFileReader&) = delete;
    SearchFileReader& operator=(const SearchFileReader&) = delete;

    // False when the file could not be opened (LastError says why).
    bool IsOpen() const { return Handle >= 0; }
    // Its first byte was "P".
    bool IsPacked() const { return Packed; }

    // Reads the header records (showing "Invalid Save File Header Records."
    // when either is bad) and, when they are good and no cancel came, the
    // body into result, which the caller has just made afresh. True when the
    // headers were good and the body was read without an invalid line or
    // record; the file is closed either way.
    bool Read(const string& version, SavedHeader& header, SearchResult& result, SearchProgress& progress,
              ResultView& view);

private:
    bool ReadPackedHeader(const string& version, SavedHeader& header, SearchProgress& progress);
    bool ReadTextHeader(const string& version, SavedHeader& header, class LineReader& lines,
                        SearchProgress& progress);
    void Close();

    string Path;
    int Handle = -1;
    bool Packed = false;
};

// The bodies on their own, after the header.
bool LoadPackedSections(int handle, const string& fileName, SearchResult& result, SearchProgress& progress,
                        ResultView& view);
class LineReader;
bool LoadTextRecords(LineReader& lines, SearchResult& result, SearchProgress& progress);

// Reads one header record's text into header: the H record (version checked)
// or the D record (its directories). False when it is not a good one.
bool ReadHeaderRecord(const string& text, const string& version, SavedHeader& header);
bool ReadDirectoryRecord(const string& text, SavedHeader& header);

} // namespace searchfile
