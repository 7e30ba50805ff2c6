// What the system reports: version, directories, modules, colours, MulDiv, clock, cursor, help, beeps.
#include "platform/win/cursor.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/system.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>
#include <unistd.h>
#include <cstring>

TEST(SystemVersion, IsALongNameWindowsWithoutTheNtFlag)
{
    // The low word holds the major number in its low byte and the minor in its high byte, so 3.95
    // is 0x5F03.
    const DWORD version = GetVersion();
    EXPECT_EQ(LOBYTE(LOWORD(version)), 3);
    EXPECT_EQ(HIBYTE(LOWORD(version)), 95);
    EXPECT_EQ(GetWinFlags() & WF_WINNT, 0u);
    EXPECT_NE(GetWinFlags() & WF_PMODE, 0u);
}

TEST(SystemDirectories, CopyWhenThereIsRoomAndOtherwiseAskForIt)
{
    char buffer[80];
    // On success the result leaves out the NUL: "c:\windows" is 10 characters. When the buffer is
    // too small, the result includes it, giving 11 for the same path, so a result above the size
    // passed means that nothing was copied.
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "c:\\windows");
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "c:\\windows\\system");

    std::strcpy(buffer, "untouched");
    EXPECT_EQ(GetWindowsDirectory(buffer, 10), 11u);   // no room for the NUL: the size needed
    EXPECT_STREQ(buffer, "untouched");
}

TEST(Modules, StandardModulesAreFoundByModuleOrFileNameWithTheirFilesInTheSystemDirectory)
{
    // One handle answers to the module name, the file name and the full path, in either case. The
    // match is on the whole name, so the prefix "kern" finds nothing.
    const HINSTANCE kernel = GetModuleHandle("KERNEL");
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(GetModuleHandle("kernel"), kernel);
    EXPECT_EQ(GetModuleHandle("KRNL386.EXE"), kernel);
    EXPECT_EQ(GetModuleHandle("c:\\windows\\system\\krnl386.exe"), kernel);
    EXPECT_NE(GetModuleHandle("gdi"), kernel);
    EXPECT_EQ(GetModuleHandle("CTL3DV2"), nullptr);
    EXPECT_EQ(GetModuleHandle("kern"), nullptr);

    char buffer[80];
    EXPECT_EQ(GetModuleFileName(GetModuleHandle("display"), buffer, sizeof buffer), 25);
    EXPECT_STREQ(buffer, "c:\\windows\\system\\vga.drv");
    // Unlike the directory calls above, this one fills a short buffer with what fits: size 12
    // gives 11 characters and the NUL.
    EXPECT_EQ(GetModuleFileName(kernel, buffer, 12), 11);   // cut to the buffer
    EXPECT_STREQ(buffer, "c:\\windows\\");
}

TEST(Modules, TheProgramsFileIsWhatTheStartUpOrATestSays)
{
    // The host path and the translator set below outlast this test, so both are put back at its
    // end; otherwise later tests would see this program name and drive mapping.
    const string saved = win::ProgramHostPath();
    win::SetProgramHostPath("/opt/tools/bin/quelbin");
    EXPECT_EQ(win::ProgramHostDirectory(), "/opt/tools/bin");
    EXPECT_EQ(win::ProgramName(), "quelbin");
    EXPECT_EQ(GetModuleHandle("QUELBIN"), win::ProgramInstance());
    EXPECT_EQ(GetModuleHandle(nullptr), win::ProgramInstance());

    char buffer[80];
    GetModuleFileName(win::ProgramInstance(), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "z:\\opt\\tools\\bin\\quelbin");   // no DOS layer yet: the root drive

    // The translator returns false to decline a host path, and fills dos and returns true to
    // supply the name. Searching backwards from position 0 can match only at the very start, so
    // this is a prefix test.
    win::SetDosPathTranslator([](const string& host, string& dos) {
        if (host.rfind("/opt/", 0) != 0)
            return false;
        dos = "d:\\tools\\bin\\quelbin";
        return true;
    });
    GetModuleFileName(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "d:\\tools\\bin\\quelbin");
    win::SetDosPathTranslator({});
    win::SetProgramHostPath(saved);
}

