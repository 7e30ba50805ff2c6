// Open Prior DLL Search, Save Current DLL Search and Export Current DLL
// Search as commands of the main window: the file dialogs they ask for,
// the files they write, what a restarted program shows after opening one,
// and what each says when it cannot do its work.
#include "tests/app/main_window_test_support.h"

#include "platform/text/date.h"
#include "platform/win/system.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_file_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::FileDialogKind;
using Texts = std::vector<std::string>;

std::string Ne(const Texts& references, bool library)
{
    fixtures::NeBuilder b;
    b.SetLibrary(library);
    for (const std::string& r : references)
        b.AddModuleReference(r);
    const fixtures::Bytes bytes = b.Build();
    return std::string(bytes.begin(), bytes.end());
}

Texts Lines(const TListBox& list)
{
    Texts lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

class SearchFileCommands : public main_window_test::MainWindowTest {
protected:
    SearchFileCommands()
    {
        win::FixToday({1996, 1, 5});
        TDate::SetPrintOption(TDate::Normal);
        home.Drive.AddFile('c', "work/app.exe", Ne({"KERNEL", "TOOLS", "VBRUN300.DLL"}, false));
        home.Drive.AddFile('c', "work/tools.dll", Ne({"KERNEL"}, true));
        home.Drive.AddFile('c', "work/more/other.exe", Ne({"KERNEL"}, false));
        home.Drive.AddFile('c', "windows/system.ini", "[boot]\r\ndrivers=tools.dll\r\n");
    }
    ~SearchFileCommands() override { win::UnfixToday(); }

    void Command(UINT id) { window->SendMessage(WM_COMMAND, id); }

    // A search of c:\work, as a person starts it.
    void Search()
    {
        Start("EnableCancel=0\r\nStartDir=c:\\work\r\n");
        Command(24341);
        ASSERT_EQ(window->FileList->GetCount(), 3);
        ASSERT_EQ(app->SearchChanged, 1);
    }

    // The program closed and started again.
    void Restart()
    {
        const std::string ini = home.ReadIni();
        TearDown();
        bar.Texts.clear();
        app = std::make_unique<quelbinApp>();
        app->StatusBar = &bar;
        window = std::make_unique<quelbinWindow>();
        app->SetMainWindow(window.get());
        ASSERT_TRUE(window->Create());
        EXPECT_EQ(home.ReadIni(), ini);
    }

    std::string Host(const std::string& relative) const { return home.Drive.Host('c', relative); }
    std::string Read(const std::string& relative) const { return fixtures::TempDrive::ReadHostFile(Host(relative)); }
    void Write(const std::string& relative, const std::string& bytes)
    {
        home.Drive.AddFile('c', relative, bytes);
    }

    TestBoxes boxes;
    TestFileDialogs dialogs;
};

TEST_F(SearchFileCommands, ASavedSearchOpensAfterARestartWithTheSameLists)
{
    struct Case {
        UINT command;
        const char* path;
        int filterIndex;
        const char* extension;
        const char* firstBytes;
    };
    // Save and Export propose their own form; the typed name decides.
    const Case cases[] = {
        {24333, "c:\\quelbin\\s.dlp", 1, "dlp", "PH,"},
        {24334, "c:\\quelbin\\s.dls", 2, "dls", "H,Q"},
        {24333, "c:\\quelbin\\typed.dls", 1, "dlp", "H,Q"},
        {24334, "c:\\QUELBIN\\Typed.DLP", 2, "dls", "PH,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Search();
        const Texts files = Lines(*window->FileList), dlls = Lines(*window->DLLList);
        const Texts exceptions = Lines(*window->ExceptionList);
        dialogs.Choose(FileDialogKind::Save, c.path);
        Command(c.command);
        const auto& shown = dialogs.Dialogs().back().Data;
        EXPECT_EQ(shown.FilterIndex, c.filterIndex);
        EXPECT_EQ(shown.DefExt, c.extension);
        EXPECT_EQ(shown.InitialDir, "c:\\quelbin");
        EXPECT_EQ(shown.FileName, "");
        EXPECT_EQ(shown.Flags, 0x1006u);
        EXPECT_EQ(bar.Texts.back(), "Save of Information Completed");
        EXPECT_EQ(app->SearchChanged, 0);
        EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\work]");
        std::string relative = text::ToLower(c.path).substr(3);
        relative.replace(relative.find('\\'), 1, "/");
        EXPECT_EQ(Read(relative).substr(0, 3), c.firstBytes);

        // Another start directory meanwhile: Open brings the file's back.
        home.WriteIni("[Quelbin]\r\nEnableCancel=0\r\nStartDir=c:\\other\r\n");
        Restart();
        EXPECT_EQ(window->FileList->GetCount(), 0);
        dialogs.Choose(FileDialogKind::Open, text::ToLower(c.path));
        Command(24332);
        const auto& open = dialogs.Dialogs().back().Data;
        EXPECT_EQ(open.FilterIndex, 3);
        EXPECT_EQ(open.DefExt, "");
        EXPECT_EQ(open.InitialDir, "c:\\quelbin");
        EXPECT_EQ(bar.Texts.back(), "Open Completed. Information saved on 5-Jan-96 is 0 days old.");
        EXPECT_EQ(Lines(*window->FileList), files);
        // A packed file does not hold the extensions the saving run met:
        // the new run shows a reference's own extension no more.
        Texts expected = dlls;
        if (c.firstBytes[0] == 'P')
            expected.back() = "vbrun300";
        EXPECT_EQ(Lines(*window->DLLList), expected);
        EXPECT_EQ(Lines(*window->ExceptionList), exceptions);
        EXPECT_EQ(window->FileCount->GetWindowText(), "3");
        EXPECT_EQ(window->DLLCount->GetWindowText(), std::to_string(dlls.size()));
        EXPECT_EQ(app->StartDir, "c:\\work");
        EXPECT_NE(home.ReadIni().find("StartDir=c:\\work\r\n"), std::string::npos);
        EXPECT_EQ(app->SearchChanged, 0);
        EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\work]");
        EXPECT_FALSE(app->JobRunning);
        TearDown();
    }
}

