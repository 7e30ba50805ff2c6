// The main window's progress texts and its cancel dialog: the status bar,
// the waiting messages, the cancel flag, the job guard and the dialog's
// place and colours.
#include "engine/progress.h"

#include "app/application.h"
#include "app/cancel_dialog.h"
#include "app/main_window.h"
#include "ids/string_ids.h"
#include "platform/framework/controls.h"
#include "platform/framework/message_bar.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/progress_loops.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CancelDialog : public testing::Test {
protected:
    // The application with "EnableCancel" as given and a main window of the
    // program on the screen.
    void Start(int enableCancel)
    {
        home.WriteIni("[Quelbin]\r\nEnableCancel=" + std::to_string(enableCancel) + "\r\n");
        app = std::make_unique<quelbinApp>();
        app->StatusBar = &bar;
        window = new quelbinWindow;
        window->Attr.X = 120;
        window->Attr.Y = 80;
        window->Attr.W = 621;
        window->Attr.H = 441;
        app->SetMainWindow(window);
        ASSERT_TRUE(window->Create());
        window->Show(SW_SHOW);
        bar.Texts.clear();  // the window's own start-up text
    }
    void TearDown() override
    {
        if (app)
            app->StatusBar = nullptr;
    }

    std::vector<int> Loop(int n, const std::function<void(int)>& body = {}, uint16_t textId = ids::kLinkingDLLs)
    {
        return progress_test::RunLoop(*window, n, body, textId);
    }

    fixtures::ProgramHome home;
    main_window_test::RecordingBar bar;
    std::unique_ptr<quelbinApp> app;
    quelbinWindow* window = nullptr;
};

TButton* CancelButton(CancelProcessingDlg& dialog)
{
    return dynamic_cast<TButton*>(dialog.ChildWithId(IDCANCEL));
}

} // namespace

TEST_F(CancelDialog, ShowProgressPutsTheWholeTextInTheStatusBarAndRunsTheWaitingMessages)
{
    Start(1);
    QObject context;
    int ran = 0;
    QTimer::singleShot(0, &context, [&] { ++ran; });
    window->ShowProgress(ids::kProcessingFiles, 0);
    EXPECT_EQ(ran, 1);
    window->ShowProgress(ids::kLoadingFiles, 65535);
    window->ShowProgress(ids::kLoadingDLLConfiguration, -7);
    const std::string longText = std::string(300, '.') + " %li";
    win::AddString(40000, longText.c_str());
    window->ShowProgress(40000, 123456);
    win::AddString(40000, nullptr);
    EXPECT_EQ(bar.Texts, (std::vector<std::string>{"Processing Executable File:  0", "Loading File Information:  65535",
                                                 "Loading DLL Configuration Information:  -7",
                                                 std::string(300, '.') + " 123456"}));
    EXPECT_EQ(bar.GetText(), std::string(300, '.') + " 123456");

    // Before the frame has a status bar the messages still run.
    app->StatusBar = nullptr;
    QTimer::singleShot(0, &context, [&] { ++ran; });
    window->ShowProgress(ids::kProcessingFiles, 10);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(bar.Texts.size(), 4u);
}

TEST_F(CancelDialog, CancelInTheDialogStopsTheLoopAtItsNextTest)
{
    Start(1);
    window->CancelFlag = 1;   // left by the last cancelled job
    CancelProcessingDlg* dialog = window->OpenCancelDialog("Saving: c:\\quelbin\\search.dlp");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window->CancelFlag, 0);
    EXPECT_EQ(dialog->CancelFlagPtr, &window->CancelFlag);
    EXPECT_EQ(dialog->GetParent(), window);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_FALSE(window->IsWindowEnabled());   // the user reaches only the dialog
    EXPECT_EQ(dialog->Message->GetWindowText(), "Saving: c:\\quelbin\\search.dlp");
    ASSERT_NE(CancelButton(*dialog), nullptr);

    // A click while element 11 is worked on runs at the next progress
    // text, before element 21; element 21 was already begun.
    const std::vector<int> done = Loop(30, [&](int index) {
        if (index == 11)
            dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(done, progress_test::Upto(21));
    EXPECT_EQ(window->CancelFlag, 1);
    EXPECT_TRUE(dialog->IsWindow());   // the dialog waits for the job's end

    // Cancel again, through the button the user sees.
    auto* button = qobject_cast<QPushButton*>(CancelButton(*dialog)->GetHandle());
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CancelFlag, 1);
    EXPECT_TRUE(dialog->IsWindow());

    QPointer<QWidget> shown = dialog->GetHandle();
    window->CloseCancelDialog(dialog);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_EQ(window->CancelFlag, 1);   // kept until the next job opens
    EXPECT_FALSE(app->JobRunning);
}

TEST_F(CancelDialog, WithoutEnableCancelThereIsNoDialogButTheFlagIsCleared)
{
    Start(0);
    window->CancelFlag = 1;
    EXPECT_EQ(window->OpenCancelDialog("Loading: c:\\a.dls"), nullptr);
    EXPECT_EQ(window->CancelFlag, 0);
    EXPECT_TRUE(window->IsWindowEnabled());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<CancelProcessingDlg*>(TWindow::FromHandle(top)), nullptr);
    window->CloseCancelDialog(nullptr);
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(app->JobRunning);
}

TEST_F(CancelDialog, TheDialogIsCentredOnItsParentInTheFaceColour)
{
    Start(1);
    const std::string longText = "Loading: c:\\" + std::string(300, 'x') + ".dlp";
    for (const char* text : {static_cast<const char*>(nullptr), longText.c_str()}) {
        CancelProcessingDlg* dialog = window->OpenCancelDialog(text);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Message->GetWindowText(), text ? text : "");   // whole, or empty

        const TRect parent = window->GetWindowRect();
        const TRect own = dialog->GetWindowRect();
        const TSize base = dialog->GetBaseUnits();
        EXPECT_EQ(own.Width(), MulDiv(139, base.cx, 4));
        EXPECT_EQ(own.Height(), MulDiv(64, base.cy, 8));
        EXPECT_EQ(own.left, parent.left + parent.Width() / 2 - own.Width() / 2);
        EXPECT_EQ(own.top, parent.top + parent.Height() / 2 - own.Height() / 2);

        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        ASSERT_NE(dialog->FaceBrush, nullptr);
        EXPECT_EQ(dialog->FaceColor, face);
        EXPECT_EQ(dialog->GetCtlColors().Background, face);
        EXPECT_EQ(dialog->Message->GetCtlColors().Background, face);
        EXPECT_EQ(dialog->Message->GetCtlColors().TextBackground, face);
        EXPECT_EQ(CancelButton(*dialog)->GetCtlColors().Background, GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(CancelButton(*dialog)->GetWindowText(), "Cancel");
        bool hint = false;
        for (TWindow* child : dialog->GetChildren())
            hint |= child->GetWindowText() == "Press the CANCEL button\nto discontinue processing";
        EXPECT_TRUE(hint);
        window->CloseCancelDialog(dialog);
    }
}

TEST_F(CancelDialog, WithoutAMainWindowTheDialogSitsOnTheWindowsOwnFrame)
{
    Start(1);
    TWindow* main = app->SetMainWindow(nullptr);   // hand the window back
    ASSERT_EQ(main, window);
    std::unique_ptr<quelbinWindow> owned(window);
    CancelProcessingDlg* dialog = window->OpenCancelDialog(nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), window);
    EXPECT_FALSE(window->IsWindowEnabled());
    window->CloseCancelDialog(dialog);
    EXPECT_TRUE(window->IsWindowEnabled());
}
