// The long-name find, last-access dates and file-time conversion over the
// platform's DOS layer.
#include "engine/dos_services.h"

#include "platform/dos/dos.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// Offers directory searches by handle, last-access dates, time conversion in both directions, and
// directory and volume queries. A search runs from LfnFindFirst through LfnFindNext to
// LfnFindClose, and Searches owns its state between those calls, so an unclosed handle keeps its
// number occupied. These three calls reset LastDosError on entry, so an error must be fetched
// before the next of them. LongNameService is shared by the finds and the volume query.
uint16_t LastDosError = 0;

namespace {

bool LongNameService = true;

// Open searches by handle. Long-name handles and classic fall-back
// handles come from separate ranges, as the long-name service's handles
// and DOS memory segments did.
struct Search {
    dos::FindData find;
    bool classic = false;
};
std::map<uint16_t, std::unique_ptr<Search>> Searches;
constexpr uint16_t kFirstLongHandle = 1;
constexpr uint16_t kFirstClassicHandle = 0x8000;

// Gives the lowest free number: 1 to 0x7FFF for long-name searches, 0x8000 to 0xFFFE for classic
// ones. 0 means the range is full and can never be a real handle. A closed handle's number may be
// given out again at once.
uint16_t FreeHandle(bool classic)
{
    uint16_t h = classic ? kFirstClassicHandle : kFirstLongHandle;
    const uint16_t end = classic ? 0xFFFF : kFirstClassicHandle;
    while (h < end && Searches.count(h))
        ++h;
    return h < end ? h : 0;
}

bool IsEightDotThree(const std::string& longName, const char* shortName)
{
    return text::EqualNoCase(longName, shortName);
}

void Convert(const dos::FindData& f, bool classic, LfnFindData* out)
{
    // Fields not set below, such as SizeHigh and the reserved ones, read as 0, and an unset
    // ShortName reads as empty.
    std::memset(out, 0, sizeof *out);
    out->Attributes = f.Attrib;
    uint64_t written = 0;  // the record is packed: no pointer into it
    DosTimeToFileTime(f.Date, f.Time, &written);
    out->LastWriteTime = written;
    out->SizeLow = f.Size;
    // A classic record carries only the write time, and its short name goes into LongName.
    if (classic) {
        text::CopyToField(out->LongName, sizeof out->LongName, f.Name);
        return;
    }
    // The conversion has one date and time to work from, so all three times are equal.
    out->CreationTime = out->LastWriteTime;
    out->LastAccessTime = out->LastWriteTime;
    text::CopyToField(out->LongName, sizeof out->LongName, f.LongName);
    if (!IsEightDotThree(f.LongName, f.Name))
        text::CopyToField(out->ShortName, sizeof out->ShortName, f.Name);
}

// Days before each month in a leap year.
constexpr int kDaysBefore[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// 2000 is a leap year, 1900 and 2100 are not.
bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

uint16_t LfnFindFirst(const char* pattern, LfnFindData* data)
{
    LastDosError = 0;
    if (!pattern || !data) {
        LastDosError = dos::ErrInvalidParameter;
        return 0;
    }
    const bool classic = !LongNameService;
    // The number is chosen before searching but is taken only when the search enters the map, so a
    // failed find uses none up.
    const uint16_t handle = FreeHandle(classic);
    if (handle == 0) {
        LastDosError = classic ? 8 /* insufficient memory */ : dos::ErrTooManyOpenFiles;
        return 0;
    }
    auto search = std::make_unique<Search>();
    search->classic = classic;
    const int rc = dos::FindFirst(pattern, dos::AttrDirectory, search->find);
    if (rc != 0) {
        LastDosError = static_cast<uint16_t>(rc);
        dos::FindClose(search->find);
        return 0;
    }
    Convert(search->find, classic, data);
    Searches[handle] = std::move(search);
    return handle;
}

int LfnFindNext(uint16_t handle, LfnFindData* data)
{
    LastDosError = 0;
    const auto it = Searches.find(handle);
    // A null record is reported as an invalid handle too.
    if (it == Searches.end() || !data) {
        LastDosError = dos::ErrInvalidHandle;
        return 0;
    }
    const int rc = dos::FindNext(it->second->find);
    // The search stays open at its end; the caller must still close the handle.
    if (rc != 0) {
        LastDosError = static_cast<uint16_t>(rc);
        return 0;
    }
    Convert(it->second->find, it->second->classic, data);
    return 1;
}

int LfnFindClose(uint16_t handle)
{
    LastDosError = 0;
    const auto it = Searches.find(handle);
    if (it == Searches.end()) {
        LastDosError = dos::ErrInvalidHandle;
        return 0;
    }
    // The find is closed before the erase, which destroys the block it works on.
    dos::FindClose(it->second->find);
    Searches.erase(it);
    return 1;
}

uint16_t DosLastError()
{
    return LastDosError;
}

uint16_t GetLastAccessDate(int handle, uint16_t* date, uint16_t* time)
{
    uint16_t d = 0;
    uint16_t t = 0;
    const int rc = dos::GetLastAccessDateTime(handle, d, t);
    if (rc != 0)
        return static_cast<uint16_t>(rc);
    if (date)
        *date = d;
    if (time)
        *time = t;
    return 0;
}

uint16_t SetLastAccessDate(int handle, uint16_t date, uint16_t time)
{
    return static_cast<uint16_t>(dos::SetLastAccessDateTime(handle, date, time));
}

int DosTimeToFileTime(uint16_t date, uint16_t time, uint64_t* fileTime)
{
    // The date word holds years since 1980 in its top seven bits, then four bits of month and five
    // of day. The month is clamped because it indexes a table of twelve.
    int month = (date >> 5) & 0x0F;
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    // The day is not clamped: a date word of 0 has day 0 and comes out as 31 December 1979.
    const int day = date & 0x1F;
    const int year = 1980 + (date >> 9);
    const int64_t dayOfYear = kDaysBefore[month - 1] + day - 1;
    // 1601 begins a 400-year cycle, so whole 4-, 100- and 400-year blocks have fixed lengths of
    // 1461, 36524 and 146097 days. For 1980, y is 379: 1095 + 27759 + 109572 gives 138426 days.
    const int64_t y = year - 1601;
    int64_t days = dayOfYear + (y % 4) * 365 + ((y / 4) % 25) * 1461 + ((y / 100) % 4) * 36524
        + (y / 400) * 146097;
    // The month table is for leap years, so in other years the days from 1 March on are one too
    // high. 1 March gives 60 and becomes 59; 29 February gives 59, stays, and so lands on 1 March.
    if (!IsLeap(year) && dayOfYear >= 60)
        days -= 1;
    const int64_t seconds = ((time >> 11) & 0x1F) * 3600 + ((time >> 5) & 0x3F) * 60 + 2 * (time & 0x1F);
    // Counts in four-second units, 21600 to a day, then adds the left-over seconds. Ten seconds
    // are 2 units and 2 seconds: 80000000 + 20000000 units of 100 ns.
    const int64_t result = (days * 21600 + seconds / 4) * 40000000LL + (seconds % 4) * 10000000LL;
    if (fileTime)
        *fileTime = static_cast<uint64_t>(result);
    return 1;
}

void FileTimeToParts(uint64_t fileTime, FileTimeParts* parts)
{
    if (!parts)
        return;
    const uint64_t ticksPerDay = 864000000000ULL;
    uint64_t days = fileTime / ticksPerDay;
    const uint64_t rest = fileTime % ticksPerDay;
    parts->DayOfWeek = static_cast<uint16_t>((days + 1) % 7);  // 1 January 1601 was a Monday
    parts->Milliseconds = static_cast<uint16_t>((rest / 10000) % 1000);
    const uint64_t secs = rest / 10000000;
    parts->Second = static_cast<uint16_t>(secs % 60);
    parts->Minute = static_cast<uint16_t>((secs / 60) % 60);
    parts->Hour = static_cast<uint16_t>(secs / 3600);
    int year = 1601;
    for (;;) {
        const uint64_t inYear = IsLeap(year) ? 366 : 365;
        if (days < inYear)
            break;
        days -= inYear;
        ++year;
    }
    static constexpr uint64_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    for (; month < 11; ++month) {
        const uint64_t len = kMonthDays[month] + (month == 1 && IsLeap(year) ? 1u : 0u);
        if (days < len)
            break;
        days -= len;
    }
    parts->Year = static_cast<uint16_t>(year);
    parts->Month = static_cast<uint16_t>(month + 1);
    parts->Day = static_cast<uint16_t>(days + 1);
}

int LfnGetCurrentDirectory(char* buffer, int size)
{
    const int drive = dos::GetCurrentDrive();
    std::string dir = dos::GetCurrentDirectory(drive);
    if (dir.empty() || dir[0] != '\\')
        dir = "\\" + dir;
    const std::string full = std::string(1, static_cast<char>('A' + drive)) + ":" + dir;
    if (buffer && size > 0)
        text::CopyToField(buffer, static_cast<std::size_t>(size), full);
    // The length is that of the whole text without its NUL, even when the buffer is null or
    // smaller, so a caller can measure first.
    return static_cast<int>(full.size());
}

int LfnGetVolumeInformation(const char* root, char* label, int labelSize, uint32_t* serial,
                            uint32_t* maxNameLength, uint32_t* maxPathLength, uint32_t* flags,
                            char* fileSystem, int fileSystemSize)
{
    // The current drive also serves for a root without a colon in second place, such as "\".
    int drive = dos::GetCurrentDrive();
    if (root && root[0] && root[1] == ':') {
        const char letter = text::AnsiLower(root[0]);
        if (letter < 'a' || letter > 'z')
            return 0;
        drive = letter - 'a';
    }
    uint32_t number = 0;
    std::string fsName;
    // On failure no output has been written yet.
    if (!dos::GetVolumeInformation(drive, number, fsName))
        return 0;
    std::string volume;
    dos::FindData f;
    const std::string pattern = std::string(1, static_cast<char>('a' + drive)) + ":\\*.*";
    if (dos::FindFirst(pattern, dos::AttrVolume, f) == 0) {
        volume = f.Name;
        // The find returns a long label with a dot after eight characters: "datadisk.01" becomes
        // "datadisk01". A volume without a label gives an empty text and the call still succeeds.
        volume.erase(std::remove(volume.begin(), volume.end(), '.'), volume.end());
    }
    dos::FindClose(f);
    if (label && labelSize > 0)
        text::CopyToField(label, static_cast<std::size_t>(labelSize), volume.substr(0, 11));
    if (serial)
        *serial = number;
    if (maxNameLength)
        *maxNameLength = LongNameService ? 255 : 13;
    if (maxPathLength)
        *maxPathLength = LongNameService ? 260 : 81;
    if (flags)
        *flags = LongNameService ? 0x4006 : 0;  // case preserved, Unicode names, long-name calls
    if (fileSystem && fileSystemSize > 0)
        text::CopyToField(fileSystem, static_cast<std::size_t>(fileSystemSize), fsName);
    return 1;
}

int LfnSetFileTime(int, const uint64_t*, const uint64_t*, const uint64_t*)
{
    return 1;
}

// Searches already open keep the kind they started with; only new ones follow the switch.
void SetLongNameServicePresent(bool present)
{
    LongNameService = present;
}
