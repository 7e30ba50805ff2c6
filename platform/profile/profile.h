// The profile (INI file) functions with the Windows semantics: sections and
// keys matched ignoring case, the first match wins, blanks around keys and
// values trimmed, a value in one pair of double quotes returned without them,
// a missing file or section gives the default; a write creates the file and
// the section and replaces a key in place, keeping every other line.
//
// File names are DOS paths; a bare name lies in the Windows directory.
#pragma once

#include <string>

// Copies the value into buffer (at most size - 1 characters and a NUL) and
// returns its length. With a null key, lists the section's keys, with a null
// section the file's sections, each ended by a NUL, the list by another.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);
// The value as a number: blanks, a sign and decimal digits up to the first
// other character; a key present with no digits gives 0, a missing one the
// default.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);
// Sets key to value. A null value removes the key, a null key the section.
// Refused (0) when a text would end a line or the key holds "=", so no write
// can add a line of its own making. Non-zero on success.
int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const char* fileName);

// The same on the Windows directory's win.ini.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetProfileInt(const char* section, const char* key, int defaultValue);
int WriteProfileString(const char* section, const char* key, const char* value);

namespace profile {

// Convenience for callers that hold texts: the whole value, not cut.
std::string ReadString(const std::string& section, const std::string& key,
                       const std::string& defaultValue, const std::string& fileName);

} // namespace profile
