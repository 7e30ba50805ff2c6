// The main window's lists linked by double-clicks, after a search of a
// small drive and with real mouse events: a file shows its usage tree and
// information pane; a tree line opens and closes and picks its DLL; a DLL
// lists the files that reference it in file-list order; a referencing file
// is selected and scrolled to the top; an exception selects its file and
// its DLL, each half on its own, by the text before a tab; a stale index is
// ignored.
#include "tests/app/list_clicks.h"
#include "tests/app/main_window_test_support.h"

#include "app/usage_tree.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/fixtures/version_builder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using list_clicks::DoubleClick;

std::string Ne(const std::vector<std::string>& references, bool library,
               const fixtures::VersionInfo* version = nullptr)
{
    fixtures::NeBuilder b;
    b.SetLibrary(library);
    for (const std::string& r : references)
        b.AddModuleReference(r);
    if (version)
        b.SetVersion(*version);
    const fixtures::Bytes bytes = b.Build();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Texts(const TListBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetString(i));
    return texts;
}

std::string Selection(const TListBox& list)
{
    return list.GetSelIndex() < 0 ? "(none)" : list.GetString(list.GetSelIndex());
}

// A searched drive in a shown window: files in list order app.exe,
// gdi.exe, shared.dll (lib), shared.dll (old), tool.exe.
class ListNavigation : public main_window_test::MainWindowTest {
protected:
    void Search(const std::string& settings = "")
    {
        fixtures::VersionInfo version;
        version.AddTranslation(0x0409, 0x04E4)
            .AddString("040904E4", "FileDescription", "The application")
            .AddString("040904E4", "CompanyName", "Quelbin Tests")
            .AddString("040904E4", "LegalCopyright", "(c) nobody");
        home.Drive.AddFile('c', "work/apps/app.exe", Ne({"KERNEL", "GDI", "SHARED", "MISSING"}, false, &version));
        home.Drive.AddFile('c', "work/apps/tool.exe", Ne({"SHARED.DRV", "KERNEL"}, false));
        home.Drive.AddFile('c', "work/lib/shared.dll", Ne({"KERNEL"}, true));
        home.Drive.AddFile('c', "work/old/shared.dll", Ne({"KERNEL"}, true));
        home.Drive.AddFile('c', "work/sys/gdi.exe", Ne({"KERNEL"}, true));
        Start("EnableCancel=0\r\nStartDir=c:\\work\r\n" + settings);
        window->Show(SW_SHOW);
        window->MoveWindow(0, 0, 1000, 760);
        window->SendMessage(WM_COMMAND, 24341);
        QCoreApplication::processEvents();
        ASSERT_EQ(Texts(*window->FileList),
                  (std::vector<std::string>{"a", "g", "s", "s", "t"}));   // each line's string: the name's first letter
    }

    int FileLine(const std::string& path) const
    {
        for (int i = 0; i < window->FileList->GetCount(); ++i)
            if (std::as_const(*window->Result.FileInformation())[i].PathText() == path)
                return i;
        ADD_FAILURE() << "no file " << path;
        return 0;
    }

    int LineOf(const TListBox& list, const std::string& text) const
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetString(i) == text)
                return i;
        ADD_FAILURE() << "no line " << text;
        return 0;
    }

    std::vector<std::string> InfoValues() const
    {
        std::vector<std::string> values;
        for (const TStatic* value : window->InfoValue) {
            char text[256] = {};
            value->GetWindowText(text, sizeof text);
            values.emplace_back(text);
        }
        return values;
    }

    std::vector<int> ReferencingFiles() const
    {
        std::vector<int> files;
        for (int i = 0; i < window->ReferencingList->GetCount(); ++i)
            files.push_back(static_cast<int>(window->ReferencingList->GetItemData(i)));
        return files;
    }

    std::string ReferencingCount() const
    {
        char text[32] = {};
        window->ReferencingCount->GetWindowText(text, sizeof text);
        return text;
    }
};

