#include "engine/helpers.h"

#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/win/cursor.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "resources/string_table.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Split(const char* text, int lower = 0)
{
    TStringArray list;
    const int n = SplitCommaList(text, list, lower);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(n, static_cast<int>(list.GetItemsInContainer()));
    return {list.begin(), list.end()};
}

using Items = std::vector<std::string>;

TEST(SplitCommaList, ItemsQuotesAndBlanks)
{
    struct Case { const char* text; int lower; Items items; };
    // A comma at the very end adds no item, but a blank after it does. Text between a closing
    // quote and the next comma is dropped, a quote inside an item is an ordinary character, and an
    // open quote takes the rest with its commas. Lowering changes A to Z and leaves a byte such as
    // 0xC9 alone.
    const Case cases[] = {
        {"", 0, {}},
        {"a,", 0, {"a"}},
        {",a", 0, {"", "a"}},
        {"a, ", 0, {"a", ""}},
        {"a,,b", 0, {"a", "", "b"}},
        {"\"x, y\" , z", 0, {"x, y", "z"}},
        {" \" a \" ", 0, {" a "}},
        {"\"ab\"cd,e", 0, {"ab", "e"}},
        {"a\"b,c", 0, {"a\"b", "c"}},
        {"\"a,b", 0, {"a,b"}},
        {"ABC,\"Q R\",\xC9T\xC9", 1, {"abc", "q r", "\xC9t\xC9"}},
        {"GDI,User", 0, {"GDI", "User"}},
        {"  dll ,  exe  ", 0, {"dll", "exe"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text, c.lower), c.items) << c.text;

    TStringArray list;
    // The list is emptied before it is filled; otherwise the old item would stay at index 0 and
    // the count would be 2.
    list.Add("left over");
    EXPECT_EQ(SplitCommaList("one", list, 0), 1);
    EXPECT_EQ(list[0], "one");
}

TEST(TextEdits, TrimBlanksAndStripChar)
{
    struct Case { const char* in; const char* out; };
    // Only spaces are trimmed. A tab stays, and it also shields blanks that lie behind it, as in
    // the fourth case.
    const Case trims[] = {{"   ", ""}, {"  a b  ", "a b"}, {"a\t", "a\t"}, {"\t a ", "\t a"}, {"", ""}};
    for (const Case& c : trims) {
        // TrimBlanks works on a writable buffer, so each literal is copied first.
        std::string buffer = c.in;
        EXPECT_STREQ(TrimBlanks(buffer.data()), c.out) << '"' << c.in << '"';
    }
    std::string line = "\"c:\\a\"\"b.dll\"";
    EXPECT_STREQ(StripChar(line.data(), '"'), "c:\\ab.dll");
}

class Helpers : public testing::Test {
protected:
    void SetUp() override
    {
        // ShowMessageId looks its text up by number, so the table has to be registered before a
        // test shows such a message.
        win::RegisterStringTable(kStringTable, kStringTableSize);
        // An error left by an earlier test would make ShowMessage add lines that the test does not
        // expect.
        dos::SetLastError(0);
    }
    // Injected failures are global state and would otherwise hit a DOS call in the next test.
    void TearDown() override { dos::ClearInjectedFailures(); }

    fixtures::TempDrive drive{"cd"};
};

TEST_F(Helpers, FileExistsFindsFilesNotDirectoriesAndBareNamesWhereModulesLive)
{
    drive.AddFile('c', "apps/x.dll");
    drive.AddDirectory('c', "apps/sub.dll");
    drive.AddFile('c', "windows/system/ctl3dv2.dll");
    drive.AddFile('c', "windows/win.ini");
    EXPECT_TRUE(FileExists("c:\\apps\\x.dll"));
    EXPECT_TRUE(FileExists("C:\\APPS\\X.DLL"));
    EXPECT_FALSE(FileExists("c:\\apps\\sub.dll"));
    EXPECT_FALSE(FileExists("c:\\apps\\y.dll"));
    EXPECT_FALSE(FileExists(""));
    // A bare name has no directory of its own, so it is found in the Windows directory or its
    // system directory, here in the latter and in another case.
    EXPECT_TRUE(FileExists("CTL3DV2.DLL"));
    EXPECT_TRUE(FileExists("win.ini"));
    EXPECT_FALSE(FileExists("nowhere.dll"));
}

TEST_F(Helpers, ShowMessageAddsTheErrorDetailOnlyWhenAnErrorIsSet)
{
    TestBoxes boxes;
    boxes.Expect(IDOK).Expect(IDOK).Expect(IDYES);
    ShowMessage("Open input file", "c:\\x.dll", MB_OK, 1);
    EXPECT_EQ(dos::Open("c:\\missing.dll", dos::OpenRead), -1);
    ShowMessage("Open input file", "c:\\missing.dll", MB_OK, 1);
    EXPECT_EQ(ShowMessageId(ids::kAskDeleteDestination, "c:\\x.dll", MB_YESNO, 0), IDYES);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Open input file");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Quelbin");
    EXPECT_EQ(boxes.Shown()[1].Text,
              "Error: 2\nc:\\missing.dll\nOpen input file\n" + std::string(dos::ErrorText(2)));
    EXPECT_EQ(boxes.Shown()[2].Text, "File already exists in destination directory. Delete it?");
    EXPECT_EQ(boxes.Shown()[2].Style, MB_YESNO);
}

