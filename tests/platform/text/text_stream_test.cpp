#include "platform/text/text_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A source handing out `text` at most `chunk` bytes per read; after
// `failAfter` bytes it reports a read error.
TextInputStream::Source StringSource(std::string text, std::size_t chunk, std::size_t failAfter = std::string::npos)
{
    // The position sits behind a shared pointer so that copies of the callback go on from the same
    // place, and the const lambda can still move it.
    auto at = std::make_shared<std::size_t>(0);
    return [text = std::move(text), chunk, failAfter, at](char* buffer, unsigned count) -> int {
        if (*at >= failAfter)
            return -1;
        // Bytes before failAfter are still served in full; the error comes with the next read. At
        // the end of the text n is 0, which tells the stream there is no more.
        const std::size_t limit = std::min(text.size(), failAfter);
        const std::size_t n = std::min({static_cast<std::size_t>(count), chunk, limit - *at});
        std::memcpy(buffer, text.data() + *at, n);
        *at += n;
        return static_cast<int>(n);
    };
}

// Every line getline gives until the stream fails (the bytes up to the
// buffer's NUL are kept whole, so a NUL inside a line shows as its end).
std::vector<std::string> Lines(TextInputStream& in, int size)
{
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, 'X');
    while (in.getline(buffer.data(), size))
        lines.emplace_back(buffer.data());
    return lines;
}

std::vector<std::string> Lines(const std::string& text, int size, std::size_t chunk)
{
    TextInputStream in(StringSource(text, chunk));
    return Lines(in, size);
}

using LineList = std::vector<std::string>;

TEST(TextInputStream, LinesEndInCrLfOrLf)
{
    struct Case {
        const char* name;
        std::string text;
        int size;
        LineList expected;
    };
    const std::string longLine(300, 'a');
    const std::string limitLine(255, 'b');
    // A call stores at most size - 1 characters: with 256, 300 letters come as 255 and 45. A line
    // of just 255 has to take its newline in the same call, or an empty line would follow it.
    // 0x1A, the DOS end-of-file character, is kept as data.
    const Case cases[] = {
        {"empty file", "", 256, {}},
        {"both endings, last line without one", "one\r\ntwo\nthree", 256, {"one", "two", "three"}},
        {"empty lines", "\n\r\n\n", 256, {"", "", ""}},
        {"a lone CR is a character", "a\rb\nc\r", 256, {"a\rb", "c\r"}},
        {"CR CR LF keeps the first CR", "a\r\r\nb", 256, {"a\r", "b"}},
        {"the rest of a long line comes next", longLine + "\r\nz", 256,
         {std::string(255, 'a'), std::string(45, 'a'), "z"}},
        {"a line just at the limit takes its newline", limitLine + "\r\n" + limitLine + "\nz", 256,
         {limitLine, limitLine, "z"}},
        {"small buffer", "abcdefg\n", 4, {"abc", "def", "g"}},
        {"tabs and binary bytes are kept", std::string("\t\x01\xff\x1a x\n", 6), 256, {"\t\x01\xff\x1a x"}},
        {"a NUL ends the stored text only", std::string("ab\0cd\nef", 8), 256, {"ab", "ef"}},
    };
    // The lines must not depend on how the bytes arrive; the largest chunk hands each text over in
    // one read.
    for (const Case& c : cases) {
        // One byte per read puts every CR LF across a refill.
        for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1) << 20})
            EXPECT_EQ(Lines(c.text, c.size, chunk), c.expected) << c.name << ", chunk " << chunk;
    }
}

TEST(TextInputStream, StateAndCountFollowTheClassLibrary)
{
    TextInputStream in(StringSource("ab\ncd", 4096));
    char line[16];
    ASSERT_TRUE(in.getline(line, sizeof line));
    EXPECT_EQ(in.gcount(), 3);  // the newline counts
    EXPECT_TRUE(in.good());
    ASSERT_TRUE(in.getline(line, sizeof line));
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(in.gcount(), 2);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.fail());  // characters were taken
    // The end was already reached, so this call takes nothing: it fails, yet still stores an empty
    // string over the old line.
    EXPECT_FALSE(in.getline(line, sizeof line));
    EXPECT_STREQ(line, "");
    EXPECT_EQ(in.gcount(), 0);
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(in.bad());
}

TEST(TextInputStream, NoEndlessLoopOnATinyBufferOrNoSource)
{
    // Size 1 holds no character: the stream fails instead of giving empty
    // lines for ever, except right before a newline.
    EXPECT_EQ(Lines("\nabc", 1, 4096), LineList{""});
    TextInputStream none{TextInputStream::Source()};
    EXPECT_TRUE(none.fail());
    char line[4];
    EXPECT_FALSE(none.getline(line, sizeof line));
    EXPECT_FALSE(none.getline(nullptr, 4));
    EXPECT_FALSE(none.getline(line, 0));
}

TEST(TextInputStream, AReadErrorEndsTheStreamAndDropsThePieceInHand)
{
    // Nine bytes are served: "first" and its newline take 6, and the "sec" read before the error
    // is not given out as a line.
    TextInputStream in(StringSource("first\nsecond\nthird\n", 1, 9));
    EXPECT_EQ(Lines(in, 256), LineList{"first"});
    EXPECT_TRUE(in.bad());
    EXPECT_TRUE(in.fail());
}

TEST(TextInputStream, AHugeLineWithoutNewlineIsReadInPieces)
{
    const std::size_t size = 3 * 1024 * 1024 + 7;
    std::size_t served = 0;
    TextInputStream in([&served, size](char* buffer, unsigned count) {
        const std::size_t n = std::min<std::size_t>(count, size - served);
        std::memset(buffer, 'q', n);
        served += n;
        return static_cast<int>(n);
    });
    char line[256];
    std::size_t pieces = 0;
    std::size_t characters = 0;
    while (in.getline(line, sizeof line)) {
        ++pieces;
        characters += std::strlen(line);
    }
    EXPECT_EQ(characters, size);
    // Rounds up: 3145735 characters make 12336 pieces of 255 and a last one of 55.
    EXPECT_EQ(pieces, (size + 254) / 255);
}

} // namespace
