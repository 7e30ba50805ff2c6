// The application object: its paths, platform flags and list font, the
// closing question, the single instance and the program's main function.
#include "app/application.h"

#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/framework/gdi.h"
#include "platform/framework/instance_lock.h"
#include "platform/framework/window.h"
#include "platform/win/help.h"
#include "platform/win/strings.h"
#include "tests/app/program_home.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The short name the classic find gives an entry of a DOS directory.
std::string FoundName(const std::string& directory, const std::string& longName)
{
    // The directory attribute lets the search match directories as well as files. A failed search
    // is reported with EXPECT, since ASSERT can not be used in a function that returns a value.
    dos::FindData data;
    EXPECT_EQ(dos::FindFirst(directory + "\\" + longName, dos::AttrDirectory, data), 0) << longName;
    dos::FindClose(data);
    return text::ToLower(data.Name);
}

// A main window that may refuse to close.
class ClosingWindow : public TWindow {
public:
    // Has no parent, as the application's main window. The tests change Agrees to choose the
    // window's answer when the application asks whether it may close.
    ClosingWindow() : TWindow(nullptr, "Quelbin") {}
    bool Agrees = true;
    bool CanClose() override { return Agrees; }
};

} // namespace

// Each block builds a home and an application of its own, so the drives and settings of one case
// are gone before the next.
TEST(ApplicationPaths, TheProgramDirectoryIsTheWalksFormOfItAndThePathsAreWhole)
{
    {
        SCOPED_TRACE("long names");
        fixtures::ProgramHome home("Program Files/Quelbin App");
        quelbinApp app;
        // The short names are looked up level by level, the second inside the first, so the test
        // does not depend on how the aliases are numbered.
        const std::string first = "c:\\" + FoundName("c:", "Program Files");
        const std::string expected = first + "\\" + FoundName(first, "Quelbin App");
        EXPECT_NE(expected.find('~'), std::string::npos);
        EXPECT_EQ(app.ProgramDirectory, expected);
        EXPECT_EQ(app.IniPath, expected + "\\Quelbin.ini");
        EXPECT_EQ(app.TrashcanDir, expected + "\\trashcan");
        EXPECT_EQ(app.StartDir, expected);
    }
    {
        SCOPED_TRACE("the drive with the longest prefix");
        fixtures::ProgramHome home("apps/quelbin");
        // The program can now be reached as c:\apps\quelbin and as d:\quelbin. Drive d maps the
        // deeper host directory, so its form is the one expected.
        home.Drive.Map('d', home.Drive.HostDir('c') + "/apps");
        quelbinApp app;
        EXPECT_EQ(app.ProgramDirectory, "d:\\quelbin");
    }
    {
        SCOPED_TRACE("deeper than 80 bytes");
        std::string host;
        std::string dos = "c:";
        // Each level adds eight characters, a backslash and a name such as "level10", so the path
        // has 2 + 15 * 8 = 122. The names fit the 8.3 form and stay as they are.
        for (int i = 0; i < 15; ++i) {
            const std::string name = "level" + std::to_string(10 + i);
            host += (host.empty() ? "" : "/") + name;
            dos += "\\" + name;
        }
        fixtures::ProgramHome home(host);
        home.WriteIni("[Quelbin]\r\nScreenSize=10\r\n");
        quelbinApp app;
        ASSERT_GT(dos.size(), 120u);
        EXPECT_EQ(app.ProgramDirectory, dos);
        EXPECT_EQ(app.IniPath, dos + "\\Quelbin.ini");
        EXPECT_EQ(app.ScreenSize, 10);   // the settings file was found there
        EXPECT_EQ(app.StartDir, dos);    // a default is not cut like a value
    }
}

TEST(ApplicationFlags, NtIsTestedFirstAndLongNamesAreRecordedOnBoth)
{
    struct Case {
        DWORD winFlags;
        DWORD version;
        int on95, onNT, longNames;
    };
    const Case cases[] = {
        {WF_PMODE | WF_ENHANCED, 0x07005F03, 1, 0, 1},   // 3.95: Windows 95
        {WF_PMODE | WF_WINNT, 0x07005F03, 0, 1, 1},      // NT reporting 3.95
        {WF_PMODE | WF_WINNT, 0x05000A03, 0, 1, 1},      // NT reporting 3.10
        {WF_PMODE | WF_ENHANCED, 0x06000A03, 0, 0, 0},   // 3.10
        {WF_PMODE, 0x06005F02, 0, 0, 0},                 // 2.95: the major number counts too
        {WF_PMODE, 0x07006304, 1, 0, 1},                 // 4.99
        {WF_PMODE, 0x07000004, 0, 0, 0},                 // 4.00: the minor number must be 95 or more
    };
    for (const Case& c : cases) {
        const PlatformFlags flags = PlatformFlagsOf(c.winFlags, c.version);
        EXPECT_EQ(flags.OnWindows95, c.on95) << std::hex << c.version;
        EXPECT_EQ(flags.OnWindowsNT, c.onNT) << std::hex << c.version;
        EXPECT_EQ(flags.RecordLongNames, c.longNames) << std::hex << c.version;
    }

    fixtures::ProgramHome home;
    quelbinApp app;   // the system reports 3.95 and no NT flag
    EXPECT_EQ(app.OnWindows95, 1);
    EXPECT_EQ(app.OnWindowsNT, 0);
    EXPECT_EQ(app.RecordLongNames, 1);
    EXPECT_EQ(app.SearchChanged, 0);
    EXPECT_EQ(app.HelpUsed, 0);
    EXPECT_EQ(app.VersionText, "2.00");
    EXPECT_EQ(app.FileData.Flags, 0x1006u);
    EXPECT_EQ(app.FileData.Filter, win::LoadStringText(ids::kSearchFileFilter));
    EXPECT_EQ(app.Printer, nullptr);
}

