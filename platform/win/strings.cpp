// The registered string table and LoadString.
#include "platform/win/strings.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win {

namespace {

// The map is built on first use, so texts can be registered even while other files' static objects
// are still being constructed.
std::map<UINT, string>& Table()
{
    static std::map<UINT, string> table;
    return table;
}

} // namespace

void AddString(UINT id, const char* text)
{
    // Null must be caught before the assignment below, which would read through it.
    if (!text || !*text)
        Table().erase(id);
    else
        Table()[id] = text;
}

void ClearStringTable()
{
    Table().clear();
}

bool HasString(UINT id)
{
    return Table().count(id) != 0;
}

string LoadStringText(UINT id)
{
    const auto found = Table().find(id);
    return found == Table().end() ? string() : found->second;
}

} // namespace win

int LoadString(HINSTANCE, UINT id, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const auto found = win::Table().find(id);
    if (found == win::Table().end()) {
        buffer[0] = '\0';
        return 0;
    }
    const string& text = found->second;
    // One byte is kept for the NUL: a 10-byte text with size 4 copies 3 bytes and returns 3.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
