// The main frame: its first place on screens of several sizes, the place
// written back at its end, the show command, the minimum size, menu 200's
// texts and hints, accelerators 200 and the tool bar.
#include "app/application.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "platform/framework/accelerators.h"
#include "platform/framework/desktop.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/message_bar.h"
#include "resources/accelerators.h"
#include "tests/app/program_home.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Replaces the desktop rectangle for as long as the object lives, and its destructor takes the
// replacement away even when an ASSERT leaves the test early. The setting is global to the
// framework, so the tests declare this object before the application, which is then gone by the
// time the rectangle is reset.
struct Desktop {
    explicit Desktop(int w, int h) { framework::SetDesktopRect(TRect(0, 0, w, h)); }
    ~Desktop() { framework::SetDesktopRect(std::nullopt); }
};

// Takes a width and a height, while TRect's constructor takes the right and bottom edges: Rect(10,
// 20, 620, 440) is TRect(10, 20, 630, 460). The saved settings also hold width and height, so the
// expected values can be read against them directly.
TRect Rect(int x, int y, int w, int h)
{
    return TRect(x, y, x + w, y + h);
}

// Builds and shows the frame as the framework's run does.
SDIDecFrame& Start(quelbinApp& app, int cmdShow = SW_SHOWNORMAL)
{
    // The show command has to be in place before InitInstance, because setting up the main window
    // reads it and may replace it, as the show command tests check.
    app.nCmdShow = cmdShow;
    app.InitInstance();
    return *app.Frame;
}

} // namespace

TEST(FramePlacement, WithoutASavedPlaceTheFrameOpensCentredAndWritesNothingUnmoved)
{
    struct Case {
        int DesktopW, DesktopH;
        TRect Expected;
    };
    const Case cases[] = {
        {640, 480, Rect(10, 20, 620, 440)},
        {1024, 768, Rect(202, 164, 620, 440)},
        {600, 480, Rect(-10, 20, 620, 440)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.DesktopW << " x " << c.DesktopH);
        Desktop desktop(c.DesktopW, c.DesktopH);
        fixtures::ProgramHome home;
        quelbinApp app;
        SDIDecFrame& frame = Start(app);
        EXPECT_EQ(frame.GetWindowRect(), c.Expected);
        EXPECT_EQ(app.ScreenLocation.X, c.Expected.left);
        frame.Destroy();
        EXPECT_EQ(home.SavedPlace(), "");
    }
}

TEST(FramePlacement, ASavedPlaceIsUsedAndOnlyTheWidthTellsWhetherThereIsOne)
{
    Desktop desktop(1024, 768);
    struct Case {
        const char* Saved;
        TRect Expected;
        int CmdShow;
    };
    // The fields are x, y, width, height and the maximized flag. A width of 0 means no saved
    // place, so 5, 6 and 300 are ignored and the frame is centred; the flag is still obeyed, as
    // the third case shows. With only four numbers the whole line counts for nothing, though its
    // width of 3 is not 0.
    const Case cases[] = {
        {"30,40,600,450,0", Rect(30, 40, 600, 450), SW_SHOWNORMAL},
        {"5,6,0,300,0", Rect(202, 164, 620, 440), SW_SHOWNORMAL},
        {"5,6,0,300,1", Rect(202, 164, 620, 440), SW_SHOWMAXIMIZED},
        {"1,2,3,4", Rect(202, 164, 620, 440), SW_SHOWNORMAL},   // four numbers: none saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Saved);
        fixtures::ProgramHome home;
        home.WriteIni(std::string("[Quelbin]\r\nScreenLocation=") + c.Saved + "\r\n");
        quelbinApp app;
        app.nCmdShow = SW_SHOWNORMAL;
        // InitMainWindow is called directly, without the rest of InitInstance, so that the show
        // command it chose and the rectangle of the created frame can each be checked on their
        // own.
        app.InitMainWindow();
        EXPECT_EQ(app.nCmdShow, c.CmdShow);
        ASSERT_TRUE(app.Frame->Create());
        // The restored rectangle is compared because one case asks for a maximized frame, whose
        // window rectangle need not be its normal one.
        EXPECT_EQ(app.Frame->GetRestoredRect(), c.Expected);
        app.Frame->Destroy();
    }
}