// The height is points times pixels per inch over 72, rounded and made negative: 8 * 96 / 72 is
// 10.67 and gives -11, 8 * 120 / 72 is 13.33 and gives -13. A negative lfHeight asks for the
// height of the characters and not of the cell.
TEST(ApplicationListFont, HeightIsThePointSizeOnTheScreensPixelsPerInch)
{
    struct Case {
        int points, dpi, height;
    };
    for (const Case c : {Case{8, 96, -11}, Case{8, 120, -13}, Case{10, 96, -13}, Case{12, 72, -12}, Case{9, 96, -12}})
        EXPECT_EQ(ListFontHeight(c.points, c.dpi), c.height) << c.points << " pt at " << c.dpi;

    fixtures::ProgramHome home;
    quelbinApp app;
    LOGFONT font;
    ASSERT_TRUE(app.ListFont->GetObject(font));
    const int dpi = TScreenDC().GetDeviceCaps(LOGPIXELSY);
    EXPECT_EQ(font.lfHeight, ListFontHeight(8, dpi));
    // The fixed number holds only at 96 pixels per inch. On other screens the comparison with
    // ListFontHeight above has to do.
    if (dpi == 96) {
        EXPECT_EQ(font.lfHeight, -11);
    }
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    // The three styles are joined by or, so the result is 0 only when none of them is set.
    EXPECT_EQ(font.lfItalic | font.lfUnderline | font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
}

// Each test builds its application in its own body, so it is gone before the home and the boxes
// declared here. The help calls are recorded for the whole process and are cleared on both sides.
class Closing : public testing::Test {
protected:
    void SetUp() override { win::ClearHelpCalls(); }
    void TearDown() override { win::ClearHelpCalls(); }

    fixtures::ProgramHome home;
    TestBoxes boxes;
};

// Asks twice with an unchanged search: without help used nothing is called, with HelpUsed set the
// help engine is told to quit.
TEST_F(Closing, AnUnchangedSearchClosesWithoutAQuestionAndQuitsHelpWhenUsed)
{
    quelbinApp app;
    EXPECT_TRUE(app.CanClose());
    EXPECT_TRUE(win::HelpCalls().empty());

    app.HelpUsed = 1;
    EXPECT_TRUE(app.CanClose());
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].File, "quelbin.hlp");
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_QUIT);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Goes through three answers in order: No, Yes, and Yes with a main window that refuses. Help may
// be closed only when the program really goes on to close.
TEST_F(Closing, AChangedSearchAsksAndOnlyYesCloses)
{
    quelbinApp app;
    auto* window = new ClosingWindow;
    app.SetMainWindow(window);
    ASSERT_TRUE(window->Create());
    app.SearchChanged = 1;
    app.HelpUsed = 1;

    boxes.Expect(IDNO, "Search information has changed. Do you really want to quit");
    EXPECT_FALSE(app.CanClose());
    EXPECT_TRUE(win::HelpCalls().empty());   // the help window stays open too

    boxes.Expect(IDYES, "without saving the search information?");
    EXPECT_TRUE(app.CanClose());
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_QUIT);
    EXPECT_EQ(win::HelpCalls()[0].Owner, window->GetHandle());

    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Caption, "Quelbin");
    // The second button, No, is the default, so pressing Enter by reflex keeps the unsaved search.
    EXPECT_EQ(boxes.Shown()[0].Style, MB_YESNO | MB_DEFBUTTON2);

    // Yes, but the main window refuses: no help call either.
    win::ClearHelpCalls();
    window->Agrees = false;
    boxes.Expect(IDYES);
    EXPECT_FALSE(app.CanClose());
    EXPECT_TRUE(win::HelpCalls().empty());
}

TEST(SingleInstance, ASecondApplicationSeesTheFirstAndTheMainFunctionRefusesIt)
{
    fixtures::ProgramHome home;
    home.WriteIni("[Quelbin]\r\nPrintSize=14\r\n");
    {
        // Both applications live in one process, yet the second still finds the first.
        // hPrevInstance is used only as a sign that is null or not.
        quelbinApp first;
        EXPECT_EQ(first.hPrevInstance, nullptr);
        quelbinApp second;
        EXPECT_NE(second.hPrevInstance, nullptr);
        EXPECT_EQ(second.PrintSize, 14);   // the settings are read all the same
    }
    {
        quelbinApp alone;   // the lock went with the first
        EXPECT_EQ(alone.hPrevInstance, nullptr);
    }

    const std::string before = home.ReadIni();
    // Takes the lock under the program's name without building an application, which is enough to
    // look like a running one. The content of the settings file is kept before this for the
    // comparison at the end.
    TInstanceLock running("Quelbin");
    ASSERT_TRUE(running.Held());
    {
        TestBoxes boxes;
        boxes.Expect(IDOK, "Quelbin already running");
        EXPECT_EQ(ProgramMain(0, nullptr), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, "Quelbin already running");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Quelbin");
        // The refusal comes before there is a main window, so the box has no owner.
        EXPECT_EQ(boxes.Shown()[0].Owner, nullptr);
        EXPECT_EQ(boxes.Shown()[0].Style, MB_OK);
    }
    EXPECT_EQ(home.ReadIni(), before);   // the refused start wrote nothing
    // The application that the main function built must have unregistered itself by the time it
    // returned.
    EXPECT_EQ(quelbinApp::Current(), nullptr);
}
