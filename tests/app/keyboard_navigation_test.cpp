// The main frame's keys: Tab and Shift+Tab walk the main window's tab-stop
// controls in creation order and wrap; Alt and the underlined letter of a
// pane's caption moves the focus to the pane's list; Alt and a menu title's
// letter opens the menu. Every key is typed as a person types it.
#include "app/application.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "platform/framework/keyboard.h"
#include "tests/app/program_home.h"
#include "tests/app/running_program.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using window_system_keys::Type;

constexpr int kFileList = 650;
constexpr int kUsageTree = 652;
constexpr int kDllList = 653;
constexpr int kReferencingList = 655;
constexpr int kExceptionList = 657;

void Tab()
{
    Type(Qt::Key_Tab);
}

// Qt reports Shift+Tab as Backtab with Shift held.
void ShiftTab()
{
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
}

class KeyboardNavigation : public testing::Test {
protected:
    void Start()
    {
        home.WriteIni("[Quelbin]\r\nShowTrashcan=0\r\n");
        // The settings are read when the application is made.
        ASSERT_NO_FATAL_FAILURE(fixtures::StartProgram(app, window));
    }

    void TearDown() override { fixtures::StopProgram(app); }

    // The id of the main window's control holding the focus, 0 for none.
    int FocusedControl() const
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return 0;
        for (TWindow* child : window->GetChildren()) {
            QWidget* handle = child->GetHandle();
            if (handle && (handle == focus || handle->isAncestorOf(focus)))
                return child->Attr.Id;
        }
        return 0;
    }

    // The controls reached by count presses of the key, one after each.
    std::vector<int> Walk(void (*key)(), int count) const
    {
        std::vector<int> reached;
        for (int i = 0; i < count; ++i) {
            key();
            reached.push_back(FocusedControl());
        }
        return reached;
    }

    fixtures::ProgramHome home;
    std::unique_ptr<quelbinApp> app;
    quelbinWindow* window = nullptr;
};

TEST_F(KeyboardNavigation, TabAndShiftTabWalkTheListsInCreationOrderAndWrap)
{
    Start();
    ASSERT_TRUE(app->Frame->IsKBHandlerEnabled());
    ASSERT_EQ(FocusedControl(), kFileList);
    EXPECT_EQ(Walk(Tab, 5), (std::vector<int>{kUsageTree, kDllList, kReferencingList, kExceptionList, kFileList}));
    EXPECT_EQ(Walk(ShiftTab, 5),
              (std::vector<int>{kExceptionList, kReferencingList, kDllList, kUsageTree, kFileList}));
}

TEST_F(KeyboardNavigation, ShiftTabFromAMiddleListGoesBackOneAndTabForwardOne)
{
    Start();
    window->ReferencingList->SetFocus();
    ASSERT_EQ(FocusedControl(), kReferencingList);
    ShiftTab();
    EXPECT_EQ(FocusedControl(), kDllList);
    Tab();
    EXPECT_EQ(FocusedControl(), kReferencingList);
    // Shift released: the next Tab goes forward again.
    Tab();
    EXPECT_EQ(FocusedControl(), kExceptionList);
}

TEST_F(KeyboardNavigation, AltAndACaptionsUnderlinedLetterMovesTheFocusToItsPane)
{
    struct Case {
        const char* Caption;
        int From;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int To;
    };
    const auto alt = Qt::AltModifier;
    const Case cases[] = {
        {"DLLs used &by EXE", kFileList, Qt::Key_B, alt, kUsageTree},
        {"D&LLs Referenced", kFileList, Qt::Key_L, alt, kDllList},
        {"EXEs Referencing &this DLL", kFileList, Qt::Key_T, alt, kReferencingList},
        {"&Exceptions", kFileList, Qt::Key_E, alt, kExceptionList},
        {"File&name", kExceptionList, Qt::Key_N, alt, kFileList},
        {"&Exceptions, Shift held", kDllList, Qt::Key_E, alt | Qt::ShiftModifier, kExceptionList},
        {"File&name from its own list", kFileList, Qt::Key_N, alt, kFileList},
        // The lists keep the letters typed alone (they search their lines).
        {"b alone", kFileList, Qt::Key_B, Qt::NoModifier, kFileList},
        {"e alone", kDllList, Qt::Key_E, Qt::NoModifier, kDllList},
        {"Ctrl+T", kFileList, Qt::Key_T, Qt::ControlModifier, kFileList},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        window->ChildWithId(c.From)->SetFocus();
        ASSERT_EQ(FocusedControl(), c.From);
        Type(c.Key, c.Modifiers);
        EXPECT_EQ(FocusedControl(), c.To);
    }
}

TEST_F(KeyboardNavigation, AltAndAMenuTitlesLetterOpensThatMenu)
{
    Start();
    QMenuBar* bar = app->Frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const Qt::Key titles[] = {Qt::Key_F, Qt::Key_D, Qt::Key_O, Qt::Key_H};   // File, Display, Options, Help
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(bar->actions().at(i)->text().toStdString());
        ASSERT_EQ(FocusedControl(), kFileList);
        Type(titles[i], Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), bar->actions().at(i)->menu());
        // Escape closes the popup, the second leaves the menu bar.
        Type(Qt::Key_Escape);
        Type(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(FocusedControl(), kFileList);
}

TEST_F(KeyboardNavigation, TheMenuBarWithTheKeyboardKeepsTheLettersOfTheCaptions)
{
    Start();
    // As after Alt pressed alone: the bar has the focus, no popup is open.
    QMenuBar* bar = app->Frame->GetMenuBar();
    bar->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    Type(Qt::Key_E);   // "&Exceptions", but no menu title
    EXPECT_EQ(QApplication::focusWidget(), bar);
    Type(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), bar);
}

} // namespace
