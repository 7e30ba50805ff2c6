// The search and start-directory commands: Start New DLL Search with an
// empty list, with a search and with a cancel through the real dialog; All
// Fixed Hard Drives Searched over a drive map whose file systems the test
// names; the question that offers a new search.
#include "tests/app/main_window_test_support.h"

#include "app/frame.h"
#include "app/cancel_dialog.h"
#include "platform/dos/dos.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the bytes of an NE file that names these modules as its references; library makes it a
// DLL instead of a program. The string is made from a pair of iterators, so zero bytes inside the
// image are kept.
std::string Ne(const std::vector<std::string>& references, bool library)
{
    fixtures::NeBuilder b;
    b.SetLibrary(library);
    for (const std::string& r : references)
        b.AddModuleReference(r);
    const fixtures::Bytes bytes = b.Build();
    return std::string(bytes.begin(), bytes.end());
}

// A status bar that runs a hook on every text.
struct HookedBar : main_window_test::RecordingBar {
    // Runs inside SetText, on the caller's stack, so a test can act in the middle of a search. An
    // empty function is skipped.
    std::function<void(const std::string&)> Hook;
    void SetText(const char* text) override
    {
        // The text is recorded first, so Texts.back() is the text just given when the hook
        // receives it.
        RecordingBar::SetText(text);
        if (Hook)
            Hook(Texts.back());
    }
};

class SearchCommands : public main_window_test::MainWindowTest {
protected:
    // Lays out three files for a search to find, one of them a directory deeper. Call it before
    // the command that searches.
    void AddWork()
    {
        home.Drive.AddFile('c', "work/app.exe", Ne({"KERNEL", "TOOLS"}, false));
        home.Drive.AddFile('c', "work/tools.dll", Ne({"KERNEL"}, true));
        home.Drive.AddFile('c', "work/more/other.exe", Ne({"KERNEL"}, false));
    }

    // SendMessage returns once the handler has run, so the effects of a command can be checked on
    // the next line, apart from work the handler posts.
    void Command(UINT id) { window->SendMessage(WM_COMMAND, id); }

    std::vector<TListBox*> AllLists() const
    {
        return {window->FileList, window->UsageTree, window->DLLList, window->ReferencingList, window->ExceptionList};
    }
};

TEST_F(SearchCommands, NothingToSearchForLeavesEverythingAsItWas)
{
    Start("StartDir=\r\n");
    TestBoxes boxes;
    boxes.Expect(IDOK, "Nothing to search for yet.");
    Command(24341);
    EXPECT_EQ(boxes.Remaining(), 0u);
    EXPECT_EQ(app->SearchChanged, 0);
    EXPECT_EQ(window->GetWindowText(), "");
    EXPECT_EQ(window->Result.FileInformation(), nullptr);
    EXPECT_FALSE(app->JobRunning);
}

TEST_F(SearchCommands, ASearchFillsTheListsMarksTheCaptionAndSaysItIsDone)
{
    AddWork();
    Start("EnableCancel=0\r\nStartDir=c:\\work\r\n");
    EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\work]");
    Command(24341);
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\work]");
    // app.exe, tools.dll and more\other.exe: the count of 3 holds only if the search goes down
    // into subdirectories.
    EXPECT_EQ(window->FileList->GetCount(), 3);
    EXPECT_EQ(window->FileCount->GetWindowText(), "3");
    ASSERT_FALSE(bar.Texts.empty());
    EXPECT_EQ(bar.Texts.back(), "Search Completed.");
    EXPECT_EQ(window->CancelFlag, 0);
    EXPECT_FALSE(app->JobRunning);
}

