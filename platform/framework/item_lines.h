// The lines of a list box or a combo box, each a text and its data, and the
// rules both controls share: where a sorted line goes, how a line is found,
// how its text is copied out.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace framework {

struct ItemLine {
    string Text;
    DWORD Data = 0;
};

using ItemLines = std::vector<ItemLine>;

inline bool HasLine(const ItemLines& lines, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < lines.size();
}

// A sorted control's place for a new text: after every line that equals
// it, ignoring ANSI case.
inline int SortedPlace(const ItemLines& lines, const char* text)
{
    const std::string_view key(text ? text : "");
    const auto after = std::upper_bound(lines.begin(), lines.end(), key, [](std::string_view t, const ItemLine& line) {
        return text::CompareNoCase(t, line.Text) < 0;
    });
    return static_cast<int>(after - lines.begin());
}

// The first line after startIndex (-1 or out of range: from the first) that
// begins with the text (exact: equals it), case ignored, going round to the
// start; -1 when none.
inline int FindLine(const ItemLines& lines, const char* text, int startIndex, bool exact)
{
    if (!text || lines.empty())
        return -1;
    const std::string_view wanted(text);
    const int count = static_cast<int>(lines.size());
    const int first = startIndex < 0 || startIndex >= count ? 0 : startIndex + 1;
    for (int step = 0; step < count; ++step) {
        const int i = (first + step) % count;
        const std::string_view line = lines[static_cast<std::size_t>(i)].Text;
        const bool match = exact ? text::EqualNoCase(line, wanted)
                                 : line.size() >= wanted.size() && text::EqualNoCase(line.substr(0, wanted.size()), wanted);
        if (match)
            return i;
    }
    return -1;
}

// Copies a line's text and its NUL; its length, -1 for no such line.
inline int CopyLineText(const ItemLines& lines, int index, char* buffer)
{
    if (!buffer || !HasLine(lines, index))
        return -1;
    const string& text = lines[static_cast<std::size_t>(index)].Text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

} // namespace framework