TEST(SystemColours, AreTheClassicPalette)
{
    struct Case { int index; COLORREF colour; };
    // Index 99 stands for an unknown colour: it reads as black, and its brush must still be a
    // valid object because the loop dereferences it.
    const Case cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},     {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},       {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {99, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
        EXPECT_EQ(GetSysColorBrush(c.index)->Color, c.colour) << c.index;
    }
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(MulDiv, RoundsToTheNearestAndRefusesWhatCannotBe)
{
    struct Case { int a, b, c, result; };
    // The first pair gives 10.67, rounded to 11, and 13.33, rounded to 13; 139 * 6 / 4 is 208.5
    // and becomes 209. INT_MAX * 2 / 2 must succeed, so the product needs more than 32 bits before
    // the division. The failure value -1 is also a proper result, as for -1 * 1 / 2, so the result
    // alone does not prove an error.
    const Case cases[] = {
        {8, 96, 72, 11},  {8, 120, 72, 13},    // list-font heights at 96 and 120 pixels per inch
        {-8, 96, 72, -11}, {8, -96, 72, -11}, {8, 96, -72, -11},
        {1, 1, 2, 1},     {-1, 1, 2, -1},      // halves go away from zero
        {10, 4, 3, 13},   {139, 6, 4, 209},
        {5, 5, 0, -1},                          // no divisor
        {INT_MAX, 2, 1, -1},                    // too large
        {INT_MAX, 2, 2, INT_MAX}, {INT_MIN, 1, 1, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(Clock, TicksAndTodayFollowTheTestWhenFixed)
{
    // Starting 16 ticks below the wrap, an advance of 32 passes zero and lands on 16.
    win::FixTickCount(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    win::AdvanceTickCount(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);   // wraps as the 32-bit count does
    win::UnfixTickCount();

    win::FixToday({1996, 1, 5});
    EXPECT_EQ(win::Today(), (win::Date{1996, 1, 5}));
    win::UnfixToday();
    // With the date no longer fixed the answer comes from the real clock, so only bounds can be
    // checked.
    const win::Date today = win::Today();
    EXPECT_GE(today.Year, 2024);
    EXPECT_GE(today.Month, 1);
    EXPECT_LE(today.Month, 12);
}

TEST(Cursor, TheWaitCursorShowsOverEveryWindowUntilThePreviousComesBack)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, 12345), nullptr);
    EXPECT_EQ(LoadCursor(win::ProgramInstance(), 24000), nullptr);   // not registered

    // The cursor is shared by the whole program, so this holds only if whatever ran earlier has
    // put the arrow back.
    ASSERT_EQ(GetCursor(), arrow);
    const HCURSOR previous = SetCursor(wait);
    EXPECT_EQ(previous, arrow);
    EXPECT_EQ(win::CursorId(GetCursor()), IDC_WAIT);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Registration has to follow the check above that 24000 loads as null.
    win::RegisterCursor(24000, QCursor(Qt::WhatsThisCursor));
    const HCURSOR help = LoadCursor(win::ProgramInstance(), 24000);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(win::IsSystemCursor(help));
    SetCursor(help);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);

    // One call back to the arrow must remove the override altogether, though two cursors were set
    // since. Qt keeps override cursors on a stack, so pushing a new one for each SetCursor would
    // leave the wait cursor showing here.
    SetCursor(previous);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Help, WithoutADocumentEveryCallButQuitSaysSoAndFails)
{
    const string previous = win::ProgramHostPath();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quelbin-help-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    win::SetProgramHostPath((dir / "quelbin").string());
    win::ClearHelpCalls();
    HWND owner = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
    {
        win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
        boxes.Expect(IDOK, "Cannot find the help file quelbin.hlp.").Expect(IDOK, "quelbin.hlp");
        EXPECT_FALSE(WinHelp(owner, "quelbin.hlp", HELP_CONTEXT, 24341));
        const char key[] = "";
        EXPECT_FALSE(WinHelp(owner, "c:\\quelbin\\quelbin.hlp", HELP_PARTIALKEY, reinterpret_cast<std::uintptr_t>(key)));
        EXPECT_TRUE(WinHelp(owner, "quelbin.hlp", HELP_QUIT, 0));
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].Owner, owner);
        EXPECT_EQ(boxes.Shown()[0].Caption, "Help");
        EXPECT_EQ(boxes.Shown()[0].Style, MB_OK | MB_ICONEXCLAMATION);
    }

    const auto& calls = win::HelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].File, "quelbin.hlp");
    EXPECT_EQ(calls[0].Command, HELP_CONTEXT);
    EXPECT_EQ(calls[0].Data, 24341u);
    EXPECT_EQ(calls[1].Command, HELP_PARTIALKEY);
    EXPECT_EQ(calls[1].Key, "");
    EXPECT_EQ(calls[2].Command, HELP_QUIT);
    win::ClearHelpCalls();
    win::SetProgramHostPath(previous);
    std::filesystem::remove_all(dir);
}

TEST(Help, ADocumentBesideTheProgramIsOpenedAtItsContext)
{
    const string previous = win::ProgramHostPath();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quelbin-help-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "quelbin.html") << "<html></html>";
    win::SetProgramHostPath((dir / "quelbin").string());
    std::vector<string> opened;
    bool opens = true;
    const win::HelpOpener before = win::SetHelpOpener([&](const string& url) {
        opened.push_back(url);
        return opens;
    });
    {
        win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
        EXPECT_TRUE(WinHelp(nullptr, "QUELBIN.HLP", HELP_CONTEXT, 24341));
        EXPECT_TRUE(WinHelp(nullptr, "quelbin.hlp", HELP_CONTENTS, 0));
        EXPECT_TRUE(boxes.Shown().empty());
        // A document the system cannot open fails with a box too.
        opens = false;
        boxes.Expect(IDOK, "Cannot open the help file quelbin.hlp.");
        EXPECT_FALSE(WinHelp(nullptr, "quelbin.hlp", HELP_CONTENTS, 0));
    }
    ASSERT_EQ(opened.size(), 3u);
    const string file = "file://" + (dir / "quelbin.html").string();
    EXPECT_EQ(opened[0], file + "#24341");
    EXPECT_EQ(opened[1], file);
    win::SetHelpOpener(before);
    win::ClearHelpCalls();
    win::SetProgramHostPath(previous);
    std::filesystem::remove_all(dir);
}

TEST(RegisteredMessages, OneNameOneNumberWhateverItsCase)
{
    const UINT query = RegisterWindowMessage("VexQueryReceive");
    // Windows hands out registered message numbers from 0xC000 upwards, clear of the WM_USER and
    // WM_APP ranges. An empty name gets 0, which means failure.
    EXPECT_GE(query, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("vexqueryreceive"), query);
    EXPECT_NE(RegisterWindowMessage("VexCDQueryReceive"), query);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(MessageBeep, IsRecorded)
{
    // Emptied first because the comparison below covers the whole list, including its order.
    win::ClearBeeps();
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_EQ(win::Beeps(), (std::vector<UINT>{0, 0x30}));
    win::ClearBeeps();
}