TEST_F(SearchCommands, ACancelThroughTheDialogEndsWithSearchCancelledAndAChange)
{
    AddWork();
    Start("EnableCancel=1\r\nStartDir=c:\\work\r\n");
    window->Show(SW_SHOW);
    HookedBar hooked;
    app->StatusBar = &hooked;
    bool pressed = false;
    // The user presses Cancel while the first file is read.
    hooked.Hook = [&](const std::string& text) {
        if (pressed || text.rfind("c:\\work\\", 0) != 0 || !window->CancelDialog)
            return;
        auto* button = qobject_cast<QPushButton*>(window->CancelDialog->ChildWithId(IDCANCEL)->GetHandle());
        ASSERT_NE(button, nullptr);
        button->click();
        pressed = true;
    };
    Command(24341);
    app->StatusBar = &bar;
    EXPECT_TRUE(pressed);
    EXPECT_EQ(window->CancelFlag, 1);
    EXPECT_EQ(hooked.Texts.back(), "Search Cancelled.");
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_FALSE(app->JobRunning);
    EXPECT_EQ(window->CancelDialog, nullptr);
    EXPECT_TRUE(window->IsWindowEnabled());

    // What was read stays, whole: the file in hand and its references. The
    // post-processing started, but each loop ended at its first test, and
    // the lists draw again.
    ASSERT_EQ(window->Result.FileInformation()->Count(), 1u);
    EXPECT_EQ((*window->Result.FileInformation())[0].PathText(), "c:\\work\\app.exe");
    EXPECT_EQ(window->Result.DLLInformation()->Count(), 2u);
    for (TListBox* list : std::initializer_list<TListBox*>{window->FileList, window->DLLList, window->ExceptionList})
        EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(window->FileCount->GetWindowText(), "0");
    EXPECT_EQ(window->DLLCount->GetWindowText(), "0");
    EXPECT_TRUE(window->FileList->IsRedrawEnabled());
    EXPECT_TRUE(window->DLLList->IsRedrawEnabled());
}

TEST_F(SearchCommands, AResetEmptiesEveryPaneAndHoldsTheFileAndDLLListsUntilFilled)
{
    Start();
    window->ResetSearchData();
    for (TListBox* list : AllLists())
        list->AddString("line");
    for (TStatic* count : {window->FileCount, window->DLLCount, window->ReferencingCount, window->ExceptionCount})
        count->SetText("12");
    for (TStatic* value : window->InfoValue)
        value->SetText("Acme");

    window->ResetSearchData();
    for (TListBox* list : AllLists())
        EXPECT_EQ(list->GetCount(), 0);
    for (TStatic* count : {window->FileCount, window->DLLCount, window->ReferencingCount, window->ExceptionCount})
        EXPECT_EQ(count->GetTextLen(), 0);
    for (TStatic* value : window->InfoValue)
        EXPECT_EQ(value->GetTextLen(), 0);
    EXPECT_FALSE(window->FileList->IsRedrawEnabled());
    EXPECT_FALSE(window->DLLList->IsRedrawEnabled());
    EXPECT_TRUE(window->UsageTree->IsRedrawEnabled());
    EXPECT_TRUE(window->ExceptionList->IsRedrawEnabled());
    EXPECT_EQ(window->Result.FileInformation()->Count(), 0u);
}

// The exception search looks at a result only while the file list shows
// it: lists emptied by hand leave nothing for it to list.
TEST_F(SearchCommands, TheExceptionSearchFollowsTheResultTheFileListShows)
{
    AddWork();
    Start("EnableCancel=0\r\nStartDir=c:\\work\r\n");
    Command(24341);
    const int exceptions = window->ExceptionList->GetCount();
    ASSERT_GT(exceptions, 0);
    window->SearchExceptions();
    EXPECT_EQ(window->ExceptionList->GetCount(), exceptions);

    window->ClearLists();
    bar.Texts.clear();
    window->SearchExceptions();
    EXPECT_EQ(window->ExceptionList->GetCount(), 0);
    EXPECT_TRUE(bar.Texts.empty());
}

TEST_F(SearchCommands, TheNewSearchQuestionGivesTheButtonPressed)
{
    Start();
    TestBoxes boxes;
    boxes.Expect(IDNO, "Would you like to start a new search?");
    boxes.Expect(IDYES, "Would you like to start a new search?");
    EXPECT_EQ(window->AskNewSearch(), IDNO);
    EXPECT_EQ(window->AskNewSearch(), IDYES);
    EXPECT_EQ(boxes.Remaining(), 0u);
}

// ---- All Fixed Hard Drives Searched ---------------------------------------------------------

class AllFixedDrives : public SearchCommands {
protected:
    void SetUp() override
    {
        // The probe answers from the kinds map and reports failure for a directory that is not in
        // it. Tests can fill the map later, because the lookup happens at each call.
        dos::SetFileSystemProbe([this](const std::string& dir, dos::FileSystemInfo& info) {
            const auto it = kinds.find(dir);
            if (it == kinds.end())
                return false;
            info = it->second;
            return true;
        });
    }
    void TearDown() override
    {
        // The window and the application go first, while the probe still answers. It is then
        // removed because it holds a pointer to this fixture.
        SearchCommands::TearDown();
        dos::SetFileSystemProbe({});
    }