TEST(FramePlacement, ASavedPlaceOffTheDesktopOrBelowTheMinimumIsTakenAsNone)
{
    Desktop desktop(1024, 768);
    const TRect centred = Rect(202, 164, 620, 440);
    struct Case {
        const char* Saved;
        TRect Expected;
    };
    const Case cases[] = {
        {"-5000,-5000,-100,-100,0", centred},
        {"99999,0,620,440,0", centred},            // x wraps to -31073
        {"1024,0,620,440,0", centred},             // just right of the desktop
        {"-620,0,620,440,0", centred},             // just left of it
        {"0,768,620,440,0", centred},              // just below it
        {"100,100,479,440,0", centred},            // narrower than the minimum
        {"100,100,620,359,0", centred},
        {"-619,-439,620,440,0", Rect(-619, -439, 620, 440)},   // one pixel on the desktop
        {"1023,767,480,360,0", Rect(1023, 767, 480, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Saved);
        fixtures::ProgramHome home;
        home.WriteIni(std::string("[Quelbin]\r\nScreenLocation=") + c.Saved + "\r\n");
        quelbinApp app;
        SDIDecFrame& frame = Start(app);
        EXPECT_EQ(frame.GetWindowRect(), c.Expected);
        frame.Destroy();
        // Unmoved, the frame writes nothing: the file keeps what it held.
        EXPECT_EQ(home.SavedPlace(), c.Saved);
    }
    fixtures::ProgramHome home;
    home.WriteIni("[Quelbin]\r\nScreenLocation=-5000,-5000,-100,-100,1\r\n");
    quelbinApp app;
    SDIDecFrame& frame = Start(app);
    EXPECT_EQ(app.nCmdShow, SW_SHOWMAXIMIZED);   // the saved flag still applies
    frame.Show(SW_RESTORE);
    EXPECT_EQ(frame.GetWindowRect(), centred);
    frame.MoveWindow(40, 50, 620, 440);
    frame.Destroy();
    EXPECT_EQ(home.SavedPlace(), "40,50,620,440,0");
}

TEST(FramePlacement, TheShowCommandIsNormalExceptHiddenMinimizedOrASavedMaximizedFrame)
{
    struct Case {
        int Given;
        bool SavedMaximized;
        int Shown;
    };
    // A plain request for a minimized or maximized window is turned into a normal one, while
    // SW_SHOWMINNOACTIVE and SW_HIDE pass through unchanged. A saved maximized flag outranks even
    // those two, so a start with SW_HIDE then ends as SW_SHOWMAXIMIZED.
    const Case cases[] = {
        {SW_SHOWMINIMIZED, false, SW_SHOWNORMAL}, {SW_SHOWMAXIMIZED, false, SW_SHOWNORMAL},
        {SW_SHOWMINNOACTIVE, false, SW_SHOWMINNOACTIVE}, {SW_HIDE, false, SW_HIDE},
        {SW_HIDE, true, SW_SHOWMAXIMIZED}, {SW_SHOWMINNOACTIVE, true, SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Given << (c.SavedMaximized ? " saved maximized" : ""));
        fixtures::ProgramHome home;
        if (c.SavedMaximized)
            home.WriteIni("[Quelbin]\r\nScreenLocation=10,10,500,400,1\r\n");
        quelbinApp app;
        app.nCmdShow = c.Given;
        app.InitMainWindow();
        EXPECT_EQ(app.nCmdShow, c.Shown);
        // The frame was never created as a window here, so there is no Destroy to call; it is
        // detached from the application first and then deleted.
        delete app.SetMainWindow(nullptr);
    }
}

TEST(FramePlacement, TheEndWritesTheNormalRectangleAndTheMaximizedFlag)
{
    Desktop desktop(1024, 768);
    {
        SCOPED_TRACE("moved only");
        fixtures::ProgramHome home;
        quelbinApp app;
        SDIDecFrame& frame = Start(app);
        frame.MoveWindow(50, 60, 620, 440);
        frame.Destroy();
        EXPECT_EQ(home.SavedPlace(), "50,60,620,440,0");
    }
    fixtures::ProgramHome home;
    home.WriteIni("[Quelbin]\r\nScreenLocation=30,40,600,450,0\r\n");
    {
        SCOPED_TRACE("closed maximized");
        quelbinApp app;
        SDIDecFrame& frame = Start(app);
        frame.Show(SW_SHOWMAXIMIZED);
        EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE);
        frame.Destroy();
        EXPECT_EQ(home.SavedPlace(), "30,40,600,450,1");
    }
    {
        SCOPED_TRACE("opens maximized and restores to the saved rectangle");
        quelbinApp app;
        SDIDecFrame& frame = Start(app, SW_SHOWNORMAL);
        EXPECT_EQ(app.nCmdShow, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE);
        frame.Show(SW_RESTORE);
        EXPECT_EQ(frame.GetWindowRect(), Rect(30, 40, 600, 450));
        frame.Destroy();
        EXPECT_EQ(home.SavedPlace(), "30,40,600,450,0");
    }
    {
        SCOPED_TRACE("closed minimized");
        quelbinApp app;
        SDIDecFrame& frame = Start(app);
        frame.MoveWindow(70, 80, 610, 430);
        frame.Show(SW_SHOWMINIMIZED);
        EXPECT_TRUE(frame.GetStyle() & WS_MINIMIZE);
        frame.Destroy();
        EXPECT_EQ(home.SavedPlace(), "70,80,610,430,0");
    }
}