TEST_F(SearchFileCommands, NothingIsWrittenOrChangedWithoutAResultOrAName)
{
    Start("EnableCancel=0\r\nStartDir=c:\\work\r\n");
    boxes.Expect(IDOK, "Nothing to save yet.");
    Command(24333);
    EXPECT_TRUE(dialogs.Dialogs().empty());

    Command(24341);
    dialogs.Cancel(FileDialogKind::Save).Cancel(FileDialogKind::Open);
    const std::vector<std::string> before = bar.Texts;
    Command(24334);
    Command(24332);
    EXPECT_EQ(bar.Texts, before);
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_EQ(window->FileList->GetCount(), 3);
}

TEST_F(SearchFileCommands, ASaveThatCannotWriteLeavesTheSearchUnsaved)
{
    Search();
    dialogs.Choose(FileDialogKind::Save, "c:\\missing\\s.dls");
    boxes.Expect(IDOK, "Output file write");
    Command(24333);
    EXPECT_EQ(bar.Texts.back(), "Save of Information Failed");
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\work]");

    // Start directories too long for the D record are refused before any
    // name is asked for.
    std::string many = "c:\\work";
    while (many.size() <= 509)
        many += ",c:\\work";
    window->SetStartDirectories(many);
    boxes.Expect(IDOK, "too long to be saved");
    Command(24333);
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_NE(boxes.Shown().back().Text.find("at most 509 characters"), std::string::npos);
}

TEST_F(SearchFileCommands, AFailedOpenSaysSoAndKeepsOrClearsWhatItMust)
{
    Search();
    // A file that cannot be opened: the search shown stays.
    dialogs.Choose(FileDialogKind::Open, "c:\\quelbin\\none.dls");
    boxes.Expect(IDOK, "Input file read");
    Command(24332);
    EXPECT_EQ(bar.Texts.back(), "Open Canceled.");
    EXPECT_EQ(window->FileList->GetCount(), 3);
    EXPECT_EQ(app->SearchChanged, 1);

    // A good D record before a bad body: its directories are taken, the
    // lists cleared.
    Write("quelbin/bad.dls", "H,Quelbin,2.00, 5-Jan-96\r\nD,c:\\windows,d:\\\r\nE,x\r\n");
    dialogs.Choose(FileDialogKind::Open, "c:\\quelbin\\bad.dls");
    boxes.Expect(IDOK, "Invalid line: 3");
    Command(24332);
    EXPECT_EQ(bar.Texts.back(), "Open Canceled.");
    EXPECT_EQ(window->FileList->GetCount(), 0);
    EXPECT_EQ(window->FileCount->GetWindowText(), "");
    EXPECT_EQ(app->StartDir, "c:\\windows,d:\\");
    EXPECT_NE(home.ReadIni().find("StartDir=c:\\windows,d:\\\r\n"), std::string::npos);
    EXPECT_EQ(app->SearchChanged, 0);

    // A D record with a line end in it is refused whole: no other line can
    // come into the settings file.
    Write("quelbin/crafted.dlp", "P" + std::string("H,Quelbin,2.00, 5-Jan-96").append(488, '\0') +
                                     std::string("D,c:\\\r\nTrashcanDir=c:\\").append(490, '\0'));
    dialogs.Choose(FileDialogKind::Open, "c:\\quelbin\\crafted.dlp");
    boxes.Expect(IDOK, "Invalid Save File Header Records.");
    Command(24332);
    EXPECT_EQ(home.ReadIni().find("TrashcanDir"), std::string::npos);
    EXPECT_EQ(app->StartDir, "c:\\windows,d:\\");
}

TEST_F(SearchFileCommands, TheAgeOfASavedSearchCountsAcrossTheCentury)
{
    Start("EnableCancel=0\r\nStartDir=c:\\work\r\n");
    struct Case {
        const char* date;
        win::Date today;
        const char* shown;
        long age;
    };
    const Case cases[] = {
        {" 5-Jan-96", {1996, 1, 5}, "5-Jan-96", 0},
        {" 5-Jan-96", {1996, 1, 4}, "5-Jan-96", -1},
        {"31-Dec-99", {2000, 1, 2}, "31-Dec-99", 2},
        {" 1-Jan-26", {2027, 1, 1}, "1-Jan-26", 365},
        {" 1-Jan-96", {2027, 1, 1}, "1-Jan-96", 11323},
        {"\"January 5, 1996\"", {1996, 2, 4}, "January 5, 1996", 30},
        {"when it was", {1996, 1, 5}, "when it was", 0},
    };
    for (const Case& c : cases) {
        win::FixToday(c.today);
        Write("quelbin/aged.dls", std::string("H,Quelbin,2.00,") + c.date + "\r\nD,c:\\work\r\nE,a.exe,c:\\,0,0,0,0,0,0,0\r\n");
        dialogs.Choose(FileDialogKind::Open, "c:\\quelbin\\aged.dls");
        Command(24332);
        EXPECT_EQ(bar.Texts.back(), text::Format("Open Completed. Information saved on %s is %li days old.",
                                                 c.shown, c.age))
            << c.date;
    }
}

} // namespace
