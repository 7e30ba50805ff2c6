// The application's commands: the help table, context help (Shift+F1, a
// command, Esc, F1 in a menu), Print Setup, the bar toggle and the printer
// kept or replaced on WIN.INI changes; the enablers of menu 200; the keys of
// accelerator table 200 typed as a person types them.
#include "app/application.h"
#include "app/frame.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/printer.h"
#include "platform/dos/dos.h"
#include "platform/profile/profile.h"
#include "platform/win/cursor.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "resources/accelerators.h"
#include "tests/app/program_home.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Started {
    Started()
    {
        framework::ResetKeyboard();
        win::ClearHelpCalls();
        app.nCmdShow = SW_SHOWNORMAL;
        app.InitInstance();
        // Offscreen, the shown frame is activated once the queue runs.
        app.PumpWaitingMessages();
    }
    ~Started()
    {
        framework::ResetKeyboard();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    SDIDecFrame& Frame() { return *app.Frame; }
    // Posts a command to the frame as a menu or button does, and lets it run.
    void Command(UINT id)
    {
        Frame().PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        app.PumpWaitingMessages();
    }
    // Types a key into the frame, the modifiers' own keys first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_EQ(QApplication::activeWindow(), Frame().GetHandle());
        window_system_keys::Type(key, modifiers);
    }

    // The home must stay declared before the application: members are built in this order and
    // destroyed in reverse, so the program's directory and settings exist for the application's
    // whole life.
    fixtures::ProgramHome home;
    quelbinApp app;
};

// Print dialogs answered by the test; each call is counted.
struct PrintDialogs {
    // Answers with IDCANCEL unless told otherwise, so a dialog ends without a change to the
    // printer.
    explicit PrintDialogs(int answer = IDCANCEL)
    {
        // The responder holds a pointer to this object. It must therefore stay where it was built,
        // and the destructor has to take the responder out again before Calls is gone.
        framework::SetPrintDialogResponder([this, answer](const framework::PrintDialogCall& call, QPrinter&) {
            Calls.push_back(call);
            return answer;
        });
    }
    ~PrintDialogs() { framework::SetPrintDialogResponder({}); }
    std::vector<framework::PrintDialogCall> Calls;
};

// The box each help call shows while no help document is installed.
struct MissingHelpBoxes {
    explicit MissingHelpBoxes(int count = 0)
    {
        for (int i = 0; i < count; ++i)
            Expect();
    }
    void Expect() { Boxes.Expect(IDOK, "Cannot find the help file quelbin.hlp."); }
    win::ScriptedBoxes Boxes{[](const string& problem) { ADD_FAILURE() << problem; }};
};

// Compares cursors by resource number, so the tests need no handle of their own: 24000 is the help
// cursor, IDC_ARROW the normal one.
UINT CurrentCursor()
{
    return win::CursorId(GetCursor());
}

} // namespace

TEST(HelpCommands, EachHelpItemCallsTheHelpEngineWithItsKindAndData)
{
    Started s;
    struct Case {
        UINT Id;
        UINT Kind;
        std::uintptr_t Data;
    };
    const Case cases[] = {
        {24371, HELP_CONTENTS, 0},       {24372, HELP_CONTEXT, 24372}, {24373, HELP_CONTEXT, 24373},
        {24378, HELP_CONTEXT, 24378},    {24375, HELP_HELPONHELP, 0},
    };
    // The program's help document is in place: each call opens it.
    s.home.Drive.AddFile('c', "quelbin/quelbin.html", "<html></html>");
    std::vector<string> opened;
    const win::HelpOpener before = win::SetHelpOpener([&](const string& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        win::ClearHelpCalls();
        opened.clear();
        s.app.HelpUsed = 0;
        s.Command(c.Id);
        ASSERT_EQ(win::HelpCalls().size(), 1u);
        const win::HelpCall& call = win::HelpCalls()[0];
        EXPECT_EQ(call.File, "quelbin.hlp");
        EXPECT_EQ(call.Command, c.Kind);
        EXPECT_EQ(call.Data, c.Data);
        EXPECT_EQ(call.Owner, s.Frame().GetHandle());
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(s.app.HelpUsed, 1);
    }
    win::ClearHelpCalls();
    s.Command(24377);
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_PARTIALKEY);
    EXPECT_EQ(win::HelpCalls()[0].Key, "");   // the engine's search dialog
    EXPECT_NE(win::HelpCalls()[0].Data, 0u);
    win::SetHelpOpener(before);
    s.Frame().Destroy();
}

