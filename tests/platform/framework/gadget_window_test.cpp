// Gadget windows and the status bar's modes: the buttons' places, their
// enabling from the idle pass, clicks and hints; the lock-key indicators;
// the printer's default from WIN.INI and the desktop rectangle.
#include "platform/framework/application.h"
#include "platform/framework/desktop.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/message_bar.h"
#include "platform/framework/printer.h"
#include "platform/framework/resource_data.h"
#include "platform/profile/profile.h"
#include "platform/win/strings.h"
#include "tests/fixtures/temp_drive.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A 16 x 15 glyph.
const char* const kGlyph[] = {
    "16 15 2 1", ". c None", "k c #000000",
    "kkkkkkkkkkkkkkkk", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "kkkkkkkkkkkkkkkk",
};

// One number serves as the bitmap's id, the command's id and the gadget's id, so
// GadgetWithId(kFirst) finds the button that sends command 801. 801 is also the id of the string
// that holds its hint.
enum : UINT { kFirst = 801, kSecond = 802 };

// The table below answers kFirst and leaves kSecond without a handler. That difference is what the
// idle pass has to discover when it enables one button and leaves the other grey.
class Client : public TWindow {
public:
    Client() : TWindow(nullptr, "") {}
    // One entry for each run, in order, so a command run twice shows as well as one that is
    // missing.
    std::vector<UINT> Ran;
    void CmFirst() { Ran.push_back(kFirst); }
    DECLARE_EVENT_TABLE(Client);
};

DEFINE_EVENT_TABLE(Client, TWindow)
    EV_COMMAND(kFirst, CmFirst),
END_EVENT_TABLE;

