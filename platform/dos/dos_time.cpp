// DOS date and time words from host times and back, in local time.
#include "platform/dos/internal.h"

namespace dos::detail {

namespace {

// Packs a host time into the two 16-bit DOS words and unpacks them again, both through the host's
// local time zone. Packing cannot fail: a time outside 1980 to 2107 becomes the nearest end of
// that range. Unpacking returns false for a month, hour, minute or second out of range and for day
// 0. Seconds are stored halved, so an odd second comes back one lower.
constexpr uint16_t kFirstDate = (0 << 9) | (1 << 5) | 1;          // 1 Jan 1980
constexpr uint16_t kLastDate = (127 << 9) | (12 << 5) | 31;       // 31 Dec 2107
constexpr uint16_t kLastTime = (23 << 11) | (59 << 5) | 29;       // 23:59:58

} // namespace

void DosDateTimeOf(time_t t, uint16_t& date, uint16_t& time)
{
    struct tm tm {};
    if (!localtime_r(&t, &tm)) {
        // Out of the host's range: far before 1980 or far after 2107.
        date = t < 0 ? kFirstDate : kLastDate;
        time = t < 0 ? 0 : kLastTime;
        return;
    }
    const long year = static_cast<long>(tm.tm_year) + 1900;
    if (year < 1980) {
        date = kFirstDate;
        time = 0;
        return;
    }
    if (year > 2107) {
        date = kLastDate;
        time = kLastTime;
        return;
    }
    // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
    date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

bool TimeOfDosDateTime(uint16_t date, uint16_t time, time_t& out)
{
    struct tm tm {};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 0x0F) - 1;
    tm.tm_mday = date & 0x1F;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 0x3F;
    tm.tm_sec = (time & 0x1F) * 2;
    // Lets mktime work out whether summer time applied on that date.
    tm.tm_isdst = -1;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday == 0 || tm.tm_hour > 23 || tm.tm_min > 59
        || tm.tm_sec > 59)
        return false;
    out = mktime(&tm);
    return out != static_cast<time_t>(-1);
}

} // namespace dos::detail