// The limit is checked twice: as the frame reports it, and as it acts on a move from code. Asking
// for 300 by 200 must give 480 by 360, so both dimensions are raised.
TEST(FrameSize, TheFrameCannotBeMadeSmallerThan480By360)
{
    fixtures::ProgramHome home;
    quelbinApp app;
    SDIDecFrame& frame = Start(app);
    EXPECT_EQ(frame.GetMinMaxInfo().ptMinTrackSize.x, 480);
    EXPECT_EQ(frame.GetMinMaxInfo().ptMinTrackSize.y, 360);
    frame.MoveWindow(10, 10, 300, 200);
    EXPECT_EQ(frame.GetWindowRect().Size(), TSize(480, 360));
    EXPECT_STREQ(frame.GetClassName(), "QuelbinFrame");
    // The main window's set-up shows the default start directory, the program's own.
    EXPECT_STREQ(frame.GetCaption(), "Quelbin [c:\\quelbin]");
    EXPECT_NE(dynamic_cast<quelbinWindow*>(frame.GetClientWindow()), nullptr);
    frame.Destroy();
}

TEST(FrameMenu, EveryItemOfMenu200HasItsTextAndItsHintReachesTheStatusBar)
{
    struct Item {
        int Popup;
        UINT Id;
        const char* Text;
        const char* Hint;
    };
    // Popup is the position in the menu bar, and Id is the command number kept in the action's
    // data. The key name after the tab is only compared as text here; FrameAccelerators checks
    // what the keys do.
    const Item items[] = {
        {0, 24332, "&Open Prior DLL Search\tCtrl+O", "Opens a previously saved DLL Search"},
        {0, 24333, "&Save Current DLL Search\tCtrl+S", "Saves the current DLL search information"},
        {0, 24334, "&Export Current DLL Search", "Exports the current DLL search information"},
        {0, 24341, "Start &New DLL Search\tCtrl+N", "Start a new search for DLL information"},
        {0, 24342, "Choose Search &Directory\tCtrl+D", "Choose directories to use as search starting locations"},
        {0, 24343, "Choose &Multiple Drives\tCtrl+M", "Choose multiple disk drives to include in the search"},
        {0, 211, "All Fixed &Hard Drives Searched\tCtrl+H", "Search all Fixed Hard Disk Drives on Your Computer"},
        {0, 212, "&Trashcan Maintenance", "Perform Trashcan maintenance"},
        {0, 24337, "&Print...\tCtrl+P", "Print Search Information"},
        {0, 24338, "P&rint Setup...", "Setup print characteristics"},
        {0, 24310, "E&xit\tAlt+F4", "Quits quelbin"},
        {1, 221, "Show Executable Usage &Tree", "Show the DLL useage tree for this Executable"},
        {1, 222, "Show &Information for Filename", "Look at the Executable File Information"},
        {1, 223, "Show Exceptions in &Color", "Enable/Disable showing the exceptions in color in the Filename List"},
        {1, 224, "Show Fulltime &Detailed Information for File",
         "Enable/Disable showing the detailed internal information for Filename"},
        {1, 225, "Show Control and Status &Bar",
         "Enable/Disable showing the Control Bar at top and Status Bar at Bottom of Window"},
        {1, 226, "Show T&rashcan", "Enable/Disable showing the Trashcan Button on main Window"},
        {2, 231, "&Exception Reporting Options", "Select the options to use for Exception Reporting"},
        {2, 232, "&Report Printing Options", "Specify the Report you want printed"},
        {3, 24371, "&Index\tF1", "Help table of contents"},
        {3, 24378, "In&troduction", "Introduction to Quelbin"},
        {3, 24373, "&Commands", "Commands available for Quelbin"},
        {3, 24377, "&Search for Help on...", "Search for specific Help topics"},
        {3, 24372, "&Keyboard", "Help with using the Keyboard in Quelbin"},
        {3, 24375, "&Using help", "Help on using online Help"},
        {3, 24376, "&About...", "About the Quelbin application"},
    };
    const char* const popups[][2] = {{"&File", "File/document operations"},
                                     {"&Display", "Screen formating and display operations"},
                                     {"&Options", "Option operations"},
                                     {"&Help", "Access online help"}};
    fixtures::ProgramHome home;
    quelbinApp app;
    SDIDecFrame& frame = Start(app);
    QMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 4);
    // Hints replace this text for a while, so it is set first to have something known to come back
    // to at the end.
    app.StatusBar->SetText("Ready");
    for (int p = 0; p < 4; ++p) {
        QAction* popup = bar->actions()[p];
        EXPECT_EQ(popup->text().toStdString(), popups[p][0]);
        // Emitting the signal stands in for the mouse passing over the popup's title, so no menu
        // has to be opened.
        Q_EMIT bar->hovered(popup);
        EXPECT_EQ(app.StatusBar->GetText(), popups[p][1]);
    }
    std::vector<int> counts(4, 0);
    for (const Item& item : items) {
        SCOPED_TRACE(item.Id);
        QMenu* menu = bar->actions()[item.Popup]->menu();
        QAction* found = nullptr;
        // Separators are left out of the search because they carry no command; they are counted
        // separately below.
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->data().toUInt() == item.Id)
                found = a;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text().toStdString(), item.Text);
        found->hover();
        EXPECT_EQ(app.StatusBar->GetText(), item.Hint);
        ++counts[static_cast<std::size_t>(item.Popup)];
    }
    // The last hint came from the Help popup, yet hiding the File popup is enough to bring "Ready"
    // back.
    Q_EMIT bar->actions()[0]->menu()->aboutToHide();
    EXPECT_EQ(app.StatusBar->GetText(), "Ready");
    // Every item is in the table: the separators are the rest.
    const int separators[] = {4, 1, 0, 1};
    // An item missing from the table would make the menu longer than the sum: File must have 11
    // items and 4 separators, 15 actions in all, and Help 7 and 1, which is 8.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(bar->actions()[p]->menu()->actions().size(), counts[static_cast<std::size_t>(p)] + separators[p]);
    frame.Destroy();
}

