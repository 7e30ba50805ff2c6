// Dialogs from templates: modal and modeless runs, dialog units, control objects, colours.
#include "platform/framework/bitmap_font.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"
#include "platform/win/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Tests dialogs built from registered templates: how modal and modeless runs end, how dialog units
// become pixels, which object stands for which control, and how controls get their colours.
// FaceDialog serves most of the tests; it logs colour requests and commands and can post itself a
// command during set-up. Modal tests arrange their input before Execute, because Execute returns
// only after the dialog has ended. The fixture registers both templates and shows an owner window
// before each test.
constexpr UINT kTestDialog = 12200;
constexpr UINT kPlainDialog = 12300;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The shape of the cancel dialog, with a list added.
const framework::DialogControl kControls[] = {
    {12201, "STATIC", "", 2, 3, 134, 9, kChild | SS_CENTER},
    {-1, "STATIC", "", 10, 15, 119, 26, kChild | SS_GRAYFRAME},
    {-1, "STATIC", "Press the CANCEL button\nto discontinue processing", 15, 20, 108, 18, kChild | SS_CENTER},
    {12202, "LISTBOX", "", 2, 42, 40, 20, kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    {IDCANCEL, "BUTTON", "Cancel", 44, 46, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kTemplate = {
    "", 0, 0, 139, 64, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, "MS Sans Serif", 8, kControls};

const framework::DialogControl kPlainControls[] = {
    {IDOK, "BUTTON", "OK", 82, 48, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {998, "BUTTON", "&Help", 130, 48, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kPlain = {
    "About Quelbin", 12, 17, 204, 65, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8,
    kPlainControls};

// A dialog following the dialog conventions: face-coloured background and
// statics, every other kind the default.
class FaceDialog : public TDialog {
public:
    FaceDialog(TWindow* parent, UINT id) : TDialog(parent, id), FaceBrush(GetSysColor(COLOR_BTNFACE))
    {
        // Made with an id and no position: in kTestDialog the template's control 12201 supplies
        // the place and size.
        Message = new TStatic(this, 12201);
    }

    TStatic* Message;
    // A member, because EvCtlColor hands out its handle and the brush must outlive the painting
    // that uses it.
    TBrush FaceBrush;
    std::vector<UINT> Asked;
    std::vector<int> Commands;
    int EndOnSetup = 0;   // a command to post at set-up

    void SetupWindow() override
    {
        TDialog::SetupWindow();
        Message->SetText("Searching");
        if (EndOnSetup)
            PostMessage(WM_COMMAND, static_cast<WPARAM>(EndOnSetup));
    }

    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType)
    {
        Asked.push_back(ctlType);
        if (ctlType == CTLCOLOR_STATIC) {
            // The returned brush fills the control, while this colour goes behind the letters.
            // Without it the text could stand on a patch of another colour.
            SetBkColor(dc, FaceBrush.GetColor());
            return FaceBrush;
        }
        if (ctlType == CTLCOLOR_DLG)
            return FaceBrush;
        // Lists, buttons and other kinds get the base class's answer, which the colour test
        // expects to be the window colour.
        return TDialog::EvCtlColor(dc, child, ctlType);
    }

    void CmHelp() { Commands.push_back(998); }

    DECLARE_EVENT_TABLE(FaceDialog);
};

DEFINE_EVENT_TABLE(FaceDialog, TDialog)
    EV_WM_CTLCOLOR,
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

class Dialogs : public testing::Test {
protected:
    void SetUp() override
    {
        framework::RegisterDialogTemplate(kTestDialog, kTemplate);
        framework::RegisterDialogTemplate(kPlainDialog, kPlain);
        ASSERT_TRUE(owner.Create());
        owner.MoveWindow(100, 50, 400, 300);
        owner.Show(SW_SHOW);
    }

    TWindow owner{nullptr, "Owner"};
};

} // namespace

TEST_F(Dialogs, AModalDialogEndsWithTheCodeOfACommandPostedToIt)
{
    struct Case {
        int posted;
        int result;
    };
    for (const Case c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}}) {
        FaceDialog dialog(&owner, kTestDialog);
        dialog.EndOnSetup = c.posted;
        // Execute returns the id of the command that ended the dialog. By then the window is gone,
        // though the object can still be asked.
        EXPECT_EQ(dialog.Execute(), c.result);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_FALSE(dialog.IsModal());
    }
}

TEST_F(Dialogs, EnterEscapeAndTheCloseButtonAreCommandsTheDialogAnswers)
{
    // One object is executed three times and gets a new window for each run, while Commands keeps
    // growing over all of them.
    FaceDialog dialog(&owner, kPlainDialog);
    std::vector<int> results;
    QObject context;   // a step the dialog never ran is dropped with the test
    // Each pass of the dialog's loop sends one key or close request.
    QTimer::singleShot(0, &context, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.GetHandle(), &escape);
    });
    results.push_back(dialog.Execute());
    // The handle is fetched when the timer fires, inside the second run; the window of the first
    // run no longer exists.
    QTimer::singleShot(0, &context, [&] { dialog.GetHandle()->close(); });
    results.push_back(dialog.Execute());
    QTimer::singleShot(0, &context, [&] {
        // Help is sent first and must not end the dialog. If it did, this run's result would not
        // be the IDOK that Enter brings.
        dialog.HandleMessage(WM_COMMAND, MAKEWPARAM(998, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(998)));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.GetHandle(), &enter);   // the default button, OK
    });
    results.push_back(dialog.Execute());
    EXPECT_EQ(results, (std::vector<int>{IDCANCEL, IDCANCEL, IDOK}));
    EXPECT_EQ(dialog.Commands, (std::vector<int>{998}));   // Help left the dialog open
}

