// The date class: its two print forms, one setting for the process, and
// the reader of date texts.
#include "platform/text/date.h"

#include <gtest/gtest.h>

namespace {

class DateTexts : public testing::Test {
protected:
    ~DateTexts() override { TDate::SetPrintOption(TDate::Normal); }
};

TEST_F(DateTexts, PrintInTheFormTheProcessIsSetTo)
{
    const TDate fifth(5, 1, 1996), late(31, 12, 2003);
    EXPECT_EQ(fifth.AsString(), "January 5, 1996");
    TDate::SetPrintOption(TDate::Short);
    EXPECT_EQ(fifth.AsString(), " 5-Jan-96");
    EXPECT_EQ(late.AsString(), "31-Dec-03");
    EXPECT_EQ(TDate(1, 2, 2000).AsString(), " 1-Feb-00");
    EXPECT_EQ(TDate().AsString(), "");
    EXPECT_FALSE(TDate(30, 2, 1996).IsValid());
    EXPECT_TRUE(TDate(29, 2, 2000).IsValid());
    EXPECT_FALSE(TDate(29, 2, 1900).IsValid());
}

TEST_F(DateTexts, ReadBackFromEitherFormAndCountDaysAcrossTheCentury)
{
    struct Case {
        const char* text;
        int day, month, year;
        bool twoDigits;
    };
    const Case cases[] = {
        {" 5-Jan-96", 5, 1, 1996, true},
        {"5-jan-96", 5, 1, 1996, true},
        {"31-DECEMBER-03", 31, 12, 1903, true},
        {"January 5, 1996", 5, 1, 1996, false},
        {"  --Mar 9 2026", 9, 3, 2026, false},
        {"1/5/96", 5, 1, 1996, true},
        {"", 0, 0, 0, false},
        {"5-Foo-96", 0, 0, 0, false},
        {"31-Feb-96", 0, 0, 0, false},
        {"5-Jan", 0, 0, 0, false},
        {"Ja 5 96", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        bool twoDigits = true;
        const TDate date = TDate::FromText(c.text, &twoDigits);
        EXPECT_EQ(date.DayOfMonth(), c.day) << c.text;
        EXPECT_EQ(date.Month(), c.month) << c.text;
        EXPECT_EQ(date.YearNumber(), c.year) << c.text;
        EXPECT_EQ(twoDigits, c.twoDigits) << c.text;
    }
    EXPECT_EQ(TDate(1, 1, 2000) - TDate(31, 12, 1999), 1);
    EXPECT_EQ(TDate(1, 3, 2000) - TDate(28, 2, 2000), 2);
    EXPECT_EQ(TDate(5, 1, 1996) - TDate(5, 1, 1997), -366);
}

TEST_F(DateTexts, ATwoDigitYearReadNearAYearLiesInTheNearestCentury)
{
    struct Case {
        const char* text;
        int nearYear;
        int day, month, year;
    };
    const Case cases[] = {
        {" 5-Jan-96", 2027, 5, 1, 1996},
        {" 5-Jan-26", 2027, 5, 1, 2026},
        {" 5-Jan-60", 1999, 5, 1, 1960},
        {" 5-Jan-26", 1999, 5, 1, 2026},
        {" 5-Jan-01", 1999, 5, 1, 2001},
        {"29-Feb-00", 2027, 29, 2, 2000},   // a day of 2000, not of 1900
        {"29-Feb-00", 1950, 0, 0, 0},       // 1900 had no 29 February
        {"January 5, 1996", 2027, 5, 1, 1996},
        {"31-Feb-26", 2027, 0, 0, 0},
        {"", 2027, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TDate date = TDate::FromTextNear(c.text, c.nearYear);
        EXPECT_EQ(date.DayOfMonth(), c.day) << c.text << " near " << c.nearYear;
        EXPECT_EQ(date.Month(), c.month) << c.text << " near " << c.nearYear;
        EXPECT_EQ(date.YearNumber(), c.year) << c.text << " near " << c.nearYear;
    }
}

} // namespace
