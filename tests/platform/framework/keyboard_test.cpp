// The keyboard filter: every key of a real sequence reaches the pre-filter
// once, however the events come; the characters that follow the key-downs;
// a frame's mnemonics beside its menu bar's.
#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/list_box.h"
#include "platform/framework/menu.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

using window_system_keys::Chord;
using window_system_keys::KeyStep;
using window_system_keys::Type;

// The key messages the pre-filter sees, in order.
struct RecordingApp : TApplication {
    RecordingApp() : TApplication("KeyboardTest") {}
    std::vector<std::pair<UINT, WPARAM>> Seen;
    bool ProcessAppMsg(MSG& msg) override
    {
        if (msg.message != WM_MOUSEMOVE)
            Seen.emplace_back(msg.message, msg.wParam);
        return TApplication::ProcessAppMsg(msg);
    }
};

// The same keys sent by the program straight to the widget with the focus,
// each event built in the storage of the one before.
void SendToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    alignas(QKeyEvent) unsigned char storage[sizeof(QKeyEvent)];
    for (const KeyStep& step : Chord(key, modifiers)) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        auto* event = new (storage) QKeyEvent(step.Type, step.Key, step.Modifiers, step.Text);
        QApplication::sendEvent(focus, event);
        event->~QKeyEvent();
    }
}

// The two ways keys come: from the window system and from the program.
struct Delivery {
    const char* Name;
    void (*Send)(Qt::Key, Qt::KeyboardModifiers);
};
const Delivery kDeliveries[] = {
    {"through the window system", [](Qt::Key k, Qt::KeyboardModifiers m) { Type(k, m); }},
    {"sent to the focus", &SendToFocus},
};

struct KeyboardFixture : testing::Test {
    void SetUp() override { framework::ResetKeyboard(); }
    void TearDown() override { framework::ResetKeyboard(); }

    // Offscreen, a shown window is activated once the queue runs.
    static void Activate(TWindow& window)
    {
        window.GetHandle()->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window.GetHandle());
    }
};

using KeyMessages = KeyboardFixture;

} // namespace

TEST_F(KeyMessages, EachKeyOfARealSequenceReachesThePreFilterOnceHoweverItIsDelivered)
{
    using Seen = std::vector<std::pair<UINT, WPARAM>>;
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        Seen Expected;
    };
    const Case cases[] = {
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier,
         {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'O'}, {WM_KEYUP, 'O'}, {WM_KEYUP, VK_CONTROL}}},
        {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier,
         {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_F1}, {WM_KEYUP, VK_F1}, {WM_KEYUP, VK_SHIFT}}},
        {"Ctrl+Shift+Delete", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier,
         {{WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, VK_CONTROL},
          {WM_KEYDOWN, VK_DELETE},
          {WM_KEYUP, VK_DELETE},
          {WM_KEYUP, VK_CONTROL},
          {WM_KEYUP, VK_SHIFT}}},
        {"Alt+X", Qt::Key_X, Qt::AltModifier,
         {{WM_KEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}, {WM_KEYUP, 'X'}, {WM_KEYUP, VK_MENU}}},
        {"o", Qt::Key_O, Qt::NoModifier, {{WM_KEYDOWN, 'O'}, {WM_CHAR, 'o'}, {WM_KEYUP, 'O'}}},
        {"Shift+O", Qt::Key_O, Qt::ShiftModifier,
         {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'O'}, {WM_CHAR, 'O'}, {WM_KEYUP, 'O'}, {WM_KEYUP, VK_SHIFT}}},
        {"F3", Qt::Key_F3, Qt::NoModifier, {{WM_KEYDOWN, VK_F3}, {WM_KEYUP, VK_F3}}},
    };
    RecordingApp app;
    // A button inside the client: it leaves these keys to its parents, so
    // each travels up through the client to the frame.
    TFrameWindow frame(nullptr, "Keys", new TWindow(nullptr, ""));
    auto* button = new TButton(frame.GetClientWindow(), 300, "Go", 10, 10, 60, 24);
    frame.MoveWindow(40, 30, 300, 200);
    ASSERT_TRUE(frame.Create());
    frame.Show(SW_SHOWNORMAL);
    Activate(frame);
    button->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), button->GetHandle());
    for (const Delivery& d : kDeliveries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << ", " << d.Name);
            app.Seen.clear();
            d.Send(c.Key, c.Modifiers);
            EXPECT_EQ(app.Seen, c.Expected);
            EXPECT_GE(GetKeyState(VK_SHIFT), 0);
            EXPECT_GE(GetKeyState(VK_CONTROL), 0);
            EXPECT_GE(GetKeyState(VK_MENU), 0);
        }
    }
    frame.Destroy();
}

