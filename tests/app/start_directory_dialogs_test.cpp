// Choose Search Directory (Ctrl+D) and Choose Multiple Drives (Ctrl+M)
// typed in the running program: after OK the new start directories are
// stored (list, caption, setting, settings file) and a new search is
// offered, and Yes starts it once the command has returned; No starts
// nothing; Cancel changes nothing and asks nothing.
#include "app/application.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "platform/framework/keyboard.h"
#include "tests/app/list_clicks.h"
#include "tests/app/program_home.h"
#include "tests/app/running_program.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/platform/framework/window_system_keys.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using window_system_keys::Type;

class StartDirectoryDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        const fixtures::Bytes exe = fixtures::MzBuilder().Build();
        home.Drive.AddFile('c', "apps/tool.exe", std::string(exe.begin(), exe.end()));
        home.WriteIni("[Quelbin]\r\nEnableCancel=0\r\nStartDir=c:\\apps\r\n");
        ASSERT_NO_FATAL_FAILURE(fixtures::StartProgram(app, window));
    }

    void TearDown() override { fixtures::StopProgram(app); }

    // Types the command's key; the step works the dialog and closes it.
    void Choose(Qt::Key key, const std::function<void(TDialog&)>& step)
    {
        // Offscreen, nobody gives the frame back its activation when a
        // dialog has closed: as a window manager would, this does.
        if (QApplication::activeWindow() != app->Frame->GetHandle())
            app->Frame->GetHandle()->activateWindow();
        for (int i = 0; i < 10 && QApplication::activeWindow() != app->Frame->GetHandle(); ++i)
            QApplication::processEvents();
        modal_dialog::WhenShown shown(step);
        Type(key, Qt::ControlModifier);
    }

    std::vector<std::string> StartDirectories() const
    {
        return std::vector<std::string>(window->StartDirectories->begin(), window->StartDirectories->end());
    }

    fixtures::ProgramHome home;
    std::unique_ptr<quelbinApp> app;
    quelbinWindow* window = nullptr;
};

} // namespace

TEST_F(StartDirectoryDialogs, OkStoresTheDirectoriesAndYesStartsTheSearchAfterTheCommand)
{
    TestBoxes boxes;
    boxes.Expect(IDYES, "Would you like to start a new search?");
    Choose(Qt::Key_D, [](TDialog& dialog) {
        // Up to the root of c: and its row into the list.
        auto* tree = dynamic_cast<TListBox*>(dialog.ChildWithId(12301));
        ASSERT_NE(tree, nullptr);
        list_clicks::DoubleClick(*tree, 0);
        Type(Qt::Key_A, Qt::AltModifier);
        Type(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(boxes.Remaining(), 0u);
    EXPECT_EQ(StartDirectories(), (std::vector<std::string>{"c:\\"}));
    EXPECT_EQ(app->StartDir, "c:\\");
    EXPECT_NE(home.ReadIni().find("StartDir=c:\\\r\n"), std::string::npos);
    EXPECT_EQ(window->Result.FileInformation(), nullptr);   // posted, not yet run
    app->PumpWaitingMessages();
    ASSERT_NE(window->Result.FileInformation(), nullptr);
    EXPECT_EQ(window->FileList->GetCount(), 1);
    EXPECT_EQ(app->SearchChanged, 1);
}

TEST_F(StartDirectoryDialogs, DrivesChosenWithNoToTheQuestionAreStoredAndNothingStarts)
{
    TestBoxes boxes;
    boxes.Expect(IDNO, "Would you like to start a new search?");
    Choose(Qt::Key_M, [](TDialog& dialog) {
        // c: is chosen by the start directory c:\apps: OK as it stands.
        auto* selected = dynamic_cast<TListBox*>(dialog.ChildWithId(12104));
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->GetCount(), 1);
        Type(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(StartDirectories(), (std::vector<std::string>{"c:\\"}));
    EXPECT_NE(home.ReadIni().find("StartDir=c:\\\r\n"), std::string::npos);
    app->PumpWaitingMessages();
    EXPECT_EQ(window->Result.FileInformation(), nullptr);
    EXPECT_EQ(app->SearchChanged, 0);
}

TEST_F(StartDirectoryDialogs, CancelChangesNothingAndAsksNothing)
{
    const std::string before = home.ReadIni();
    TestBoxes boxes;
    for (const Qt::Key key : {Qt::Key_D, Qt::Key_M}) {
        Choose(key, [](TDialog& dialog) {
            if (auto* tree = dynamic_cast<TListBox*>(dialog.ChildWithId(12301)))
                list_clicks::DoubleClick(*tree, 0);   // moves, but is not kept
            Type(Qt::Key_Escape);
        });
    }
    app->PumpWaitingMessages();
    EXPECT_EQ(StartDirectories(), (std::vector<std::string>{"c:\\apps"}));
    EXPECT_EQ(app->StartDir, "c:\\apps");
    EXPECT_EQ(home.ReadIni(), before);
    EXPECT_EQ(window->Result.FileInformation(), nullptr);
}