TEST_F(Dialogs, ControlsComeFromTheTemplateInDialogUnitsOfTheDialogFont)
{
    FaceDialog dialog(&owner, kTestDialog);
    ASSERT_TRUE(dialog.Create());

    const TSize base = dialog.GetBaseUnits();
    // The exact 6 by 13 is checked only where the platform fonts are available. The later checks
    // compute from the measured base, so they hold with another font too.
    if (framework::EnsurePlatformFonts()) {
        // MS Sans Serif 8 on 96 pixels per inch: the platform's 6 x 13.
        ASSERT_EQ(framework::ScreenLogPixelsY(), 96);
        EXPECT_EQ(base, TSize(6, 13));
        EXPECT_EQ(QFontInfo(dialog.GetDialogFont()->GetQFont()).family(), "MS Sans Serif");
    }
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With 6 x 13 the width 139 gives 208.5, rounded to 209, and the height 64 gives 104.
    auto px = [&](int units) { return MulDiv(units, base.cx, 4); };
    auto py = [&](int units) { return MulDiv(units, base.cy, 8); };
    EXPECT_EQ(dialog.GetClientRect(), TRect(0, 0, px(139), py(64)));

    // The program's object for 12201 holds the template's place; its text is
    // the one set at set-up.
    EXPECT_EQ(dialog.ChildWithId(12201), dialog.Message);
    EXPECT_EQ(dialog.Message->Attr.X, px(2));
    EXPECT_EQ(dialog.Message->Attr.Y, py(3));
    EXPECT_EQ(dialog.Message->GetClientRect(), TRect(0, 0, px(134), py(9)));
    EXPECT_EQ(dialog.Message->GetWindowText(), "Searching");

    // The dialog made objects for the controls nobody asked for.
    auto* list = dynamic_cast<TListBox*>(dialog.ChildWithId(12202));
    ASSERT_NE(list, nullptr);
    list->AddString("kernel");
    EXPECT_EQ(dialog.SendDlgItemMessage(12202, LB_GETCOUNT), 1);
    ASSERT_NE(dynamic_cast<TButton*>(dialog.ChildWithId(IDCANCEL)), nullptr);
    char text[32];
    // The length returned leaves out the terminating zero.
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL, text, sizeof text), 6);
    EXPECT_STREQ(text, "Cancel");
    // The template has five controls, so Message took the place of one and did not become a sixth
    // child.
    EXPECT_EQ(dialog.GetChildren().size(), 5u);

    // These are the edges of the grey frame, not its size: 10 + 119 = 129 and 15 + 26 = 41.
    TRect rect(10, 15, 129, 41);
    dialog.MapDialogRect(rect);
    EXPECT_EQ(rect, TRect(px(10), py(15), px(129), py(41)));
    dialog.Destroy();
}

