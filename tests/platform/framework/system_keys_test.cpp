// The system menu's key, typed for real: Alt+F4 closes a frame through its
// closing question and is Cancel in a dialog, in every window that has a
// system menu, while Alt alone still gives the keyboard to the menu bar.
#include "platform/framework/application.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/list_box.h"
#include "platform/framework/menu.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QApplication>
#include <QMenuBar>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

using window_system_keys::Type;

using M = MenuItemResource;

constexpr UINT kMenuId = 1300;
constexpr UINT kWithSystemMenu = 1310;
constexpr UINT kWithoutSystemMenu = 1311;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const M kItems[] = {
    {M::Popup, 0, "&File", 0},
    {M::Item, CM_EXIT, "E&xit\tAlt+F4", 0},
    {M::EndPopup, 0, nullptr, 0},
};
const MenuResource kMenu{kMenuId, kItems, sizeof kItems / sizeof kItems[0]};

const framework::DialogControl kControls[] = {
    {IDOK, "BUTTON", "OK", 10, 10, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 60, 10, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kCaptioned = {
    "Keys", 10, 10, 120, 40, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8,
    kControls};
// The cancel dialog's frame: no caption, no system menu.
const framework::DialogTemplate kBare = {
    "", 10, 10, 120, 40, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, "MS Sans Serif", 8, kControls};

// Answers the closing question as told and counts the asks.
class ClosingApp : public TApplication {
public:
    ClosingApp() : TApplication("SystemKeysTest") {}
    bool CanClose() override
    {
        ++Asked;
        return Answer && TApplication::CanClose();
    }
    int Asked = 0;
    bool Answer = false;
};

class CancelCounter : public TDialog {
public:
    using TDialog::TDialog;
    void CmCancel() override { ++Cancels; }
    int Cancels = 0;
    DECLARE_EVENT_TABLE(CancelCounter);
};

DEFINE_EVENT_TABLE(CancelCounter, TDialog)
    EV_COMMAND(IDCANCEL, CmCancel),
END_EVENT_TABLE;

// Offscreen, a shown window is activated once the queue runs.
void Activate(QWidget* window)
{
    window->activateWindow();
    for (int i = 0; i < 10 && QApplication::activeWindow() != window; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window);
}

class SystemKeys : public testing::Test {
protected:
    void SetUp() override
    {
        framework::ResetKeyboard();
        framework::RegisterMenu(kMenu);
        framework::RegisterDialogTemplate(kWithSystemMenu, kCaptioned);
        framework::RegisterDialogTemplate(kWithoutSystemMenu, kBare);
    }
    void TearDown() override { framework::ResetKeyboard(); }

    // The application's main frame, on the screen with the keys in a list
    // of its client.
    TFrameWindow* OpenFrame()
    {
        auto* client = new TWindow(nullptr);
        auto* list = new TListBox(client, 101, 10, 10, 100, 100);
        auto* frame = new TFrameWindow(nullptr, "Frame", client);
        frame->AssignMenu(kMenuId);
        frame->MoveWindow(40, 30, 400, 300);
        app.SetMainWindow(frame);
        EXPECT_TRUE(frame->Create());
        frame->Show(SW_SHOWNORMAL);
        Activate(frame->GetHandle());
        list->SetFocus();
        return frame;
    }

    ClosingApp app;
};

} // namespace

TEST_F(SystemKeys, AltF4ClosesTheMainFrameOnlyWhenTheClosingQuestionAgrees)
{
    TFrameWindow* frame = OpenFrame();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);

    app.Answer = false;
    Type(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(app.Asked, 1);
    EXPECT_TRUE(frame->IsWindow());
    // Alt came up after F4: the menu bar was not given the keyboard...
    QApplication::processEvents();
    EXPECT_EQ(bar->activeAction(), nullptr);
    // ...and Alt alone still gives it (as the frame's menu tests press it).
    QTest::keyClick(frame->GetHandle()->windowHandle(), Qt::Key_Alt);
    QApplication::processEvents();
    EXPECT_NE(bar->activeAction(), nullptr);
    Type(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(bar->activeAction(), nullptr);

    // F4 alone and Ctrl+Alt+F4 are no Close.
    Type(Qt::Key_F4);
    Type(Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(app.Asked, 1);

    app.Answer = true;
    Type(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(app.Asked, 2);
    EXPECT_FALSE(frame->IsWindow());
}

TEST_F(SystemKeys, AltF4IsCancelInADialogThatHasASystemMenuAndNothingInOneWithout)
{
    struct Case {
        const char* Name;
        UINT Template;
        Qt::KeyboardModifiers Modifiers;
        int Cancels;
    };
    const Case cases[] = {
        {"Alt+F4 with a system menu", kWithSystemMenu, Qt::AltModifier, 1},
        {"Shift+Alt+F4 too", kWithSystemMenu, Qt::AltModifier | Qt::ShiftModifier, 1},
        {"F4 alone", kWithSystemMenu, Qt::NoModifier, 0},
        {"Ctrl+Alt+F4", kWithSystemMenu, Qt::AltModifier | Qt::ControlModifier, 0},
        {"Alt+F4 without a system menu (the cancel dialog's kind)", kWithoutSystemMenu, Qt::AltModifier, 0},
    };
    TFrameWindow* frame = OpenFrame();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CancelCounter dialog(frame, c.Template);
        ASSERT_TRUE(dialog.Create());
        QApplication::processEvents();
        Activate(dialog.GetHandle());
        Type(Qt::Key_F4, c.Modifiers);
        EXPECT_EQ(dialog.Cancels, c.Cancels);
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_EQ(app.Asked, 0);   // the frame under it is not asked
        EXPECT_TRUE(frame->IsWindow());
        dialog.Destroy();
    }
}

TEST_F(SystemKeys, AModalDialogEndsWithCancelOnAltF4)
{
    TFrameWindow* frame = OpenFrame();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    TDialog dialog(frame, kWithSystemMenu);
    QObject context;   // a step the dialog never ran is dropped with the test
    QTimer::singleShot(0, &context, [&] {
        Activate(dialog.GetHandle());
        Type(Qt::Key_F4, Qt::AltModifier);
    });
    // Should the key fail, the dialog still ends and the test fails.
    QTimer::singleShot(5000, &context, [&] { dialog.EndDialog(-2); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_EQ(app.Asked, 0);
}