TEST(HelpCommands, WithoutAHelpDocumentABoxSaysSoAndHelpIsNotInUse)
{
    Started s;
    for (const UINT id : {24371u, 24372u, 24375u, 24377u}) {
        SCOPED_TRACE(id);
        MissingHelpBoxes boxes(1);
        s.app.HelpUsed = 0;
        s.Command(id);
        ASSERT_EQ(boxes.Boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Boxes.Shown()[0].Owner, s.Frame().GetHandle());
        EXPECT_EQ(s.app.HelpUsed, 0);
    }
    {
        MissingHelpBoxes boxes(1);
        s.Key(Qt::Key_F1);
        EXPECT_EQ(boxes.Boxes.Shown().size(), 1u);
        EXPECT_EQ(s.app.HelpUsed, 0);
    }
    // So closing has no help to close.
    win::ClearHelpCalls();
    s.Frame().SendMessage(WM_CLOSE);
    for (const win::HelpCall& call : win::HelpCalls())
        EXPECT_NE(call.Command, HELP_QUIT);
}

TEST(ContextHelp, ShiftF1ThenACommandOpensItsTopicInsteadOfRunningIt)
{
    Started s;
    PrintDialogs dialogs;
    s.Key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(s.app.HelpMode, 1);
    EXPECT_EQ(win::CursorId(s.app.HelpCursor), 24000u);
    EXPECT_EQ(CurrentCursor(), 24000u);
    EXPECT_TRUE(win::HelpCalls().empty());

    // Mouse moves only keep the help cursor; they reach no window.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.Frame().GetClientWindow()->GetHandle(), &move);
    EXPECT_EQ(CurrentCursor(), 24000u);

    MissingHelpBoxes boxes(1);
    s.Command(24338);   // Print Setup, chosen in help mode
    EXPECT_TRUE(dialogs.Calls.empty());
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(win::HelpCalls()[0].Data, 24338u);
    EXPECT_EQ(s.app.HelpMode, 0);
    EXPECT_EQ(s.app.HelpCursor, nullptr);
    EXPECT_EQ(CurrentCursor(), IDC_ARROW);   // released with the mode
    EXPECT_EQ(boxes.Boxes.Shown().size(), 1u);

    s.Command(24338);   // and again: it runs
    EXPECT_EQ(dialogs.Calls.size(), 1u);
    EXPECT_EQ(win::HelpCalls().size(), 1u);
    s.Frame().Destroy();
}

TEST(ContextHelp, EscLeavesHelpModeAndF1AloneOpensTheContents)
{
    Started s;
    s.Key(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(s.app.HelpMode, 1);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.app.HelpMode, 0);
    EXPECT_EQ(s.app.HelpCursor, nullptr);
    EXPECT_EQ(CurrentCursor(), IDC_ARROW);

    MSG esc;
    esc.hwnd = s.Frame().GetHandle();
    esc.message = WM_KEYDOWN;
    esc.wParam = VK_ESCAPE;
    EXPECT_FALSE(s.app.ProcessAppMsg(esc));   // normal mode: passed on

    MissingHelpBoxes boxes(2);
    s.Command(24371);   // commands run again
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls().back().Command, HELP_CONTENTS);

    win::ClearHelpCalls();
    s.app.HelpUsed = 0;
    s.Key(Qt::Key_F1);
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_CONTENTS);
    EXPECT_EQ(s.app.HelpMode, 0);
    EXPECT_EQ(boxes.Boxes.Shown().size(), 2u);
    s.Frame().Destroy();
}

TEST(ContextHelp, F1HeldInAMenuChoosesTheItemInHelpMode)
{
    Started s;
    framework::SetKeyDown(VK_F1, true);
    MSG idle;
    idle.hwnd = s.Frame().GetHandle();
    idle.message = WM_ENTERIDLE;
    idle.wParam = MSGF_MENU;
    EXPECT_TRUE(s.app.ProcessAppMsg(idle));
    EXPECT_EQ(s.app.HelpMode, 1);
    framework::SetKeyDown(VK_F1, false);
    // The Return posted to the frame picks nothing here (no menu is open);
    // the next command opens its topic.
    s.app.PumpWaitingMessages();
    MissingHelpBoxes boxes(2);
    s.Command(24337);
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Data, 24337u);
    EXPECT_EQ(s.app.HelpMode, 0);

    // A command while F1 is down opens its topic too.
    win::ClearHelpCalls();
    framework::SetKeyDown(VK_F1, true);
    s.Command(24373);
    framework::SetKeyDown(VK_F1, false);
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_CONTEXT);
    s.Frame().Destroy();
}

