// Line input and output of the text search file over a DOS handle: lines
// end with CR LF on disk, and a lone LF also ends a line when reading.
// Lines of any length are read whole; every write is checked.
#pragma once

#include "platform/text/text.h"

#include <cstddef>
#include <vector>

namespace searchfile {

class LineReader {
public:
    // Reads from the handle's position on; the handle stays the caller's.
    explicit LineReader(int handle);

    // The next line without its line end; false at the end of the file or
    // after a read error, when nothing is left.
    bool Next(string& line);
    // A read failed.
    bool Failed() const { return Error; }
    // The lines taken so far.
    int LineNumber() const { return Lines; }

private:
    bool Fill();

    int Handle;
    std::vector<char> Block;
    std::size_t At = 0;
    std::size_t End = 0;
    bool Done = false;
    bool Error = false;
    int Lines = 0;
};

class TextFileWriter {
public:
    // Writes to the handle, named fileName in a failure's box.
    TextFileWriter(int handle, string fileName);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // One line and its CR LF.
    void Line(const string& text);
    // Everything held goes to the file; false once any write has failed.
    bool Flush();
    bool Good() const { return !Error; }

private:
    void Emit(const char* data, std::size_t size);

    int Handle;
    string FileName;
    std::vector<char> Pending;
    bool Error = false;
};

} // namespace searchfile