namespace {

// A client that takes every command and records it.
class Recorder : public TWindow {
public:
    Recorder() : TWindow(nullptr, "") {}
    std::vector<UINT> Commands;
    // The base class is not called, so a command ends here and only its number is kept.
    void EvCommand(UINT id, HWND, UINT) override { Commands.push_back(id); }
    // Answering yes to every query keeps disabled commands out of the picture, so what is recorded
    // depends on the accelerator table.
    void EvCommandEnable(TCommandEnabler& e) override { e.Enable(true); }
};

} // namespace

// Command 0 marks keys that must produce nothing: P without Ctrl, and F1, which the Help menu's
// text names but this table does not turn into a command. Delete appears three times because the
// modifier alone decides between 24325, 24322 and 24326.
TEST(FrameAccelerators, EachKeyOfTable200ReachesItsCommand)
{
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        UINT Command;
    };
    const Case cases[] = {
        {Qt::Key_H, Qt::ControlModifier, 211},      {Qt::Key_O, Qt::ControlModifier, 24332},
        {Qt::Key_S, Qt::ControlModifier, 24333},    {Qt::Key_N, Qt::ControlModifier, 24341},
        {Qt::Key_D, Qt::ControlModifier, 24342},    {Qt::Key_M, Qt::ControlModifier, 24343},
        {Qt::Key_P, Qt::ControlModifier, 24337},    {Qt::Key_Delete, Qt::NoModifier, 24325},
        {Qt::Key_Delete, Qt::ShiftModifier, 24322}, {Qt::Key_Insert, Qt::ControlModifier, 24323},
        {Qt::Key_Insert, Qt::ShiftModifier, 24324}, {Qt::Key_Delete, Qt::ControlModifier, 24326},
        {Qt::Key_Backspace, Qt::AltModifier, 24321}, {Qt::Key_F3, Qt::NoModifier, 24353},
        {Qt::Key_P, Qt::NoModifier, 0},             {Qt::Key_F1, Qt::NoModifier, 0},
    };
    TApplication app("FrameAccel200");
    // A plain TApplication is used instead of quelbinApp, so the test registers the table itself
    // before the frame that names it by number is created.
    framework::RegisterAccelerators(kAccelerators200);
    auto* frame = new TFrameWindow(nullptr, "Frame", new Recorder);
    // The cast relies on the frame having been given a Recorder as its client in the line above.
    auto& client = static_cast<Recorder&>(*frame->GetClientWindow());
    frame->AccelTable = 200;
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        client.Commands.clear();
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers);
        // The key goes to the client, as it would with the focus there, and must come back to it
        // as a command through the frame's table.
        QCoreApplication::sendEvent(client.GetHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, c.Key, c.Modifiers);
        QCoreApplication::sendEvent(client.GetHandle(), &release);
        // The whole list is compared after both press and release, so a key that sent its command
        // twice would fail too.
        EXPECT_EQ(client.Commands, c.Command ? std::vector<UINT>{c.Command} : std::vector<UINT>{});
    }
    // The keyboard state belongs to the framework and not to this application, so it is cleared
    // before another test runs.
    framework::ResetKeyboard();
}