TEST_F(Helpers, TheActiveWindowOwnsTheBox)
{
    TestBoxes boxes;
    boxes.Expect(IDOK).Expect(IDOK);
    ShowMessage("Open input file", "", MB_OK, 0);   // no window yet
    QWidget active;
    active.show();
    active.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &active);
    ShowMessage("Open input file", "", MB_OK, 0);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Owner, nullptr);
    EXPECT_EQ(boxes.Shown()[1].Owner, &active);
}

TEST_F(Helpers, ALongMessageIsShownWhole)
{
    TestBoxes boxes;
    boxes.Expect(IDOK);
    const std::string name = "c:\\" + std::string(400, 'n');
    // The path is part of the text only when an error is set, so without this line the long name
    // would not be shown at all.
    dos::SetLastError(5);
    ShowMessage("Input file read", name, MB_OK, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Text.find(name), std::string::npos);
}

TEST_F(Helpers, MoveWithinADriveRenamesKeepingDateAndLength)
{
    const std::string host = drive.AddFile('c', "a/x.dll", "0123456789", 800000000);
    drive.AddDirectory('c', "trash");
    TestBoxes boxes;
    EXPECT_EQ(MoveFileTo("c:\\a\\x.dll", "c:\\trash\\x.dll"), 1);
    EXPECT_FALSE(dos::Exists("c:\\a\\x.dll"));
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('c', "trash/x.dll")), "0123456789");
    const int h = dos::Open("c:\\trash\\x.dll", dos::OpenRead);
    uint16_t date = 0, time = 0;
    dos::GetFileDateTime(h, date, time);
    dos::Close(h);
    // A DOS date keeps the years since 1980 in its top seven bits, so shifting by 9 gives 15 for
    // 1995.
    EXPECT_EQ(date >> 9, 1995 - 1980);  // 800000000 is in 1995
}

TEST_F(Helpers, MoveAcrossDrivesCopiesStampsAndDeletesTheSource)
{
    // The empty content matters because its copy moves no bytes at all and must still count as a
    // success.
    for (const std::string& content : {std::string(5000, 'q'), std::string(), std::string(2048, 'z')}) {
        drive.AddFile('c', "x.dll", content, 900000000);
        TestBoxes boxes;
        ASSERT_EQ(MoveFileTo("c:\\x.dll", "d:\\x.dll"), 1) << content.size();
        EXPECT_FALSE(dos::Exists("c:\\x.dll"));
        EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('d', "x.dll")), content);
        const int h = dos::Open("d:\\x.dll", dos::OpenRead);
        uint16_t date = 0, time = 0;
        ASSERT_EQ(dos::GetFileDateTime(h, date, time), 0);
        dos::Close(h);
        EXPECT_EQ(date >> 9, 1998 - 1980);  // 900000000 is in 1998
        // Without this the next round would find a destination and ask whether to replace it.
        dos::Delete("d:\\x.dll");
    }
}

TEST_F(Helpers, AnExistingDestinationIsReplacedOnlyOnYes)
{
    drive.AddFile('c', "x.dll", "new");
    drive.AddFile('d', "x.dll", "old");
    {
        // The inner blocks end the life of one TestBoxes before the next begins, so each move has
        // its own script.
        TestBoxes boxes;
        boxes.Expect(IDNO, "already exists");
        EXPECT_EQ(MoveFileTo("c:\\x.dll", "d:\\x.dll"), 0);
        // The refused move also has to put the arrow cursor back before it returns.
        EXPECT_EQ(win::CursorId(GetCursor()), win::CursorId(LoadCursor(nullptr, IDC_ARROW)));
    }
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('d', "x.dll")), "old");
    EXPECT_TRUE(dos::Exists("c:\\x.dll"));
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "already exists");
        EXPECT_EQ(MoveFileTo("c:\\x.dll", "d:\\x.dll"), 1);
    }
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('d', "x.dll")), "new");
}

