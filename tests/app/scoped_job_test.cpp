// The scoped job of a long command: the job guard and the cancel dialog
// held from its start to its end on every way out, a job that cancels
// itself, and a job inside another.
#include "app/scoped_job.h"

#include "app/application.h"
#include "app/cancel_dialog.h"
#include "app/main_window.h"
#include "engine/progress.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/progress_loops.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

class Jobs : public main_window_test::MainWindowTest {
protected:
    void StartShown(int enableCancel)
    {
        Start("EnableCancel=" + std::to_string(enableCancel) + "\r\nStartDir=\r\n");
        window->Show(SW_SHOW);
    }

    // Start New DLL Search, which over no start directory only says so:
    // refused while a job runs, it says nothing.
    void NewSearch(bool runs)
    {
        TestBoxes boxes;
        if (runs)
            boxes.Expect(IDOK, "Nothing to search for yet.");
        window->SendMessage(WM_COMMAND, 24341);
    }
};

} // namespace

TEST_F(Jobs, TheGuardAndTheDialogLastUntilTheJobEndsHoweverItEnds)
{
    StartShown(1);
    struct Case {
        const char* Way;
        std::function<void()> Body;
    };
    const Case cases[] = {
        {"to its end", [] {}},
        {"by an exception", [] { throw std::runtime_error("job failed"); }},
    };
    for (const Case& c : cases) {
        window->CancelFlag = 1;   // left by the last cancelled job
        QPointer<QWidget> shown;
        const auto job = [&] {
            const ScopedJob scoped(*window, "Saving: search.dlp");
            ASSERT_NE(window->CancelDialog, nullptr);
            shown = window->CancelDialog->GetHandle();
            EXPECT_EQ(window->CancelDialog->Message->GetWindowText(), "Saving: search.dlp") << c.Way;
            EXPECT_TRUE(app->JobRunning) << c.Way;
            NewSearch(false);
            EXPECT_FALSE(window->IsWindowEnabled()) << c.Way;
            EXPECT_FALSE(scoped.Cancelled()) << c.Way;
            c.Body();
        };
        try {
            job();
        } catch (const std::runtime_error&) {
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(window->CancelDialog, nullptr) << c.Way;
        EXPECT_TRUE(shown.isNull()) << c.Way;
        EXPECT_FALSE(app->JobRunning) << c.Way;
        NewSearch(true);
        EXPECT_TRUE(window->IsWindowEnabled()) << c.Way;
    }
}

TEST_F(Jobs, AJobThatCancelsItselfStopsAtItsNextTestAndTheNextJobStartsClear)
{
    for (int enableCancel : {0, 1}) {
        StartShown(enableCancel);
        SearchProgress& progress = *window;
        {
            const ScopedJob job(*window);
            const std::vector<int> done = progress_test::RunLoop(progress, 30, [&](int index) {
                if (index == 4)
                    progress.RequestCancel();
            });
            EXPECT_EQ(done, progress_test::Upto(5)) << enableCancel;
            EXPECT_TRUE(job.Cancelled()) << enableCancel;
        }
        EXPECT_EQ(window->CancelFlag, 1) << enableCancel;   // the command reads it after the job
        {
            const ScopedJob next(*window);
            EXPECT_FALSE(next.Cancelled()) << enableCancel;
        }
        TearDown();
    }
}

TEST_F(Jobs, AJobInsideAnotherGivesTheOuterJobItsDialogAndGuardBack)
{
    StartShown(1);
    {
        const ScopedJob outer(*window, "Loading: a.dls");
        CancelProcessingDlg* const dialog = window->CancelDialog;
        ASSERT_NE(dialog, nullptr);
        {
            const ScopedJob inner(*window);
            EXPECT_NE(window->CancelDialog, dialog);
        }
        EXPECT_EQ(window->CancelDialog, dialog);
        EXPECT_TRUE(app->JobRunning);
        NewSearch(false);
    }
    EXPECT_EQ(window->CancelDialog, nullptr);
    EXPECT_FALSE(app->JobRunning);
}