// Switches the bars off and on again, checking the setting, the settings file, the layout and the
// menu at each step.
TEST(ShowControlBars, TheToggleHidesAndShowsBothBarsWritesTheSettingAndChecksTheItem)
{
    Started s;
    SDIDecFrame& frame = s.Frame();
    // The frame has to be shown first, because the bars' visibility is checked below and the
    // client rectangle taken next is the measure for both layouts.
    frame.Show(SW_SHOWNORMAL);
    const TRect client = frame.GetClientWindow()->GetWindowRect();
    // The check mark is brought up to date when the popup is about to open, so popup 1, Display,
    // is updated before the state is read. Without that the mark of the last update would be seen.
    auto checked = [&] {
        frame.UpdateMenuPopup(1);
        return (frame.GetMenu()->GetMenuState(225) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked());

    s.Command(225);
    EXPECT_EQ(s.app.ShowControl, 0);
    // The file is read while the program still runs: the toggle writes the setting at once and
    // does not wait for the exit.
    EXPECT_NE(s.home.ReadIni().find("ShowControl=0"), std::string::npos);
    EXPECT_FALSE(frame.IsInserted(*s.app.ControlBar));
    EXPECT_FALSE(frame.IsInserted(*s.app.StatusBar));
    EXPECT_FALSE(s.app.ControlBar->IsWindowVisible());
    EXPECT_FALSE(s.app.StatusBar->IsWindowVisible());
    EXPECT_GT(frame.GetClientWindow()->GetWindowRect().Height(), client.Height());
    EXPECT_FALSE(checked());
    EXPECT_EQ(frame.GetMenu()->GetMenuState(225) & MF_GRAYED, 0u);   // never disabled

    s.Command(225);
    EXPECT_EQ(s.app.ShowControl, 1);
    EXPECT_NE(s.home.ReadIni().find("ShowControl=1"), std::string::npos);
    EXPECT_TRUE(s.app.ControlBar->IsWindowVisible());
    EXPECT_TRUE(s.app.StatusBar->IsWindowVisible());
    // The whole rectangle is compared, not just the height, so the bars must come back in their
    // old places.
    EXPECT_EQ(frame.GetClientWindow()->GetWindowRect(), client);
    EXPECT_TRUE(checked());
    frame.Destroy();
}

// Builds its own home and application instead of using Started, because the settings file must be
// written before the application's constructor runs.
TEST(ShowControlBars, WithShowControlOffTheBarsTakeNoRoomUntilTheToggle)
{
    fixtures::ProgramHome home;
    home.WriteIni("[Quelbin]\r\nShowControl=0\r\n");
    quelbinApp app;
    app.InitInstance();
    SDIDecFrame& frame = *app.Frame;
    EXPECT_FALSE(frame.IsInserted(*app.ControlBar));
    EXPECT_FALSE(app.StatusBar->IsWindowVisible());
    // With the control bar out of the layout the client starts at the very top of the area. After
    // the toggle it starts lower by the bar's height.
    EXPECT_EQ(frame.GetClientWindow()->Attr.Y, frame.GetLayoutArea().top);
    // A hidden bar is left out of the layout but still exists as a child of the frame, so the
    // toggle only has to insert it.
    EXPECT_EQ(app.ControlBar->GetParent(), &frame);
    frame.PostMessage(WM_COMMAND, 225, 0);
    app.PumpWaitingMessages();
    EXPECT_TRUE(frame.IsInserted(*app.ControlBar));
    EXPECT_TRUE(app.StatusBar->IsWindowVisible());
    EXPECT_EQ(frame.GetClientWindow()->Attr.Y, frame.GetLayoutArea().top + app.ControlBar->Attr.H);
    frame.Destroy();
}

TEST(MenuEnablers, OnlyCommandsWithHandlersAreEnabled)
{
    Started s;
    SDIDecFrame& frame = s.Frame();
    for (int p = 0; p < 4; ++p)
        frame.UpdateMenuPopup(p);
    // Every command of the menu has its handler now.
    const UINT enabled[] = {24310, 24338, 225, 24371, 24372, 24373, 24375, 24377, 24378, 24341, 211, 222, 24342, 24343,
                            24332, 24333, 24334, 212, 24337, 223, 224, 226, 231, 232, 221, 24376};
    for (const UINT id : enabled)
        EXPECT_EQ(frame.GetMenu()->GetMenuState(id) & MF_GRAYED, 0u) << id;
    frame.Destroy();
}

namespace {

// Sets the default printer in WIN.INI as "name,driver,port". A null value removes the entry.
void WriteDevice(const char* value)
{
    WriteProfileString("windows", "device", value);
}

// Whether the printer object is still the one marked.
bool StillMarked(const quelbinApp& app)
{
    // The document name serves as the mark because a new printer starts without it. Comparing
    // addresses could mislead, as a new object may get the place of the deleted one.
    return app.Printer && app.Printer->GetQPrinter().docName() == "marked";
}

// Calls the application's own handler through its response table, with the section name in lParam
// as Windows passes it. The ASSERT needs a void function and leaves only this helper when it
// fails.
void SendWinIniChange(quelbinApp& app, const char* section)
{
    const TEventEntry* entry = app.FindMessage(WM_WININICHANGE);
    ASSERT_NE(entry, nullptr);
    app.Dispatch(*entry, 0, reinterpret_cast<LPARAM>(section));
}

} // namespace

// First shows that Print Setup creates the printer once and keeps it, then goes through the
// changes of WIN.INI that keep or replace it.
TEST(PrintSetup, OnePrinterServesEverySetUpUntilTheDefaultPrinterChanges)
{
    Started s;
    s.home.Drive.AddDirectory('c', "windows");
    WriteDevice("LaserWriter,PSCRIPT,LPT1:");
    PrintDialogs dialogs;
    SendWinIniChange(s.app, "windows");   // no printer yet: nothing
    EXPECT_EQ(s.app.Printer, nullptr);

    s.Command(24338);
    ASSERT_NE(s.app.Printer, nullptr);
    EXPECT_STREQ(s.app.Printer->GetSetup().GetDeviceName(), "LaserWriter");
    EXPECT_STREQ(s.app.Printer->GetSetup().GetDriverName(), "PSCRIPT");
    EXPECT_STREQ(s.app.Printer->GetSetup().GetOutputName(), "LPT1:");
    // Marked after the first setup, so the mark still being there after the second shows that the
    // same printer was used.
    s.app.Printer->GetQPrinter().setDocName("marked");
    s.Command(24338);
    EXPECT_TRUE(StillMarked(s.app));
    ASSERT_EQ(dialogs.Calls.size(), 2u);
    EXPECT_TRUE(dialogs.Calls[0].Setup);
    EXPECT_EQ(dialogs.Calls[0].Owner, s.Frame().GetHandle());
    EXPECT_EQ(dialogs.Calls[0].Device, "LaserWriter");

    // One change of WIN.INI: the new device entry, the section named in the message, and whether
    // the old printer should survive it.
    struct Case {
        const char* Device;   // null: the entry removed
        const char* Section;
        bool Kept;
    };
    // Each case starts from a printer made for "LaserWriter,PSCRIPT,LPT1:".
    const Case cases[] = {
        {"LaserWriter,PSCRIPT,LPT1:", "windows", true},
        {"LaserWriter,PSCRIPT,LPT2:", "devices", true},        // another section
        {"LaserWriter,PSCRIPT,LPT2:", "Windows", true},        // the case counts
        {"LaserWriter,PSCRIPT,LPT2:", nullptr, true},
        {"LaserWriter,PSCRIPT,LPT2:", "windows", false},
        {"Other,PSCRIPT,LPT1:", "windows", false},
        {"LaserWriter,PSCRIPT,FILE:,LPT1:", "windows", true},  // a later comma wins the port
        {"LaserWriter", "windows", false},                     // no commas
        {"LaserWriter,PSCRIPT", "windows", false},             // no port
        {nullptr, "windows", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Device ? c.Device : "(none)") << " in "
                                        << (c.Section ? c.Section : "(null)"));
        // The order matters: the old default must be in place when the printer is made, and the
        // new one is written only afterwards, so that the message finds a difference.
        WriteDevice("LaserWriter,PSCRIPT,LPT1:");
        delete s.app.Printer;
        // The application's pointer is replaced directly, so the old printer has to be deleted
        // first. Deleting null would do no harm.
        s.app.Printer = new TPrinter(&s.app);
        s.app.Printer->GetQPrinter().setDocName("marked");
        WriteDevice(c.Device);
        SendWinIniChange(s.app, c.Section);
        EXPECT_EQ(StillMarked(s.app), c.Kept);
        // Also holds for the removed entry: the marked printer is gone, but there is a new one in
        // its place.
        ASSERT_NE(s.app.Printer, nullptr);
        // A replaced printer must carry the new name, the text before the first comma:
        // "Other,PSCRIPT,LPT1:" gives "Other". Without a comma find returns npos and substr keeps
        // the whole text, "LaserWriter".
        if (!c.Kept && c.Device) {
            const std::string device = c.Device;
            EXPECT_EQ(s.app.Printer->GetSetup().GetDeviceName(), device.substr(0, device.find(',')));
        }
    }
    s.Frame().Destroy();
}