TEST_F(Helpers, EveryFailingStepShowsItsOwnBox)
{
    struct Case {
        const char* name;
        dos::Call call;
        int nth;
        bool otherDrive;
        std::vector<const char*> texts;  // the boxes, in order
        bool sourceKept;
    };
    // A failed read or write shows a second box, because the copied length then differs from the
    // source. The source is kept in every case, even in the last, where the copy is done and only
    // the final delete fails.
    const Case cases[] = {
        {"open", dos::Call::Open, 1, true, {"Open input file"}, true},
        {"rename", dos::Call::Rename, 1, false, {"Same disk rename error"}, true},
        {"read", dos::Call::Read, 1, true, {"Input file read", "Lengths do not match"}, true},
        {"write", dos::Call::Write, 1, true, {"Output file write", "Lengths do not match"}, true},
        {"set date", dos::Call::SetDate, 1, true, {"Set output file status"}, true},
        {"delete source", dos::Call::Delete, 1, true, {"Delete input file"}, true},
    };
    for (const Case& c : cases) {
        drive.AddFile('c', "x.dll", std::string(3000, 'x'));
        dos::Delete("d:\\x.dll");
        dos::ClearInjectedFailures();
        // Deleting a destination that is not there can itself set an error, so the state is
        // cleared after the setup.
        dos::SetLastError(0);
        TestBoxes boxes;
        for (const char* t : c.texts)
            boxes.Expect(IDOK, t);
        // The failure is armed last, so that the first counted call is one made by MoveFileTo and
        // not the Delete in the setup above.
        dos::FailNthCall(c.call, c.nth, dos::ErrAccessDenied);
        EXPECT_EQ(MoveFileTo("c:\\x.dll", c.otherDrive ? "d:\\x.dll" : "c:\\y.dll"), 0) << c.name;
        EXPECT_EQ(dos::Exists("c:\\x.dll"), c.sourceKept) << c.name;
        for (const auto& box : boxes.Shown()) {
            // Finding the prefix at position 0 picks the boxes that carry error detail. A box
            // without it, such as a plain length message, has no DOS text to check.
            if (box.Text.rfind("Error:", 0) == 0) {
                EXPECT_NE(box.Text.find("Access denied"), std::string::npos) << c.name << ": " << box.Text;
            }
        }
    }
}

TEST_F(Helpers, AFailedDeleteOfTheDestinationStops)
{
    drive.AddFile('c', "x.dll", "new");
    drive.AddFile('d', "x.dll", "old");
    TestBoxes boxes;
    boxes.Expect(IDYES, "already exists").Expect(IDOK, "Delete output file");
    // With a destination present the first Delete is the one that removes it. Its failure has to
    // end the move before anything is written over the old file.
    dos::FailNthCall(dos::Call::Delete, 1, dos::ErrAccessDenied);
    EXPECT_EQ(MoveFileTo("c:\\x.dll", "d:\\x.dll"), 0);
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('d', "x.dll")), "old");
}

TEST_F(Helpers, ReadAndWriteOrComplain)
{
    drive.AddFile('c', "data.dlp", "PACKED");
    const int h = dos::Open("c:\\data.dlp", dos::OpenRead);
    char buffer[16] = {};
    TestBoxes boxes;
    EXPECT_EQ(ReadOrComplain(h, "c:\\data.dlp", buffer, sizeof buffer, ids::kInputFileRead), 6);  // a short read is no error
    EXPECT_EQ(ReadOrComplain(h, "c:\\data.dlp", buffer, sizeof buffer, ids::kInputFileRead), 0);
    EXPECT_TRUE(boxes.Shown().empty());
    dos::Close(h);

    boxes.Expect(IDOK, "Input file read");
    EXPECT_EQ(ReadOrComplain(h, "c:\\data.dlp", buffer, sizeof buffer, ids::kInputFileRead), 0);
    EXPECT_EQ(WriteOrComplain(h, "c:\\data.dlp", buffer, sizeof buffer, 0), 0);  // no box asked for
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

} // namespace
