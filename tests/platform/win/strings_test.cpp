// The string table, LoadString's copying rules and the message-carrying exceptions.
#include "platform/win/exceptions.h"
#include "platform/win/strings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class StringTable : public testing::Test {
protected:
    // Runs before each test, so all three entries are back even after a test has replaced or
    // removed one. The array is static, so its addresses stay valid once SetUp has returned.
    void SetUp() override
    {
        struct Entry { unsigned Id; const char* Text; };
        static const Entry entries[] = {
            {31451, "Open input file"},
            {31452, "Error: %i\n%s\n%s\n%s"},
            {1620, "trashcan"},
        };
        win::RegisterStringTable(entries, std::size(entries));
    }
    void TearDown() override { win::ClearStringTable(); }
};

} // namespace

TEST_F(StringTable, LoadStringCopiesAtMostSizeLessOneAndCountsWhatItCopied)
{
    struct Case {
        UINT id;
        int size;
        int result;
        const char* buffer;   // null: left untouched
    };
    // At most size - 1 characters are copied, and the result counts them without the NUL: size 15
    // leaves room for 14, so the final "e" goes. Size 1 stores just the NUL.
    const Case cases[] = {
        {31451, 256, 15, "Open input file"},
        {31451, 16, 15, "Open input file"},   // exactly room for the NUL
        {31451, 15, 14, "Open input fil"},    // one short: cut
        {31451, 1, 0, ""},
        {31451, 0, 0, nullptr},              // no room at all: nothing written
        {31452, 256, 18, "Error: %i\n%s\n%s\n%s"},
        {4242, 256, 0, ""},                  // no such string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " size " << c.size);
        char buffer[256];
        // The fill tells a call that writes nothing from one that stores an empty string: the
        // first byte stays 'x' or becomes NUL.
        std::memset(buffer, 'x', sizeof buffer);
        buffer[255] = '\0';
        EXPECT_EQ(LoadString(nullptr, c.id, buffer, c.size), c.result);
        if (c.buffer)
            EXPECT_STREQ(buffer, c.buffer);
        else
            EXPECT_EQ(buffer[0], 'x');
    }
    EXPECT_EQ(LoadString(nullptr, 31451, nullptr, 10), 0);
}

TEST_F(StringTable, AnEmptyTextIsNoTextAndALaterEntryReplacesAnEarlierOne)
{
    EXPECT_EQ(win::LoadStringText(1620), "trashcan");
    win::AddString(1620, "junk");
    EXPECT_EQ(win::LoadStringText(1620), "junk");
    // Adding an empty text acts as removal: the number no longer counts as present, and LoadString
    // returns 0 but still overwrites "unset" with an empty string.
    win::AddString(1620, "");
    EXPECT_FALSE(win::HasString(1620));
    char buffer[8] = "unset";
    EXPECT_EQ(LoadString(nullptr, 1620, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(win::LoadStringText(1620), "");
}

TEST_F(StringTable, FrameworkExceptionsCarryTheirMessage)
{
    const TXFramework fromTable(31451);
    EXPECT_EQ(fromTable.why(), "Open input file");
    EXPECT_EQ(fromTable.ResourceId, 31451u);
    // Catching by reference to xmsg checks that handlers written for the base type still get the
    // full message.
    try {
        throw TXFramework("Window creation failed");
    } catch (const xmsg& caught) {
        EXPECT_EQ(caught.why(), "Window creation failed");
        EXPECT_STREQ(caught.what(), "Window creation failed");
    }
}
