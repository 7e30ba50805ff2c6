// The string table: texts the program loads by number. The table itself is
// data of the program's resources, registered at start-up; LoadString reads
// it with the platform's rules.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <cstddef>

namespace win {

// Adds one text (ANSI) under a number, replacing what the number held. An
// empty or null text removes the number: the platform's table holds no
// empty strings.
void AddString(UINT id, const char* text);
// Adds every entry of a table of { Id, Text } records.
template <class Entry>
void RegisterStringTable(const Entry* entries, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        AddString(entries[i].Id, entries[i].Text);
}
void ClearStringTable();

bool HasString(UINT id);
// The text of a number, "" when the table has none.
string LoadStringText(UINT id);

} // namespace win

// Copies the text of a number into buffer: at most size - 1 bytes and a NUL.
// Returns the number of bytes copied; 0, with an empty buffer, when the
// number has no text. The instance is not looked at: the program has one
// string table.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