TEST(FrameToolBar, TheButtonsStandInTheTablesOrderAndOnlyAnsweredCommandsAreEnabled)
{
    fixtures::ProgramHome home;
    quelbinApp app;
    SDIDecFrame& frame = Start(app);
    ASSERT_NE(app.ControlBar, nullptr);
    std::vector<int> ids;
    std::vector<int> separators;
    for (const auto& g : app.ControlBar->GetGadgets()) {
        if (auto* s = dynamic_cast<TSeparatorGadget*>(g.get())) {
            ids.push_back(0);
            separators.push_back(s->GetSize());
        } else {
            auto& b = dynamic_cast<TButtonGadget&>(*g);
            ids.push_back(b.GetId());
            EXPECT_EQ(b.GetBitmapId(), static_cast<UINT>(b.GetId()));
            EXPECT_EQ(b.GetType(), TButtonGadget::Command);
            EXPECT_FALSE(b.GetRepeat());
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{24332, 24333, 0, 24341, 24342, 24343, 211, 0, 221, 222, 0, 24337, 0, 24371}));
    EXPECT_EQ(separators, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(app.ControlBar->GetHintMode(), TGadgetWindow::EnterHints);
    EXPECT_EQ(app.StatusBar->GetModeIndicators(), 0x1Eu);
    EXPECT_TRUE(frame.IsInserted(*app.ControlBar));
    EXPECT_TRUE(frame.IsInserted(*app.StatusBar));

    // Created disabled; the idle pass asks the enablers. Of the buttons
    // only help, the search commands, information, the search files, Print and the usage tree are answered yet.
    EXPECT_FALSE(app.ControlBar->GadgetWithId(24371)->GetEnabled());
    frame.IdleAction(0);
    for (const int id : ids) {
        if (id) {
            EXPECT_EQ(app.ControlBar->GadgetWithId(id)->GetEnabled(), id == 24371 || id == 24341 || id == 211 || id == 222 ||
                                                                 id == 24342 || id == 24343 || id == 24332 ||
                                                                 id == 24333 || id == 24334 || id == 24337 || id == 221)
                << id;
        }
    }
    frame.Destroy();
}