TEST_F(ListNavigation, DoubleClickingAFileShowsItsTreeAndItsVersionTexts)
{
    Search();
    const int appLine = FileLine("c:\\work\\apps\\app.exe");
    DoubleClick(*window->FileList, appLine);
    EXPECT_EQ(window->FileList->GetSelIndex(), appLine);
    EXPECT_EQ(Texts(*window->UsageTree), (std::vector<std::string>{"app.exe", "kernel", "gdi", "shared", "missing"}));
    const TreeLineData root = TreeLineData::Of(window->UsageTree->GetItemData(0));
    EXPECT_EQ(root.Flags, 0x07);
    EXPECT_EQ(root.FileIndex, appLine);
    EXPECT_EQ(TreeLineData::Of(window->UsageTree->GetItemData(3)).FileIndex,
              FileLine("c:\\work\\lib\\shared.dll"));
    EXPECT_EQ(InfoValues(),
              (std::vector<std::string>{"The application", "n/a", "Quelbin Tests", "(c) nobody", "n/a"}));

    // Another file: a new tree, and its own texts ("n/a" without a version).
    DoubleClick(*window->FileList, FileLine("c:\\work\\apps\\tool.exe"));
    EXPECT_EQ(Texts(*window->UsageTree), (std::vector<std::string>{"tool.exe", "shared.drv", "kernel"}));
    EXPECT_EQ(InfoValues(), std::vector<std::string>(5, "n/a"));
}

TEST_F(ListNavigation, WithTheInformationPaneOffItsTextsStayAsTheyWere)
{
    Search("ShowInformation=0\r\n");
    window->InfoValue[0]->SetText("earlier");
    DoubleClick(*window->FileList, FileLine("c:\\work\\apps\\app.exe"));
    EXPECT_EQ(window->UsageTree->GetCount(), 5);
    EXPECT_EQ(InfoValues()[0], "earlier");
}

TEST_F(ListNavigation, DoubleClickingATreeLineOpensOrClosesItAndSelectsItsDLL)
{
    Search();
    DoubleClick(*window->FileList, FileLine("c:\\work\\apps\\app.exe"));
    DoubleClick(*window->UsageTree, 3);   // shared
    EXPECT_EQ(Texts(*window->UsageTree),
              (std::vector<std::string>{"app.exe", "kernel", "gdi", "shared", "kernel", "missing"}));
    EXPECT_EQ(TreeLineData::Of(window->UsageTree->GetItemData(4)).Level, 2);
    EXPECT_EQ(Selection(*window->DLLList), "shared");
    EXPECT_EQ(Texts(*window->ReferencingList), (std::vector<std::string>{"app.exe", "tool.exe"}));

    window->DLLList->SetSelIndex(-1);
    DoubleClick(*window->UsageTree, 3);
    EXPECT_EQ(window->UsageTree->GetCount(), 5);
    EXPECT_EQ(Selection(*window->DLLList), "shared");
    // A line without a DLL of its text (the root's file) selects none.
    window->DLLList->SetSelIndex(-1);
    DoubleClick(*window->UsageTree, 0);
    EXPECT_EQ(window->UsageTree->GetCount(), 1);   // the root closed
    EXPECT_EQ(Selection(*window->DLLList), "(none)");
}

TEST_F(ListNavigation, ADLLListsEveryFileThatReferencesItsNameInFileListOrder)
{
    Search();
    DoubleClick(*window->DLLList, LineOf(*window->DLLList, "kernel"));
    const std::vector<int> all = {FileLine("c:\\work\\apps\\app.exe"), FileLine("c:\\work\\sys\\gdi.exe"),
                                  FileLine("c:\\work\\lib\\shared.dll"), FileLine("c:\\work\\old\\shared.dll"),
                                  FileLine("c:\\work\\apps\\tool.exe")};
    EXPECT_EQ(ReferencingFiles(), all);
    EXPECT_EQ(Texts(*window->ReferencingList),
              (std::vector<std::string>{"app.exe", "gdi.exe", "shared.dll", "shared.dll", "tool.exe"}));
    EXPECT_EQ(ReferencingCount(), "5");
    // The name counts, whatever the extension: shared.drv lists the users
    // of shared too.
    DoubleClick(*window->DLLList, LineOf(*window->DLLList, "shared.drv"));
    EXPECT_EQ(Texts(*window->ReferencingList), (std::vector<std::string>{"app.exe", "tool.exe"}));
    EXPECT_EQ(ReferencingCount(), "2");
}

