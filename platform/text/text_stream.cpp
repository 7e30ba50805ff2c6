// Line reading over a block buffer: CR LF translation and getline.
#include "platform/text/text_stream.h"

#include <cstring>
#include <utility>

// A stream without a source starts out failed.
TextInputStream::TextInputStream(Source source) : Read(std::move(source)), Block(kBlockSize)
{
    if (!Read)
        Fail = true;
}

// Makes at least n unread bytes, [Next, End), lie together in the block. Here n is 1 or 2, far
// from filling the block, so each read has room.
bool TextInputStream::Ensure(std::size_t n)
{
    while (End - Next < n) {
        if (SourceDone)
            return false;
        // Moves the unread rest to the front, which may be a single carriage return waiting for
        // its partner.
        if (Next > 0) {
            std::memmove(Block.data(), Block.data() + Next, End - Next);
            End -= Next;
            Next = 0;
        }
        const int got = Read(Block.data() + End, static_cast<unsigned>(Block.size() - End));
        if (got < 0) {
            Bad = true;
            SourceDone = true;
        } else if (got == 0) {
            SourceDone = true;
        } else {
            // A source that claims more than it was asked for is held to the room in the block.
            End += static_cast<std::size_t>(got) < Block.size() - End ? static_cast<std::size_t>(got)
                                                                     : Block.size() - End;
        }
    }
    return true;
}

// Consumes nothing; the caller moves Next on by width.
int TextInputStream::Peek(std::size_t& width)
{
    if (Bad || !Ensure(1) || Bad)
        return -1;
    const auto c = static_cast<unsigned char>(Block[Next]);
    width = 1;
    // Ensure may move the block, so Block[Next + 1] is read only after it.
    if (c == '\r' && Ensure(2) && Block[Next + 1] == '\n') {
        width = 2;
        return '\n';
    }
    return c;
}

TextInputStream& TextInputStream::getline(char* buffer, int size, char delimiter)
{
    Count = 0;
    if (!buffer || size <= 0) {
        Fail = true;
        return *this;
    }
    buffer[0] = '\0';
    if (!good()) {
        Fail = true;
        return *this;
    }
    const auto wanted = static_cast<unsigned char>(delimiter);
    int stored = 0;
    for (;;) {
        std::size_t width = 1;
        const int c = Peek(width);
        if (c < 0) {
            if (!Bad)
                Eof = true;
            break;
        }
        // Tested before the full buffer, so a line of exactly size - 1 characters still takes its
        // delimiter.
        if (c == wanted) {
            Next += width;
            ++Count;
            break;
        }
        if (stored == size - 1)
            break;
        buffer[stored++] = static_cast<char>(c);
        Next += width;
        ++Count;
    }
    buffer[stored] = '\0';
    if (Bad) {
        buffer[0] = '\0';
        Count = 0;
    }
    // An empty line counts its delimiter and succeeds.
    if (Count == 0)
        Fail = true;
    return *this;
}