TEST_F(Dialogs, ConversionRoundsEachCoordinateAsThePlatformDoes)
{
    const TSize base(6, 13);
    struct Case { int units, x, y; };
    // Results go to the nearest pixel, halves up. One unit across is 6 / 4 = 1.5, so 2; four units
    // down are 52 / 8 = 6.5, so 7; two units down are 26 / 8 = 3.25, so 3.
    const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {4, 6, 7}, {139, 209, 226}, {64, 96, 104}};
    for (const Case& c : cases) {
        EXPECT_EQ(framework::DialogUnitsToPixelsX(c.units, base), c.x) << c.units;
        EXPECT_EQ(framework::DialogUnitsToPixelsY(c.units, base), c.y) << c.units;
    }
    // Each edge is converted on its own: 1 gives 2 and 3 gives 5 in both directions.
    EXPECT_EQ(framework::MapDialogRect(TRect(1, 1, 3, 3), base), TRect(2, 2, 5, 5));
}

TEST_F(Dialogs, EachControlKindAsksTheDialogForItsColours)
{
    FaceDialog dialog(&owner, kTestDialog);
    ASSERT_TRUE(dialog.Create());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF white = GetSysColor(COLOR_WINDOW);

    EXPECT_EQ(dialog.GetCtlColors().Background, face);
    EXPECT_EQ(dialog.Message->GetCtlColors().Background, face);
    EXPECT_EQ(dialog.Message->GetCtlColors().TextBackground, face);
    EXPECT_EQ(dialog.ChildWithId(12202)->GetCtlColors().Background, white);   // a list keeps the default
    EXPECT_EQ(dialog.ChildWithId(IDCANCEL)->GetCtlColors().Background, white);

    // How often a kind asks is not fixed, so the log is sorted and its repeats removed. The
    // expected kinds are therefore listed in ascending order of their constants.
    std::vector<UINT> kinds = dialog.Asked;
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_EQ(kinds, (std::vector<UINT>{CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_DLG, CTLCOLOR_STATIC}));
    dialog.Destroy();
}

TEST_F(Dialogs, AControlObjectMadeAtSetUpTakesOverItsControl)
{
    // As the About box does: the static is attached after the dialog exists.
    class LateDialog : public TDialog {
    public:
        using TDialog::TDialog;
        TStatic* Version = nullptr;
        void SetupWindow() override
        {
            // The dialog already has an object for IDOK here, and this one replaces it although
            // the template calls the control a button. It is made before the base set-up, and the
            // text is set after it.
            Version = new TStatic(this, IDOK, 255);
            TDialog::SetupWindow();
            Version->SetText("Version 2.00.0011");
        }
    };
    LateDialog dialog(&owner, kPlainDialog);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.Version, nullptr);
    EXPECT_EQ(dialog.ChildWithId(IDOK), dialog.Version);
    EXPECT_TRUE(dialog.Version->IsWindow());
    EXPECT_EQ(dialog.Version->TextLimit, 255u);
    EXPECT_EQ(dialog.Version->GetWindowText(), "Version 2.00.0011");
    EXPECT_EQ(dialog.GetChildren().size(), 2u);   // the dialog's own object for the control is gone
    dialog.Destroy();
}

TEST_F(Dialogs, AModelessDialogLivesUntilDestroyedAndADisabledOwnerLeavesItUsable)
{
    FaceDialog dialog(&owner, kTestDialog);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.IsModal());
    // Disabling a Qt widget also disables the child widgets inside it, so the dialog and its
    // button are checked to have stayed out of that.
    owner.EnableWindow(false);
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_TRUE(dialog.GetHandle()->isEnabled());
    EXPECT_TRUE(dialog.ChildWithId(IDCANCEL)->GetHandle()->isEnabled());

    // Handled directly, without the queue, so the window is already gone on the next line.
    dialog.HandleMessage(WM_COMMAND, IDCANCEL, 0);   // CmCancel ends a modeless dialog
    EXPECT_FALSE(dialog.IsWindow());
    owner.EnableWindow(true);
}

