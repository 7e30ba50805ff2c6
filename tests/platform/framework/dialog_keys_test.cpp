// A dialog's mnemonics, typed for real: Alt and a static's letter moves the
// focus to the next tab stop after it, a button's letter clicks the button,
// the letter alone does so where the focused control takes no letters; a
// list box keeps its letters for its own search.
#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/list_box.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using window_system_keys::Type;

constexpr UINT kKeysDialog = 12400;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

enum : int {
    kNames = 102,
    kLeft = 105,
    kLast = 107,
    kFolders = 109,
    kQuiet = 111,
    kGhost = 113,
    kWaiting = 115,
    kHelp = 998,
};

const framework::DialogControl kControls[] = {
    {101, "STATIC", "&Name:", 4, 4, 40, 8, kChild | SS_LEFT},
    {kNames, "LISTBOX", "", 4, 14, 60, 40, kList},
    {103, "STATIC", "&Left:", 70, 4, 40, 8, kChild | SS_LEFT},
    {104, "STATIC", "(no stop)", 70, 14, 40, 8, kChild | SS_LEFT},
    {kLeft, "LISTBOX", "", 70, 24, 60, 30, kList},
    {106, "STATIC", "&Last:", 136, 4, 40, 8, kChild | SS_LEFT},
    {kLast, "LISTBOX", "", 136, 14, 60, 40, kList},
    {108, "STATIC", "Files &&&Folders", 4, 60, 60, 8, kChild | SS_LEFT},
    {kFolders, "LISTBOX", "", 4, 70, 60, 30, kList},
    {110, "STATIC", "&Quiet", 70, 60, 40, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {kQuiet, "LISTBOX", "", 70, 70, 60, 30, kList},
    {112, "STATIC", "&Ghost", 136, 60, 40, 8, WS_CHILD | SS_LEFT},
    {kGhost, "LISTBOX", "", 136, 70, 60, 30, kList},
    {114, "STATIC", "&Waiting", 4, 104, 40, 8, kChild | WS_DISABLED | SS_LEFT},
    {kWaiting, "LISTBOX", "", 4, 114, 60, 30, kList},
    {kHelp, "BUTTON", "&Help", 70, 120, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, "BUTTON", "&OK", 116, 120, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {116, "STATIC", "&Zero", 160, 104, 30, 8, kChild | SS_LEFT},
};
const framework::DialogTemplate kTemplate = {
    "Keys", 10, 10, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8,
    kControls};

class KeysDialog : public TDialog {
public:
    explicit KeysDialog(TWindow* parent) : TDialog(parent, kKeysDialog) {}
    std::vector<int> Commands;
    void CmHelp() { Commands.push_back(kHelp); }
    DECLARE_EVENT_TABLE(KeysDialog);
};

DEFINE_EVENT_TABLE(KeysDialog, TDialog)
    EV_COMMAND(kHelp, CmHelp),
END_EVENT_TABLE;

class DialogKeys : public testing::Test {
protected:
    void SetUp() override
    {
        framework::ResetKeyboard();
        framework::RegisterDialogTemplate(kKeysDialog, kTemplate);
        ASSERT_TRUE(owner.Create());
        owner.MoveWindow(100, 50, 500, 400);
        owner.Show(SW_SHOW);
    }
    void TearDown() override { framework::ResetKeyboard(); }

    void Open()
    {
        ASSERT_TRUE(dialog.Create());
        Activate();
    }

    // Offscreen, a shown window is activated once the queue runs.
    void Activate()
    {
        dialog.GetHandle()->activateWindow();
        for (int i = 0; i < 10 && QApplication::activeWindow() != dialog.GetHandle(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), dialog.GetHandle());
    }

    void Focus(int id)
    {
        dialog.ChildWithId(id)->SetFocus();
        ASSERT_EQ(Focused(), id);
    }

    int Focused() const
    {
        for (TWindow* child : dialog.GetChildren())
            if (child->GetHandle() && child->GetHandle() == QApplication::focusWidget())
                return child->Attr.Id;
        return 0;
    }

    TListBox& List(int id) { return *static_cast<TListBox*>(dialog.ChildWithId(id)); }

    TApplication app{"DialogKeysTest"};
    TWindow owner{nullptr, "Owner"};
    KeysDialog dialog{&owner};
};

} // namespace

TEST_F(DialogKeys, EachMnemonicTakesTheFocusWhereThePlatformsDialogsTakeIt)
{
    struct Case {
        const char* Name;
        int From;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int To;
        std::vector<int> Commands;
    };
    const auto alt = Qt::AltModifier;
    const Case cases[] = {
        {"a static: the next tab stop after it, past a control without one", kNames, Qt::Key_L, alt, kLeft, {}},
        {"the same letter again: the next static that has it", kLeft, Qt::Key_L, alt, kLast, {}},
        {"and round to the first", kLast, Qt::Key_L, alt, kLeft, {}},
        {"a static before the focus", kHelp, Qt::Key_N, alt, kNames, {}},
        {"the letter typed in capitals", kLast, Qt::Key_N, alt | Qt::ShiftModifier, kNames, {}},
        {"the last control: round to the first tab stop", kLast, Qt::Key_Z, alt, kNames, {}},
        {"'&&' is an ampersand, the mnemonic is after it", kNames, Qt::Key_F, alt, kFolders, {}},
        {"a static without prefixes has none", kNames, Qt::Key_Q, alt, kNames, {}},
        {"a hidden static has none", kNames, Qt::Key_G, alt, kNames, {}},
        {"a disabled static has none", kNames, Qt::Key_W, alt, kNames, {}},
        {"a letter nobody has", kNames, Qt::Key_X, alt, kNames, {}},
        {"a button is focused and clicked", kNames, Qt::Key_H, alt, kHelp, {kHelp}},
        {"a list box keeps its letters", kNames, Qt::Key_H, Qt::NoModifier, kNames, {}},
        {"a button takes none: the letter alone", kHelp, Qt::Key_N, Qt::NoModifier, kNames, {}},
        {"the letter alone clicks the button itself", kHelp, Qt::Key_H, Qt::NoModifier, kHelp, {kHelp}},
        {"Ctrl and a letter is no mnemonic", kHelp, Qt::Key_N, Qt::ControlModifier, kHelp, {}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Focus(c.From);
        dialog.Commands.clear();
        Type(c.Key, c.Modifiers);
        EXPECT_EQ(Focused(), c.To);
        EXPECT_EQ(dialog.Commands, c.Commands);
    }
    dialog.Destroy();
}

TEST_F(DialogKeys, ALetterInAListBoxSelectsTheNextLineBeginningWithIt)
{
    Open();
    TListBox& names = List(kNames);
    for (const char* line : {"alpha", "Beta", "bravo", "hotel"})
        names.AddString(line);
    Focus(kNames);
    // Letters typed quicker than this make one search ("bb", "bh").
    const auto pause = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::keyboardInputInterval() + 50));
    };
    Type(Qt::Key_H);   // "&Help" is a button's, the letter the list's
    EXPECT_EQ(names.GetSelIndex(), 3);
    pause();
    Type(Qt::Key_B);   // round to the first line with a "b", case ignored
    EXPECT_EQ(names.GetSelIndex(), 1);
    pause();
    Type(Qt::Key_B);
    EXPECT_EQ(names.GetSelIndex(), 2);
    EXPECT_EQ(Focused(), kNames);
    EXPECT_TRUE(dialog.Commands.empty());
    dialog.Destroy();
}

TEST_F(DialogKeys, AModalDialogEndsWithTheButtonItsMnemonicClicks)
{
    QObject context;   // a step the dialog never ran is dropped with the test
    QTimer::singleShot(0, &context, [this] {
        Activate();
        Focus(kNames);
        Type(Qt::Key_O, Qt::AltModifier);
    });
    // Should the key fail, the dialog still ends and the test fails.
    QTimer::singleShot(5000, &context, [this] { dialog.EndDialog(-2); });
    EXPECT_EQ(dialog.Execute(), IDOK);
}
