// The program's string table: texts loaded by number.
#pragma once
#include <cstddef>
struct StringTableEntry { unsigned Id; const char* Text; };
extern const StringTableEntry kStringTable[];
extern const std::size_t kStringTableSize;
const char* FindStringTableText(unsigned id);  // null when absent (binary search; the table is sorted by Id)