TEST_F(Dialogs, AModelessDialogReachesTheScreenOnlyOnceTheMessagesRun)
{
    enum First { Nothing, Hidden, Destroyed };
    struct Case {
        const char* Name;
        First Before;   // what comes before the messages run
        bool OnScreen;
    };
    const Case cases[] = {
        {"the messages run", Nothing, true},
        {"hidden first", Hidden, false},
        {"destroyed first", Destroyed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FaceDialog dialog(&owner, kTestDialog);
        ASSERT_TRUE(dialog.Create());
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_FALSE(dialog.GetHandle()->isVisible());
        if (c.Before == Destroyed)
            dialog.Destroy();
        else if (c.Before == Hidden)
            dialog.Show(SW_HIDE);
        QCoreApplication::processEvents();
        if (!c.OnScreen) {
            EXPECT_TRUE(!dialog.IsWindow() || !dialog.GetHandle()->isVisible());
            continue;
        }
        ASSERT_TRUE(dialog.GetHandle()->isVisible());
        // Its owner's transient, at the place it was given.
        ASSERT_NE(dialog.GetHandle()->windowHandle(), nullptr);
        EXPECT_EQ(dialog.GetHandle()->windowHandle()->transientParent(), owner.GetHandle()->windowHandle());
        EXPECT_EQ(dialog.GetWindowRect().left, dialog.Attr.X);
        EXPECT_EQ(dialog.GetWindowRect().top, dialog.Attr.Y);
        dialog.Destroy();
    }
}

TEST_F(Dialogs, ADialogWithoutTemplateIsNotMade)
{
    // No template is registered under this id. Execute reports that as -1, which differs from the
    // ids a finished dialog returns here, and Create as false.
    TDialog dialog(&owner, 4242);
    EXPECT_EQ(dialog.Execute(), -1);
    EXPECT_FALSE(dialog.Create());
}

namespace {

class Clicks : public TWindow {
public:
    Clicks() : TWindow(nullptr, "Frame") {}
    int Count = 0;
    void CmGo() { ++Count; }
    DECLARE_EVENT_TABLE(Clicks);
};

DEFINE_EVENT_TABLE(Clicks, TWindow)
    EV_COMMAND(300, CmGo),
END_EVENT_TABLE;

} // namespace

TEST_F(Dialogs, ADisabledTopLevelWindowTakesNoInput)
{
    Clicks frame;
    // Made before the frame's window, so Create has to make the button's widget as well. Its id
    // 300 is what the event table ties to CmGo.
    auto* button = new TButton(&frame, 300, "&Go", 10, 10, 60, 24);
    ASSERT_TRUE(frame.Create());
    frame.Show(SW_SHOW);
    auto click = [&] {
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, button->GetHandle()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // A push button acts on the release, so both events are needed. The release names the left
        // button but reports none as still down.
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->GetHandle()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button->GetHandle(), &press);
        QApplication::sendEvent(button->GetHandle(), &release);
    };
    click();
    EXPECT_EQ(frame.Count, 1);
    frame.EnableWindow(false);
    click();
    EXPECT_EQ(frame.Count, 1);
    // The button's widget is still enabled, so the lost click was stopped by the frame's state and
    // not by the button's own.
    EXPECT_TRUE(button->GetHandle()->isEnabled());   // its controls look as they did
    frame.EnableWindow(true);
    click();
    EXPECT_EQ(frame.Count, 2);
}

TEST_F(Dialogs, CentringMovesTheDialogWithoutResizingIt)
{
    FaceDialog dialog(&owner, kTestDialog);
    ASSERT_TRUE(dialog.Create());
    const TRect parent = owner.GetWindowRect();
    const TRect own = dialog.GetWindowRect();
    const int x = parent.left + parent.Width() / 2 - own.Width() / 2;
    const int y = parent.top + parent.Height() / 2 - own.Height() / 2;
    dialog.CentreOnParent();
    EXPECT_EQ(dialog.GetWindowRect(), TRect(TPoint(x, y), own.Size()));
    dialog.Destroy();
}
