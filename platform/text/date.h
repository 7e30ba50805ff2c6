// The platform's date class: a calendar day, its two print forms (one
// process-wide setting) and the reader of a date text.
#pragma once

#include "platform/text/text.h"

#include <cstdint>
#include <string_view>

class TDate {
public:
    // How every date of the process prints: "January 5, 1996", or the
    // short " 5-Jan-96" (day right-aligned in two, month's first three
    // letters, year modulo 100).
    enum PrintForm { Normal, Short };
    static void SetPrintOption(PrintForm form);
    static PrintForm GetPrintOption();

    // The date value 0: no day.
    TDate() = default;
    // A day of the Gregorian calendar; an impossible one gives the value 0.
    TDate(int day, int month, int year);

    bool IsValid() const { return Year != 0; }
    int DayOfMonth() const { return Day; }
    int Month() const { return MonthNumber; }
    int YearNumber() const { return Year; }
    // Days since a fixed day; 0 for the value 0.
    int64_t DayNumber() const;
    // Whole days from other to this one.
    int64_t operator-(const TDate& other) const { return DayNumber() - other.DayNumber(); }

    // The date in the process's print form; "" for the value 0.
    string AsString() const;

    // Reads a date text: characters that are neither letters nor digits
    // are skipped; then a number or a month name (its first three letters,
    // any case), then the day or the month, then the year. A year of 0 to
    // 99 counts as 1900 plus it, and twoDigitYear (when given) says that it
    // was written so. A text that cannot be read gives the value 0.
    static TDate FromText(std::string_view text, bool* twoDigitYear = nullptr);
    // The same, but a two-digit year lies in the century that puts it
    // nearest to nearYear (96 -> 1996 and 26 -> 2026 in 2027), and the day
    // is checked in that year (29-Feb-00 is 2000's).
    static TDate FromTextNear(std::string_view text, int nearYear);

    // The English month name, 1 to 12; "" for any other number.
    static const char* MonthName(int month);

private:
    int Day = 0;
    int MonthNumber = 0;
    int Year = 0;
};