TEST_F(ListNavigation, AReferencingFileIsSelectedAtTheTopOfTheFileListWithItsTree)
{
    Search();
    DoubleClick(*window->DLLList, LineOf(*window->DLLList, "kernel"));
    const int tool = FileLine("c:\\work\\apps\\tool.exe");
    DoubleClick(*window->ReferencingList, LineOf(*window->ReferencingList, "tool.exe"));
    EXPECT_EQ(window->FileList->GetSelIndex(), tool);
    // Asked to the top, the list goes no further than its last page: the
    // few files all fit, so it stays where it is.
    ASSERT_LT(window->FileList->GetCount(), 10);
    EXPECT_EQ(window->FileList->GetTopIndex(), 0);
    EXPECT_EQ(Texts(*window->UsageTree), (std::vector<std::string>{"tool.exe", "shared.drv", "kernel"}));
    EXPECT_EQ(InfoValues(), std::vector<std::string>(5, "n/a"));
}

TEST_F(ListNavigation, AnExceptionSelectsItsFileAndItsDLLEachOnItsOwn)
{
    Search();
    struct Case {
        std::string Line;   // the exception line's text up to any tab
        std::string File;   // the file line selected, "" for none
        std::string DLL;    // the DLL line selected, "(none)" for none
        std::vector<std::string> Referencing;
    };
    const Case cases[] = {
        // No file of that name: only the DLL.
        {"missing.dll", "", "missing", {"app.exe"}},
        // The file of the line's data, then the DLL of its name.
        {"shared.dll", "c:\\work\\lib\\shared.dll", "shared", {"app.exe", "tool.exe"}},
        // Looked up by the text before the tab.
        {"gdi", "", "gdi", {"app.exe"}},
        {"gdi.exe", "c:\\work\\sys\\gdi.exe", "gdi", {"app.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        int line = -1;
        for (int i = 0; i < window->ExceptionList->GetCount(); ++i) {
            const std::string text = window->ExceptionList->GetString(i);
            if (text.substr(0, text.find('\t')) == c.Line)
                line = i;
        }
        ASSERT_GE(line, 0) << "no exception line";
        window->FileList->SetSelIndex(-1);
        window->DLLList->SetSelIndex(-1);
        window->UsageTree->ClearList();
        window->ReferencingList->ClearList();
        DoubleClick(*window->ExceptionList, line);
        if (c.File.empty()) {
            EXPECT_EQ(window->FileList->GetSelIndex(), LB_ERR);
            EXPECT_EQ(window->UsageTree->GetCount(), 0);
        } else {
            EXPECT_EQ(window->FileList->GetSelIndex(), FileLine(c.File));
            EXPECT_EQ(window->FileList->GetTopIndex(), 0);  // all the files fit: no scrolling
            EXPECT_GT(window->UsageTree->GetCount(), 0);
        }
        EXPECT_EQ(Selection(*window->DLLList), c.DLL);
        EXPECT_EQ(Texts(*window->ReferencingList), c.Referencing);
    }
}

TEST_F(ListNavigation, AStaleIndexPastTheEndOfAListIsIgnored)
{
    Search();
    const int count = window->FileList->GetCount();
    // A referencing line whose file is no longer in the file list.
    DoubleClick(*window->DLLList, LineOf(*window->DLLList, "kernel"));
    window->ReferencingList->SetItemData(0, static_cast<DWORD>(count));
    DoubleClick(*window->ReferencingList, 0);
    EXPECT_EQ(window->FileList->GetSelIndex(), LB_ERR);
    EXPECT_EQ(window->UsageTree->GetCount(), 0);
    // An exception whose file index is stale still selects its DLL.
    const int at = window->ExceptionList->AddString("shared.dll");
    window->ExceptionList->SetItemData(at, ExceptionItemData{ekDuplicate, 999}.Value());
    DoubleClick(*window->ExceptionList, at);
    EXPECT_EQ(window->FileList->GetSelIndex(), LB_ERR);
    EXPECT_EQ(Selection(*window->DLLList), "shared");
    // And from code, past either list.
    window->SelectFileLine(count);
    window->SelectFileLine(-1);
    window->SelectDLLLine(window->DLLList->GetCount());
    EXPECT_EQ(window->FileList->GetSelIndex(), LB_ERR);
    EXPECT_EQ(Selection(*window->DLLList), "shared");
}

} // namespace
