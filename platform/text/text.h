// The platform's text class and the helpers the program uses on it:
// Windows ANSI (Windows-1252) casing, byte-wise comparison, printf-style
// formatting and the conversion between host names (UTF-8) and ANSI texts.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

using string = std::string;

namespace text {

// Windows-1252 casing of one byte, as the platform's ANSI casing does it.
char AnsiLower(char c);
char AnsiUpper(char c);
bool IsAnsiAlpha(char c);

// Casing of a whole text, in place and as a copy.
void ToLowerInPlace(string& s);
void ToUpperInPlace(string& s);
string ToLower(std::string_view s);
string ToUpper(std::string_view s);

// Byte-wise comparison by unsigned value, stopping at a NUL or the end:
// < 0, 0 or > 0.
int CompareBytes(const char* a, const char* b);
// The same, ignoring ANSI case.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// Removes `c` from the start, the end or both ends of `s`.
enum class StripMode { Leading, Trailing, Both };
string Strip(std::string_view s, StripMode mode = StripMode::Both, char c = ' ');

// printf into a new text.
string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
string FormatV(const char* format, va_list args);

// Copies `s` into a fixed field of `size` bytes, cut to size - 1 bytes and
// always NUL-terminated (nothing happens for size 0).
void CopyToField(char* field, std::size_t size, std::string_view s);
// The length of a fixed text field: up to its NUL, never past `size`.
std::size_t FieldLength(const char* field, std::size_t size);
// The text of a fixed field, which may lack its NUL.
string FieldText(const char* field, std::size_t size);

// Host names are UTF-8, the program's texts Windows-1252. AnsiFromUtf8
// fails (returns false) on invalid UTF-8 or a character with no ANSI form.
bool AnsiFromUtf8(std::string_view utf8, string& ansi);
// The same, with `substitute` for each character that has no ANSI form and
// each byte that opens no valid sequence; true when none was substituted.
bool AnsiFromUtf8(std::string_view utf8, string& ansi, char substitute);
string Utf8FromAnsi(std::string_view ansi);

} // namespace text
