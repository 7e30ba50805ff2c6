// Text input streams as the class library's istream reads text files: lines
// end in CR LF or LF, and getline takes at most size - 1 characters, so the
// rest of a longer line comes back as the next line. Memory stays bounded
// whatever the file holds.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class TextInputStream {
public:
    // Fills buffer with up to count bytes: the number read, 0 at the end,
    // -1 on a read error.
    using Source = std::function<int(char* buffer, unsigned count)>;

    explicit TextInputStream(Source source);
    virtual ~TextInputStream() = default;
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // Stores characters up to the delimiter, which is taken and dropped,
    // but at most size - 1 of them; a NUL always follows. A line ending
    // just at the limit still has its delimiter taken. The stream fails
    // when nothing could be taken (at the end, after a read error, or with
    // size 1 before a character that is not the delimiter), and on a read
    // error the piece in hand is given up.
    TextInputStream& getline(char* buffer, int size, char delimiter = '\n');

    // Characters taken by the last getline, the delimiter included.
    int gcount() const { return Count; }

    bool good() const { return !Eof && !Fail && !Bad; }
    bool eof() const { return Eof; }
    bool fail() const { return Fail || Bad; }
    bool bad() const { return Bad; }
    explicit operator bool() const { return !fail(); }
    bool operator!() const { return fail(); }

protected:
    // The stream has nothing to read from (a file that did not open).
    void MarkFailed() { Fail = true; }

private:
    static constexpr std::size_t kBlockSize = 4096;

    // At least n raw bytes waiting; false when the source ends first.
    bool Ensure(std::size_t n);
    // The next character, CR LF read as LF, and the raw bytes it spans;
    // -1 at the end or after an error.
    int Peek(std::size_t& width);

    Source Read;
    std::vector<char> Block;
    std::size_t Next = 0;
    std::size_t End = 0;
    bool SourceDone = false;
    bool Eof = false;
    bool Fail = false;
    bool Bad = false;
    int Count = 0;
};
