// The date class: its print forms, its day numbers and its reader.
#include "platform/text/date.h"

#include <cctype>
#include <cstdlib>

namespace {

TDate::PrintForm gPrintForm = TDate::Normal;

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One word of a date text: a number, or a month (0 when the letters name none).
struct Token {
    bool IsNumber = false;
    long Value = 0;
    int Digits = 0;
};

bool NextToken(std::string_view text, std::size_t& at, Token& token)
{
    while (at < text.size() && !IsDigit(text[at]) && !IsLetter(text[at]))
        ++at;
    if (at >= text.size())
        return false;
    token = Token{};
    if (IsDigit(text[at])) {
        token.IsNumber = true;
        while (at < text.size() && IsDigit(text[at])) {
            if (token.Value < 100000)
                token.Value = token.Value * 10 + (text[at] - '0');
            ++token.Digits;
            ++at;
        }
        return true;
    }
    const std::size_t start = at;
    while (at < text.size() && IsLetter(text[at]))
        ++at;
    const std::string_view word = text.substr(start, at - start);
    if (word.size() >= 3)
        for (int m = 0; m < 12; ++m)
            if (text::EqualNoCase(word.substr(0, 3), std::string_view(kMonths[m], 3)))
                token.Value = m + 1;
    return true;
}

} // namespace

void TDate::SetPrintOption(PrintForm form)
{
    gPrintForm = form;
}

TDate::PrintForm TDate::GetPrintOption()
{
    return gPrintForm;
}

TDate::TDate(int day, int month, int year)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        return;
    Day = day;
    MonthNumber = month;
    Year = year;
}

int64_t TDate::DayNumber() const
{
    if (!IsValid())
        return 0;
    // Days from the civil date, counted from 1 March of year 0.
    const int64_t y = MonthNumber <= 2 ? Year - 1 : Year;
    const int64_t era = y / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t m = MonthNumber > 2 ? MonthNumber - 3 : MonthNumber + 9;
    const int64_t dayOfYear = (153 * m + 2) / 5 + Day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra + 1;
}

string TDate::AsString() const
{
    if (!IsValid())
        return {};
    const char* month = kMonths[MonthNumber - 1];
    if (gPrintForm == Short)
        return text::Format("%2u-%.3s-%.2u", unsigned(Day), month, unsigned(Year % 100));
    return text::Format("%s %d, %d", month, Day, Year);
}

namespace {

// The day, month and year a date text names, the year as written; false
// when the text names none.
bool ReadDateFields(std::string_view text, long& day, long& month, long& year)
{
    std::size_t at = 0;
    Token first, second, third;
    if (!NextToken(text, at, first) || !NextToken(text, at, second) || !NextToken(text, at, third))
        return false;
    if (!third.IsNumber)
        return false;
    if (!first.IsNumber) {
        // "January 5, 1996"
        if (!second.IsNumber)
            return false;
        month = first.Value;
        day = second.Value;
    } else if (!second.IsNumber) {
        // " 5-Jan-96"
        day = first.Value;
        month = second.Value;
    } else {
        // "1/5/96": month first, as the platform reads it.
        month = first.Value;
        day = second.Value;
    }
    year = third.Value;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0 && year <= 9999;
}

} // namespace

TDate TDate::FromText(std::string_view text, bool* twoDigitYear)
{
    if (twoDigitYear)
        *twoDigitYear = false;
    long day = 0, month = 0, year = 0;
    if (!ReadDateFields(text, day, month, year))
        return {};
    const bool shortYear = year <= 99;
    if (shortYear)
        year += 1900;
    const TDate date(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
    if (date.IsValid() && twoDigitYear)
        *twoDigitYear = shortYear;
    return date;
}

TDate TDate::FromTextNear(std::string_view text, int nearYear)
{
    long day = 0, month = 0, year = 0;
    if (!ReadDateFields(text, day, month, year))
        return {};
    if (year <= 99) {
        long best = nearYear / 100 * 100 + year;
        for (const long candidate : {best - 100, best + 100})
            if (std::labs(candidate - nearYear) < std::labs(best - nearYear))
                best = candidate;
        year = best;
    }
    return TDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
}

const char* TDate::MonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}
