#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

TEST(AnsiCasing, LettersOfTheCodePageChangeCaseOthersStay)
{
    struct Case { unsigned char upper, lower; };
    // No single distance fits the pairs: 0xC0 and 0xE0 lie 0x20 apart, 0x8A and 0x9A 0x10, 0x9F
    // and 0xFF 0x60.
    const Case letters[] = {
        {'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE},
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},
    };
    for (const Case& c : letters) {
        EXPECT_EQ(static_cast<unsigned char>(text::AnsiLower(static_cast<char>(c.upper))), c.lower) << int(c.upper);
        EXPECT_EQ(static_cast<unsigned char>(text::AnsiUpper(static_cast<char>(c.lower))), c.upper) << int(c.lower);
    }
    // Multiplication and division signs, sharp s, digits and marks keep their case.
    for (unsigned char b : {0xD7, 0xF7, 0xDF, 0x31, 0x5C, 0x3A, 0x7E, 0xB5}) {
        // 0xD7 and 0xF7 are 0x20 apart within the letter ranges, so a plain offset would turn one
        // into the other.
        EXPECT_EQ(static_cast<unsigned char>(text::AnsiLower(static_cast<char>(b))), b);
        EXPECT_EQ(static_cast<unsigned char>(text::AnsiUpper(static_cast<char>(b))), b);
    }
    EXPECT_EQ(text::ToLower("C:\\WINDOWS\\\xC9T\xC9.DLL"), "c:\\windows\\\xE9t\xE9.dll");
}

TEST(AnsiCompare, BytesCompareUnsignedAndCaseIgnoredWhenAsked)
{
    // As a signed char 0xE9 is negative and would sort before z (0x7A).
    EXPECT_LT(text::CompareBytes("zeta", "\xE9tat"), 0);
    EXPECT_GT(text::CompareBytes("abc", "ab"), 0);
    EXPECT_EQ(text::CompareBytes("abc", "abc"), 0);
    EXPECT_EQ(text::CompareNoCase("KERNEL", "kernel"), 0);
    EXPECT_TRUE(text::EqualNoCase("\xC9T\xC9", "\xE9t\xE9"));
    EXPECT_FALSE(text::EqualNoCase("user", "user2"));
    EXPECT_LT(text::CompareNoCase("ab", "ABC"), 0);
}

TEST(Utf8Conversion, RoundTripsEveryAnsiByteAndRefusesWhatHasNoAnsiForm)
{
    string all;
    // Byte 0 is left out; the 255 others include codes Windows-1252 leaves undefined, which must
    // come back too.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    string back;
    ASSERT_TRUE(text::AnsiFromUtf8(text::Utf8FromAnsi(all), back));
    EXPECT_EQ(back, all);

    EXPECT_EQ(text::Utf8FromAnsi("\x80"), "\xE2\x82\xAC");  // euro sign
    string ansi;
    ASSERT_TRUE(text::AnsiFromUtf8("caf\xC3\xA9", ansi));
    EXPECT_EQ(ansi, "caf\xE9");

    const char* refused[] = {
        "\xE4\xB8\xAD",      // a CJK character
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong slash
        "\xFF",              // not UTF-8 at all
        "\xF0\x9F\x98\x80",  // an emoji
    };
    for (const char* s : refused) {
        // A refused text must leave the output as it was.
        ansi = "unchanged";
        EXPECT_FALSE(text::AnsiFromUtf8(s, ansi)) << s;
        EXPECT_EQ(ansi, "unchanged");
    }
}

TEST(Utf8Conversion, WithASubstituteEachCharacterOrBadByteWithoutAnAnsiFormBecomesOne)
{
    struct Case {
        const char* Utf8;
        const char* Ansi;
        bool Exact;
    };
    const Case cases[] = {
        {"caf\xC3\xA9.exe", "caf\xE9.exe", true},
        {"\xE6\x97\xA5\xE6\x9C\xAC.exe", "??.exe", false},   // two CJK characters
        {"a\xF0\x9F\x98\x80" "b", "a?b", false},             // an emoji, one character
        {"\xC0\xAFx", "?x", false},                            // an overlong sequence
        {"\xE6\x97x", "??x", false},                           // cut short: each byte
        {"\xFF\x80", "??", false},                             // bytes that open nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Utf8);
        string ansi = "old";
        EXPECT_EQ(text::AnsiFromUtf8(c.Utf8, ansi, '?'), c.Exact);
        EXPECT_EQ(ansi, c.Ansi);
    }
}

TEST(TextHelpers, StripFormatAndFixedFields)
{
    EXPECT_EQ(text::Strip("  a b  "), "a b");
    EXPECT_EQ(text::Strip("  a  ", text::StripMode::Leading), "a  ");
    EXPECT_EQ(text::Strip("xxaxx", text::StripMode::Trailing, 'x'), "xxa");
    EXPECT_EQ(text::Strip("    "), "");
    // The precision sets the least number of digits, so 3 becomes 03 and 103 becomes 0103.
    EXPECT_EQ(text::Format("%.2i.%.2i.%.4i", 3, 10, 103), "03.10.0103");
    EXPECT_EQ(text::Format("%s", string(1000, 'q').c_str()).size(), 1000u);

    char field[5];
    text::CopyToField(field, sizeof field, "abcdefg");
    EXPECT_STREQ(field, "abcd");
    // With no NUL in the field, the size alone ends the text.
    const char unterminated[4] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(text::FieldLength(unterminated, 4), 4u);
    EXPECT_EQ(text::FieldText(unterminated, 4), "wxyz");
}

TEST(StringArray, AddFindDestroyAndIndexingPastTheEnd)
{
    TStringArray a(5, 0, 1);
    EXPECT_TRUE(a.IsEmpty());
    a.Add("dll");
    a.Add("exe");
    // Inserting at 1 moves exe from 1 to 2.
    a.AddAt("drv", 1);
    ASSERT_EQ(a.GetItemsInContainer(), 3u);
    EXPECT_EQ(a[0], "dll");
    EXPECT_EQ(a[1], "drv");
    EXPECT_EQ(a.Find("exe"), 2);
    EXPECT_EQ(a.Find("EXE"), TStringArray::NotFound);
    EXPECT_EQ(a.Destroy(7), 0);
    EXPECT_EQ(a.Destroy(0), 1);
    EXPECT_EQ(a[0], "drv");
    const TStringArray& ca = a;
    // Reading past the end gives an empty string and doesn't grow the array: the count stays 2.
    EXPECT_EQ(ca[40], "");
    EXPECT_EQ(ca.GetItemsInContainer(), 2u);
    a.Flush();
    EXPECT_TRUE(a.IsEmpty());
}