// ---- the keys of accelerator table 200 -----------------------------------------------------

namespace {

// A client that takes every command and records it.
class CommandRecorder : public TWindow {
public:
    CommandRecorder() : TWindow(nullptr, "") {}
    std::vector<UINT> Commands;
    void EvCommand(UINT id, HWND, UINT) override { Commands.push_back(id); }
    void EvCommandEnable(TCommandEnabler& enabler) override { enabler.Enable(true); }
};

Qt::Key QtKeyOf(WORD virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (virtualKey - 'A'));
    switch (virtualKey) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_F3: return Qt::Key_F3;
    default: ADD_FAILURE() << "no Qt key for " << virtualKey; return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers ModifiersOf(BYTE flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & FSHIFT)
        modifiers |= Qt::ShiftModifier;
    if (flags & FCONTROL)
        modifiers |= Qt::ControlModifier;
    if (flags & FALT)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace

TEST(AcceleratorTable, EveryKeyOfTable200TypedForRealRunsItsCommandOnce)
{
    framework::ResetKeyboard();
    TApplication app("AcceleratorTable200");
    framework::RegisterAccelerators(kAccelerators200);
    auto* client = new CommandRecorder;
    auto* frame = new TFrameWindow(nullptr, "Frame", client);
    frame->AccelTable = kAccelerators200.Id;
    app.SetMainWindow(frame);
    frame->MoveWindow(40, 30, 300, 200);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    app.PumpWaitingMessages();
    ASSERT_EQ(QApplication::activeWindow(), frame->GetHandle());
    for (std::size_t i = 0; i < kAccelerators200.Count; ++i) {
        const AcceleratorEntry& entry = kAccelerators200.Entries[i];
        SCOPED_TRACE(testing::Message() << "command " << entry.Command);
        client->Commands.clear();
        window_system_keys::Type(QtKeyOf(entry.Key), ModifiersOf(entry.Flags));
        EXPECT_EQ(client->Commands, std::vector<UINT>{entry.Command});
    }
    frame->Destroy();
    framework::ResetKeyboard();
}

TEST(AcceleratorTable, CtrlNAndCtrlHStartTheirSearchesInTheProgramsFrame)
{
    Started s;
    // c: is the one fixed drive.
    const std::string driveC = s.home.Drive.HostDir('c');
    dos::SetFileSystemProbe([driveC](const std::string& dir, dos::FileSystemInfo& info) {
        if (dir != driveC)
            return false;
        info.Type = "ext4";
        return true;
    });
    ASSERT_EQ(s.app.StartDir, "c:\\quelbin");
    ASSERT_EQ(s.app.SearchChanged, 0);
    s.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(s.app.SearchChanged, 1);   // the search ran
    // The cancel dialog went; the frame is active again, as a window
    // manager makes it.
    s.Frame().GetHandle()->activateWindow();
    s.app.PumpWaitingMessages();

    s.app.SearchChanged = 0;
    s.Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(s.app.StartDir, "c:\\");
    s.app.PumpWaitingMessages();   // the search it posts
    EXPECT_EQ(s.app.SearchChanged, 1);
    s.Frame().Destroy();
    dos::SetFileSystemProbe({});
}