// Sends a press and a release straight to the widget, so both are handled before this returns. r
// is in the widget's own coordinates, and the press falls 3 pixels inside its corner. With
// releaseInside false the release comes 200 pixels right of r, which must cancel the click.
void Click(QWidget* widget, const TRect& r, bool releaseInside = true)
{
    const QPointF at(r.left + 3, r.top + 3);
    const QPointF out(r.right + 200, r.top + 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    const QPointF end = releaseInside ? at : out;
    // Qt gives the buttons still held after the event, hence NoButton here where the press has
    // LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, end, widget->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A move with no button held, so what follows from it is due to the mouse being over a place and
// not to a press.
void MoveTo(QWidget* widget, int x, int y)
{
    const QPointF at(x, y);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// The keyboard is reset on both sides of a test because the lock keys' state belongs to no window:
// a test that leaves Insert or Scroll Lock on would otherwise change the next one.
struct Bar : ::testing::Test {
    void SetUp() override
    {
        framework::RegisterImage({ImageResource::Bitmap, kFirst, kGlyph, 0, 0});
        framework::RegisterImage({ImageResource::Bitmap, kSecond, kGlyph, 0, 0});
        // The text before the line break is the hint for the status bar; the hint test expects
        // that part alone.
        win::AddString(kFirst, "Runs the first\nFirst");
        framework::ResetKeyboard();
    }
    void TearDown() override { framework::ResetKeyboard(); }
};

} // namespace

using GadgetWindow = Bar;

TEST_F(GadgetWindow, ButtonsTileInOrderAndTheIdlePassEnablesWhatIsAnswered)
{
    TApplication app("GadgetTest");
    TDecoratedFrame frame(nullptr, "Frame", new Client, true);
    auto* bar = new TControlBar(&frame);
    bar->Insert(*new TButtonGadget(kFirst, kFirst));
    bar->Insert(*new TButtonGadget(kSecond, kSecond), TGadgetWindow::Before);   // first of all
    // The order grows from first, to second, first, and then to second, separator, first. The
    // separator needs its neighbour named, or it would not be tied to a place between the two
    // buttons.
    bar->Insert(*new TSeparatorGadget(10), TGadgetWindow::After, bar->GadgetWithId(kSecond));
    frame.Insert(*bar, TDecoratedFrame::Top);
    ASSERT_TRUE(frame.Create());

    ASSERT_EQ(bar->NumGadgets(), 3u);
    const TRect second = bar->GadgetWithId(kSecond)->GetBounds();
    const TRect first = bar->GadgetWithId(kFirst)->GetBounds();
    // The 16 x 15 glyph gains 8 pixels across and 7 down.
    EXPECT_EQ(second.Size(), TSize(24, 22));   // the glyph and the button's edges
    // The separator has no bounds checked of its own; its width of 10 shows as the gap between the
    // buttons.
    EXPECT_EQ(first.left, second.right + 10);
    // The bar is as high as a button, 22, and 6 pixels more for its margins and edges, 28 in all.
    EXPECT_EQ(bar->Attr.H, 22 + 2 + 2 + 2);

    EXPECT_FALSE(bar->GadgetWithId(kFirst)->GetEnabled());   // made disabled
    // Enabling changes in this pass and not when the frame is created, so the check before it and
    // the ones after it belong together.
    frame.IdleAction(0);
    EXPECT_TRUE(bar->GadgetWithId(kFirst)->GetEnabled());
    EXPECT_FALSE(bar->GadgetWithId(kSecond)->GetEnabled());

    auto& client = static_cast<Client&>(*frame.GetClientWindow());
    Click(bar->GetHandle(), first);
    EXPECT_TRUE(client.Ran.empty());   // posted
    // The click queues the command, and the client hears of it when the queue is pumped.
    app.PumpWaitingMessages();
    EXPECT_EQ(client.Ran, std::vector<UINT>{kFirst});
    Click(bar->GetHandle(), first, false);   // released elsewhere
    Click(bar->GetHandle(), second);         // disabled
    // Without this pump the check below would pass even if one of the two clicks had wrongly
    // posted a command, since it would still be waiting in the queue.
    app.PumpWaitingMessages();
    EXPECT_EQ(client.Ran, std::vector<UINT>{kFirst});

    // Remove hands the gadget back to the caller, who has to delete it. The separator and the
    // first button stay.
    delete bar->Remove(*bar->GadgetWithId(kSecond));
    EXPECT_EQ(bar->NumGadgets(), 2u);
}

TEST_F(GadgetWindow, EnterHintsShowTheButtonsHintWhileTheMouseIsOverIt)
{
    TApplication app("GadgetHints");
    TDecoratedFrame frame(nullptr, "Frame", new Client, true);
    auto* bar = new TControlBar(&frame);
    bar->Insert(*new TButtonGadget(kFirst, kFirst, TButtonGadget::Command, true));
    auto* status = new TStatusBar(&frame);
    frame.Insert(*bar, TDecoratedFrame::Top);
    frame.Insert(*status, TDecoratedFrame::Bottom);
    ASSERT_TRUE(frame.Create());
    status->SetText("Ready");
    const TRect r = bar->GadgetWithId(kFirst)->GetBounds();

    // In this mode passing over the button must leave the status text as it is.
    bar->SetHintMode(TGadgetWindow::PressHints);
    MoveTo(bar->GetHandle(), r.left + 2, r.top + 2);
    EXPECT_EQ(status->GetText(), "Ready");
    // The mouse leaves the button before the mode changes, so that the next move onto it counts as
    // entering.
    MoveTo(bar->GetHandle(), r.right + 50, r.top + 2);

    bar->SetHintMode(TGadgetWindow::EnterHints);
    MoveTo(bar->GetHandle(), r.left + 2, r.top + 2);
    EXPECT_EQ(status->GetText(), "Runs the first");
    // Leaving takes the hint away and uncovers "Ready", which the status bar kept beneath it.
    MoveTo(bar->GetHandle(), r.right + 50, r.top + 2);
    EXPECT_EQ(status->GetText(), "Ready");
}

using StatusModes = Bar;

TEST_F(StatusModes, TheIndicatorsFollowTheLockKeysThatReachTheProgram)
{
    TApplication app("StatusModes");
    TWindow parent(nullptr, "Parent");
    // The third argument chooses the indicators this bar has. Scroll Lock is left out on purpose,
    // to tell a key's state from an indicator for it.
    auto* status = new TStatusBar(&parent, TStatusBar::Recessed,
                                  TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::Overtype);
    ASSERT_TRUE(parent.Create());
    // A first pass with no key pressed gives the starting state, all off.
    status->IdleAction(0);
    EXPECT_FALSE(status->GetModeIndicator(TStatusBar::CapsLock));
    EXPECT_GT(status->ExtrasWidth(), 0);

    // A press and its release together make one stroke, which turns a lock key over once. The keys
    // go to the status bar's own widget, though the state they change is the whole program's.
    auto press = [&](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(status->GetHandle(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(status->GetHandle(), &up);
    };
    press(Qt::Key_CapsLock);
    press(Qt::Key_Insert);
    press(Qt::Key_ScrollLock);   // not shown by this bar
    // The indicators are read after an idle pass, the moment at which they are brought in line
    // with the keys.
    status->IdleAction(0);
    EXPECT_TRUE(status->GetModeIndicator(TStatusBar::CapsLock));
    EXPECT_TRUE(status->GetModeIndicator(TStatusBar::Overtype));
    EXPECT_FALSE(status->GetModeIndicator(TStatusBar::NumLock));
    EXPECT_FALSE(status->GetModeIndicator(TStatusBar::ScrollLock));
    // The low bit of GetKeyState is the toggle. It is on although the bar reports Scroll Lock as
    // off, so the keyboard keeps keys the bar does not show.
    EXPECT_EQ(GetKeyState(VK_SCROLL) & 1, 1);

    // The second stroke turns Caps Lock off again: the indicator follows the toggle and not the
    // mere fact of a press.
    press(Qt::Key_CapsLock);
    status->IdleAction(0);
    EXPECT_FALSE(status->GetModeIndicator(TStatusBar::CapsLock));
    EXPECT_STREQ(TStatusBar::IndicatorText(TStatusBar::NumLock), "NUM");
}

TEST(Printer, TheDefaultPrinterIsWinInisDeviceEntry)
{
    fixtures::TempDrive drive;
    drive.AddDirectory('c', "windows");
    struct Case {
        const char* Entry;
        bool Found;
        const char* Device;
        const char* Driver;
        const char* Port;
    };
    const Case cases[] = {
        {"HP LaserJet,HPPCL,LPT1:", true, "HP LaserJet", "HPPCL", "LPT1:"},
        {"Alone", true, "Alone", "", ""},
        {"A,B", true, "A", "B", ""},
        {"A,B,FILE:,COM2:", true, "A", "B", "COM2:"},
        {nullptr, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry ? c.Entry : "(none)");
        WriteProfileString("windows", "device", c.Entry);
        string device, driver, port;
        EXPECT_EQ(TPrinter::ReadDefaultPrinter(device, driver, port), c.Found);
        EXPECT_EQ(device, c.Device);
        EXPECT_EQ(driver, c.Driver);
        EXPECT_EQ(port, c.Port);
        TPrinter printer;
        EXPECT_EQ(printer.GetSetup().Error, 0u);   // without one, the PDF output prints
        if (!c.Found) {
            EXPECT_EQ(printer.GetQPrinter().outputFormat(), QPrinter::PdfFormat);
        }
        EXPECT_STREQ(printer.GetSetup().GetDeviceName(), c.Device);
    }
}

TEST(Printer, TheSetUpDialogGoesThroughTheResponder)
{
    std::vector<framework::PrintDialogCall> calls;
    // The responder stands in for the dialog and answers as if the user had pressed OK, so the
    // test needs nobody at the screen.
    framework::SetPrintDialogResponder([&](const framework::PrintDialogCall& call, QPrinter&) {
        calls.push_back(call);
        return IDOK;
    });
    TApplication app("PrinterSetup");
    auto* printer = new TPrinter(&app);   // goes with the application
    TWindow owner(nullptr, "Owner");
    ASSERT_TRUE(owner.Create());
    printer->Setup(&owner);
    // The responder holds a reference to calls, a local, and so must be taken out before this test
    // ends.
    framework::SetPrintDialogResponder({});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Setup);
    EXPECT_EQ(calls[0].Owner, owner.GetHandle());
    EXPECT_EQ(printer->GetApplication(), &app);
}

TEST(Desktop, TheDesktopIsTheScreenUnlessATestGivesAnother)
{
    RECT r;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_GT(r.right - r.left, 0);
    framework::SetDesktopRect(TRect(0, 0, 640, 480));
    // A null window stands for the desktop, as the handle from GetDesktopWindow does above.
    ASSERT_TRUE(GetWindowRect(nullptr, &r));
    EXPECT_EQ(TRect(r.left, r.top, r.right, r.bottom), TRect(0, 0, 640, 480));
    // The replaced rectangle is shared by the whole program; giving none brings the real screen
    // back for the tests that follow.
    framework::SetDesktopRect(std::nullopt);
    TApplication app("DesktopTest");
    TWindow window(nullptr, "W");
    // The place and size are set before Create, which makes the widget from them.
    window.Attr.X = 10;
    window.Attr.Y = 20;
    window.Attr.W = 300;
    window.Attr.H = 200;
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(GetWindowRect(window.GetHandle(), &r));
    EXPECT_EQ(r.left, 10);
    // The address of a RECT is no window's handle. The call has to answer false and not treat the
    // pointer as a window.
    EXPECT_FALSE(GetWindowRect(reinterpret_cast<HWND>(&r), &r));
}
