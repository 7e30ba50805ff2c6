// Tab and Shift+Tab in the main frame: the focus walks the main window's
// tab-stop controls in creation order and wraps.
#include "app/application.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "platform/framework/keyboard.h"
#include "tests/app/program_home.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileList = 650;
constexpr int kUsageTree = 652;
constexpr int kDllList = 653;
constexpr int kReferencingList = 655;
constexpr int kExceptionList = 657;

// Press and release of one key, sent to the widget with the focus as the
// system would deliver them.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void Tab()
{
    Press(Qt::Key_Tab);
}

// Qt reports Shift+Tab as Backtab with Shift held.
void ShiftTab()
{
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
}

class KeyboardNavigation : public testing::Test {
protected:
    void Start()
    {
        framework::ResetKeyboard();
        home.WriteIni("[Quelbin]\r\nShowTrashcan=0\r\n");
        // The settings are read when the application is made.
        app = std::make_unique<quelbinApp>();
        app->nCmdShow = SW_SHOWNORMAL;
        app->InitInstance();
        window = dynamic_cast<quelbinWindow*>(app->Frame->GetClientWindow());
        ASSERT_NE(window, nullptr);
        // Offscreen, the shown frame is activated once the queue runs, and
        // its first focusable child takes the focus.
        app->PumpWaitingMessages();
        ASSERT_EQ(QApplication::activeWindow(), app->Frame->GetHandle());
    }

    void TearDown() override
    {
        if (app && app->Frame && app->Frame->IsWindow())
            app->Frame->Destroy();
        app.reset();
        framework::ResetKeyboard();
    }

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

} // namespace