// ---- a frame's mnemonics and its menu bar ---------------------------------------------

namespace {

constexpr UINT kMenuId = 930;
constexpr UINT kOpen = 931;
constexpr int kFirstList = 941;
constexpr int kFileList = 942;
constexpr int kItemList = 943;

using M = MenuItemResource;
const M kItems[] = {
    {M::Popup, 0, "&File", 0},
    {M::Item, kOpen, "&Open", 0},
    {M::EndPopup, 0, nullptr, 0},
};
const MenuResource kMenu{kMenuId, kItems, sizeof kItems / sizeof kItems[0]};

// A frame whose client shows lists under captions, one of them sharing the
// letter of the menu's "&File".
class CaptionedFrame : public KeyboardFixture {
protected:
    void Make(bool keyboardHandling)
    {
        framework::RegisterMenu(kMenu);
        frame = std::make_unique<TFrameWindow>(nullptr, "Captions", new TWindow(nullptr, ""));
        TWindow* client = frame->GetClientWindow();
        new TListBox(client, kFirstList, 5, 5, 100, 60);
        new TStatic(client, -1, "&File list", 5, 70, 100, 14);
        new TListBox(client, kFileList, 5, 85, 100, 60);
        new TStatic(client, -1, "L&ist of items", 110, 5, 100, 14);
        new TListBox(client, kItemList, 110, 20, 100, 60);
        frame->AssignMenu(kMenuId);
        if (keyboardHandling)
            frame->EnableKBHandler();
        frame->MoveWindow(40, 30, 300, 240);
        ASSERT_TRUE(frame->Create());
        frame->Show(SW_SHOWNORMAL);
        Activate(*frame);
        frame->GetClientWindow()->ChildWithId(kFirstList)->SetFocus();
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        frame.reset();
        KeyboardFixture::TearDown();
    }

    int Focused() const
    {
        for (TWindow* child : frame->GetClientWindow()->GetChildren())
            if (child->GetHandle() && child->GetHandle() == QApplication::focusWidget())
                return child->Attr.Id;
        return 0;
    }

    RecordingApp app;
    std::unique_ptr<TFrameWindow> frame;
};

} // namespace

TEST_F(CaptionedFrame, AltAndACaptionsLetterMovesTheFocusOnlyWithTheKeyboardHandlerOn)
{
    for (const bool handling : {true, false}) {
        SCOPED_TRACE(handling ? "handler on" : "handler off");
        Make(handling);
        ASSERT_EQ(Focused(), kFirstList);
        Type(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(Focused(), handling ? kItemList : kFirstList);
        frame.reset();
    }
}

TEST_F(CaptionedFrame, AltAndAMenuTitlesLetterOpensTheMenuAndLeavesTheCaptionAlone)
{
    Make(true);
    for (const Delivery& d : kDeliveries) {
        SCOPED_TRACE(d.Name);
        d.Send(Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), frame->GetMenuBar()->actions().at(0)->menu());
        // Escape closes the popup, the second leaves the menu bar.
        Type(Qt::Key_Escape);
        Type(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Focused(), kFirstList);
    }
}
