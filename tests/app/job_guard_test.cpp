// The job guard: while a long job runs and lets waiting messages run, the
// commands that would start another job, reset or replace the result or
// change the start directories are refused, and closing waits for the job.
// With "EnableCancel" 0 no dialog disables the frame, so commands do arrive.
#include "app/application.h"
#include "app/main_window.h"

#include "app/cancel_dialog.h"
#include "ids/string_ids.h"
#include "tests/app/program_home.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The main window with a probe on the commands a user could give during a job.
class ProbeWindow : public quelbinWindow {
public:
    std::vector<UINT> Ran;
    void Command(WPARAM id) { Ran.push_back(static_cast<UINT>(id)); }
    // As the frame's Exit does.
    void CmExit() { CloseWindow(); }

    DECLARE_EVENT_TABLE(ProbeWindow);
};

DEFINE_EVENT_TABLE(ProbeWindow, quelbinWindow)
    EV_COMMAND_AND_ID(24332, Command),   // open
    EV_COMMAND_AND_ID(24333, Command),   // save
    EV_COMMAND_AND_ID(24334, Command),   // export
    EV_COMMAND_AND_ID(24341, Command),   // new search
    EV_COMMAND_AND_ID(24342, Command),   // choose directories
    EV_COMMAND_AND_ID(24343, Command),   // choose drives
    EV_COMMAND_AND_ID(211, Command),     // all fixed drives
    EV_COMMAND_AND_ID(212, Command),     // trashcan maintenance
    EV_COMMAND_AND_ID(231, Command),     // exception options, then the exception search
    EV_COMMAND_AND_ID(291, Command),     // archive through the trashcan button
    EV_COMMAND_AND_ID(221, Command),     // usage tree
    EV_COMMAND_AND_ID(222, Command),     // information
    EV_COMMAND_AND_ID(223, Command),     // colours toggle
    EV_COMMAND_AND_ID(232, Command),     // report options
    EV_COMMAND_AND_ID(24337, Command),   // print
    EV_COMMAND(24310, CmExit),
END_EVENT_TABLE;

const std::vector<UINT> kRefused = {24332, 24333, 24334, 24341, 24342, 24343, 211, 212, 231, 291};
const std::vector<UINT> kAllowed = {221, 222, 223, 232, 24337};

class JobGuard : public testing::Test {
protected:
    void SetUp() override
    {
        home.WriteIni("[Quelbin]\r\nEnableCancel=0\r\n");
        app = std::make_unique<quelbinApp>();
        window = new ProbeWindow;
        app->SetMainWindow(window);
        ASSERT_TRUE(window->Create());
        window->Show(SW_SHOW);
    }

    void PostAll(const std::vector<UINT>& ids)
    {
        for (UINT id : ids)
            window->PostMessage(WM_COMMAND, id);
    }

    fixtures::ProgramHome home;
    std::unique_ptr<quelbinApp> app;
    ProbeWindow* window = nullptr;
};

} // namespace

TEST_F(JobGuard, CommandsThatWouldDisturbTheJobAreRefusedUntilItEnds)
{
    CancelProcessingDlg* dialog = window->OpenCancelDialog(nullptr);
    ASSERT_EQ(dialog, nullptr);
    EXPECT_TRUE(app->JobRunning);
    EXPECT_TRUE(window->IsWindowEnabled());   // nothing disables the frame

    // The user's commands arrive while the job shows its progress.
    PostAll(kRefused);
    PostAll(kAllowed);
    window->ShowProgress(ids::kProcessingFiles, 30);
    for (UINT id : kRefused)
        window->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(window->Ran, kAllowed);

    window->CloseCancelDialog(dialog);
    EXPECT_FALSE(app->JobRunning);
    window->Ran.clear();
    PostAll(kRefused);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Ran, kRefused);
}

TEST_F(JobGuard, ClosingDuringAJobWaitsForItsEndAndThenAsksAsUsual)
{
    TestBoxes boxes;
    app->SearchChanged = 1;
    CancelProcessingDlg* dialog = window->OpenCancelDialog(nullptr);

    window->PostMessage(WM_CLOSE);
    window->ShowProgress(ids::kProcessingFiles, 20);
    EXPECT_TRUE(window->IsWindow());   // no question, no close under the job
    EXPECT_TRUE(boxes.Shown().empty());

    // The job ends: the close comes back and asks; No keeps the program.
    boxes.Expect(IDNO, "Do you really want to quit");
    window->CloseCancelDialog(dialog);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(boxes.Remaining(), 0u);

    // The next job ends without closing: the close was answered.
    window->CloseCancelDialog(window->OpenCancelDialog(nullptr));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->IsWindow());

    // Exit waits the same way; unchanged, the program then closes without
    // a question.
    app->SearchChanged = 0;
    dialog = window->OpenCancelDialog(nullptr);
    window->PostMessage(WM_COMMAND, 24310);
    window->ShowProgress(ids::kProcessingFiles, 10);
    EXPECT_TRUE(window->IsWindow());
    window->CloseCancelDialog(dialog);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->IsWindow());
}

TEST_F(JobGuard, NestedJobsKeepTheGuardUntilTheOuterOneEnds)
{
    app->BeginJob();
    CancelProcessingDlg* dialog = window->OpenCancelDialog(nullptr);
    window->CloseCancelDialog(dialog);
    EXPECT_TRUE(app->JobRunning);
    window->SendMessage(WM_COMMAND, 24341);
    EXPECT_TRUE(window->Ran.empty());
    app->EndJob();
    app->EndJob();   // one end too many changes nothing
    EXPECT_FALSE(app->JobRunning);
    window->SendMessage(WM_COMMAND, 24341);
    EXPECT_EQ(window->Ran, std::vector<UINT>{24341});
}
