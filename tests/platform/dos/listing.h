// What a find gives, gathered into a list, for the DOS layer's tests.
#pragma once

#include "platform/dos/dos.h"

#include <string>
#include <vector>

namespace dostest {

struct Found {
    std::string name;      // short name
    std::string longName;
    uint8_t attrib = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    uint32_t size = 0;
};

// Every entry FindFirst / FindNext give for the pattern; `error` receives
// FindFirst's result.
inline std::vector<Found> FindAll(const std::string& pattern, unsigned attrib, int* error = nullptr)
{
    std::vector<Found> found;
    dos::FindData data;
    int result = dos::FindFirst(pattern, attrib, data);
    if (error)
        *error = result;
    while (result == 0) {
        found.push_back({data.Name, data.LongName, data.Attrib, data.Date, data.Time, data.Size});
        result = dos::FindNext(data);
    }
    dos::FindClose(data);
    return found;
}

inline std::vector<std::string> Names(const std::vector<Found>& found)
{
    std::vector<std::string> names;
    for (const Found& f : found)
        names.push_back(f.name);
    return names;
}

// The short name a find gives for one long name of a directory.
inline std::string ShortNameOf(const std::string& dir, const std::string& longName)
{
    for (const Found& f : FindAll(dir + "\\*.*", dos::AttrDirectory | dos::AttrHidden)) {
        if (f.longName == longName)
            return f.name;
    }
    return "(not listed)";
}

constexpr uint16_t DosDate(int year, int month, int day)
{
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

constexpr uint16_t DosTime(int hour, int minute, int second)
{
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

} // namespace dostest
