// Windows-1252 casing and conversion, comparisons and formatting.
#include "platform/text/text.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace text {

namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252. The five
// bytes the code page leaves undefined map to the C1 controls of the same
// value, as the platform's conversion does, so every byte round-trips.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80..0x9F a Windows-1252 byte equals its Unicode code point, so only that range needs
// the table: 0x80 gives U+20AC.
char32_t CodePointOf(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return b;
}

// The reverse of CodePointOf. Code points in 0x80..0x9F go through the table too: U+0081 is found
// there, but U+0080 is not, since that byte means U+20AC. On failure out is left untouched.
bool ByteOf(char32_t cp, unsigned char& out)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<unsigned char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

// The byte is made unsigned first, because char may be signed and bytes from 0x80 up would then
// fail the range tests.
char AnsiLower(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 0x20);
    // Accented capitals lie 0x20 below their small letters. 0xD7 is the multiplication sign, and
    // shifting it would give 0xF7, the division sign.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A); // S caron
    case 0x8C: return static_cast<char>(0x9C); // OE
    case 0x8E: return static_cast<char>(0x9E); // Z caron
    case 0x9F: return static_cast<char>(0xFF); // Y diaeresis
    default: return c;
    }
}

char AnsiUpper(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    // Stops at 0xFE: 0xFF minus 0x20 would be 0xDF, the sharp s, while its real capital is 0x9F,
    // handled below.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
    }
}

// A byte with two different casings is a letter. The four bytes named here are letters without a
// partner in the code page, so the casing test alone would miss them.
bool IsAnsiAlpha(char c)
{
    return AnsiLower(c) != AnsiUpper(c) || static_cast<unsigned char>(c) == 0xDF
        || static_cast<unsigned char>(c) == 0xAA || static_cast<unsigned char>(c) == 0xBA
        || static_cast<unsigned char>(c) == 0xB5;
}

void ToLowerInPlace(string& s)
{
    for (char& c : s)
        c = AnsiLower(c);
}

void ToUpperInPlace(string& s)
{
    for (char& c : s)
        c = AnsiUpper(c);
}

// Casing maps one byte to one byte, so the length never changes.
string ToLower(std::string_view s)
{
    string r(s);
    ToLowerInPlace(r);
    return r;
}

string ToUpper(std::string_view s)
{
    string r(s);
    ToUpperInPlace(r);
    return r;
}

// Both texts must be non-null and end in a NUL. Testing only *x is enough, as the loop goes on
// only while the bytes are equal. Unsigned values put 0xE9 after "z".
int CompareBytes(const char* a, const char* b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

// Both sides are compared in lower case, which decides where signs between "Z" and "a" fall: "_"
// (0x5F) sorts before "A", taken as 0x61. A NUL inside a text is compared like any other byte.
int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AnsiLower(a[i]));
        const auto y = static_cast<unsigned char>(AnsiLower(b[i]));
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
    }
    if (a.size() == b.size())
        return 0;
    // When one text begins the other, the shorter comes first: "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Texts of different length can't be equal under byte-for-byte casing, so they are turned down
    // without a scan.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// The trailing loop stops at begin, so a text made only of c gives an empty text and the length
// never goes below zero.
string Strip(std::string_view s, StripMode mode, char c)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    if (mode != StripMode::Trailing)
        while (begin < end && s[begin] == c)
            ++begin;
    if (mode != StripMode::Leading)
        while (end > begin && s[end - 1] == c)
            --end;
    return string(s.substr(begin, end - begin));
}

string FormatV(const char* format, va_list args)
{
    // Formatting uses up an argument list, so the measuring pass works on a copy and leaves args
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers a formatting error (negative) as well as an empty result.
    if (n <= 0)
        return {};
    // One byte more than measured, for the NUL that vsnprintf writes; the returned text leaves it
    // out.
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return string(buffer.data(), static_cast<std::size_t>(n));
}

string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    string r = FormatV(format, args);
    va_end(args);
    return r;
}

void CopyToField(char* field, std::size_t size, std::string_view s)
{
    // Must come first, since size - 1 would wrap round for 0.
    if (size == 0)
        return;
    // A field of 9 bytes takes at most 8 characters. Bytes behind the NUL keep what they held.
    const std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(field, s.data(), n);
    field[n] = '\0';
}

// A field filled to its last byte has no NUL, and its length is then size.
std::size_t FieldLength(const char* field, std::size_t size)
{
    const void* nul = std::memchr(field, '\0', size);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : size;
}

string FieldText(const char* field, std::size_t size)
{
    return string(field, FieldLength(field, size));
}

namespace {

// The ANSI byte of the UTF-8 sequence at i and the sequence's length.
// False for a byte that opens no valid sequence (length 1) and for a
// character without an ANSI form (length of its sequence).
bool NextAnsiByte(std::string_view utf8, std::size_t i, unsigned char& b, std::size_t& length)
{
    length = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    std::size_t extra;
    if (lead < 0x80) {
        cp = lead;
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (utf8.size() - i <= extra)
        return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(utf8[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = extra + 1;
    // Overlong forms are not valid UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000))
        return false;
    return ByteOf(cp, b);
}

} // namespace

bool AnsiFromUtf8(std::string_view utf8, string& ansi)
{
    string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        unsigned char b = 0;
        if (!NextAnsiByte(utf8, i, b, length))
            return false;
        out.push_back(static_cast<char>(b));
    }
    ansi = std::move(out);
    return true;
}

bool AnsiFromUtf8(std::string_view utf8, string& ansi, char substitute)
{
    ansi.clear();
    ansi.reserve(utf8.size());
    bool exact = true;
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        unsigned char b = 0;
        if (NextAnsiByte(utf8, i, b, length)) {
            ansi.push_back(static_cast<char>(b));
        } else {
            ansi.push_back(substitute);
            exact = false;
        }
    }
    return exact;
}

string Utf8FromAnsi(std::string_view ansi)
{
    string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) {
        const char32_t cp = CodePointOf(static_cast<unsigned char>(c));
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // Three bytes are enough, since the highest code point in the table is U+2122. Byte
            // 0x80, U+20AC, becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace text