    // Drive letter on a file system of this type ("" keeps c: as it is).
    void Drive(char letter, const std::string& type)
    {
        // c: already holds the program's own file, so only its type is set; the other letters get
        // a host directory of their own.
        if (letter != 'c')
            home.Drive.Map(letter, home.Drive.MakeHostDir(std::string("fs_") + letter));
        dos::FileSystemInfo info;
        info.Type = type;
        kinds[home.Drive.HostDir(letter)] = info;
    }

    std::map<std::string, dos::FileSystemInfo> kinds;
};

TEST_F(AllFixedDrives, OnlyFixedDrivesAreStoredAndTheSearchStartsWithoutAQuestion)
{
    Drive('c', "ext4");
    Drive('d', "iso9660");
    Drive('e', "nfs");
    Drive('f', "tmpfs");
    Drive('g', "xfs");
    home.Drive.AddFile('g', "prog.exe", Ne({"KERNEL"}, false));
    Start("EnableCancel=0\r\nStartDir=c:\\quelbin\r\n");
    TestBoxes boxes;   // no question
    Command(211);
    // Of the five drives only ext4 and xfs count as fixed; the CD, network and memory file systems
    // are left out, which gives c: and g:.
    EXPECT_EQ(window->StartDirectories->GetItemsInContainer(), 2u);
    EXPECT_EQ(app->StartDir, "c:\\,g:\\");
    EXPECT_NE(home.ReadIni().find("StartDir=c:\\,g:\\"), std::string::npos);
    EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\,g:\\]");
    EXPECT_EQ(app->SearchChanged, 0);   // the search is posted
    // Runs the posted search. Until the event queue is processed only the list, the setting and
    // the caption have changed.
    QCoreApplication::processEvents();
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_EQ(bar.Texts.back(), "Search Completed.");
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\,g:\\]");
}

TEST_F(AllFixedDrives, NoFixedDriveStoresAnEmptyListAndThePostedSearchHasNothingToDo)
{
    Drive('c', "iso9660");
    Start("EnableCancel=0\r\nStartDir=c:\\quelbin\r\n");
    TestBoxes boxes;
    Command(211);
    EXPECT_EQ(window->StartDirectories->GetItemsInContainer(), 0u);
    EXPECT_EQ(app->StartDir, "");
    EXPECT_NE(home.ReadIni().find("StartDir=\r\n"), std::string::npos);
    // Expected only now, since the box belongs to the posted search and not to the command that
    // stored the empty list.
    boxes.Expect(IDOK, "Nothing to search for yet.");
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Remaining(), 0u);
    EXPECT_EQ(app->SearchChanged, 0);
}

TEST_F(AllFixedDrives, WhileAJobRunsTheCommandIsRefused)
{
    Drive('c', "ext4");
    Start("EnableCancel=0\r\nStartDir=c:\\quelbin\r\n");
    // An open cancel dialog is enough to make the program count as busy; no search has to run for
    // the two commands to be refused.
    CancelProcessingDlg* job = window->OpenCancelDialog(nullptr);
    Command(211);
    Command(24341);
    EXPECT_EQ(app->StartDir, "c:\\quelbin");
    EXPECT_EQ(app->SearchChanged, 0);
    window->CloseCancelDialog(job);
}

} // namespace

namespace {

// ---- the program as it starts ---------------------------------------------------------------

TEST(ProgramStart, CtrlNSearchesTheProgramsOwnDirectory)
{
    fixtures::ProgramHome home;
    home.Drive.AddFile('c', "quelbin/helper.dll", Ne({"KERNEL"}, true));
    home.Drive.AddFile('c', "quelbin/tool.exe", Ne({"KERNEL", "HELPER"}, false));
    // No StartDir key, so the default applies: the directory the program lies in.
    home.WriteIni("[Quelbin]\r\nEnableCancel=0\r\n");
    quelbinApp app;
    app.nCmdShow = SW_SHOWNORMAL;
    app.InitInstance();
    auto* window = dynamic_cast<quelbinWindow*>(app.Frame->GetClientWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app.Frame->GetWindowText(), "Quelbin [c:\\quelbin]");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::sendEvent(window->GetHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::sendEvent(window->GetHandle(), &release);
    EXPECT_EQ(app.Frame->GetWindowText(), "Quelbin *[c:\\quelbin]");
    EXPECT_EQ(app.StatusBar->GetText(), "Search Completed.");
    // The program's own file is no executable: the two fixtures are found.
    EXPECT_EQ(window->FileList->GetCount(), 2);
    app.Frame->Destroy();
}

} // namespace
