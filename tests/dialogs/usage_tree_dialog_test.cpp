// The Executable Usage Tree dialog on results made record by record: its
// set-up lines and count, double-clicks that open and close a branch,
// Explode All with scripted answers to its two questions on a deep chain, a
// wide tree and a cycle, a fan-out cycle that fills the list, the list
// following the dialog's size, and the main window's command that opens it
// for the selected file.
#include "tests/app/list_clicks.h"
#include "tests/app/main_window_test_support.h"
#include "tests/dialogs/button_clicks.h"
#include "tests/support/result_records.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/scripted_boxes.h"

#include "app/usage_tree.h"
#include "dialogs/usage_tree_dialog.h"
#include "platform/win/help.h"

#include <QAbstractItemView>
#include <QImage>
#include <QListView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One tree line as a test states it: text, level, flags.
struct Line {
    std::string Text;
    int Level;
    int Flags;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l)
{
    return out << '{' << l.Text << " L" << l.Level << " F0x" << std::hex << l.Flags << std::dec << '}';
}

std::vector<Line> LinesOf(const TListBox& list)
{
    std::vector<Line> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TreeLineData d = TreeLineData::Of(list.GetItemData(i));
        lines.push_back({list.GetString(i), d.Level, d.Flags});
    }
    return lines;
}

std::string Names(int count, const char* prefix)
{
    return prefix + std::to_string(count);
}

class UsageTreeDialog : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        Start("EnableCancel=0\r\n");
        window->ResetSearchData();
        window->Show(SW_SHOW);
        window->MoveWindow(0, 0, 800, 600);
    }

    void TearDown() override
    {
        dialog.reset();
        MainWindowTest::TearDown();
    }

    void AddFile(const std::string& path, const std::vector<std::string>& references = {})
    {
        ASSERT_TRUE(support::AddFileRecord(window->Result, path, references));
    }

    // A chain: from.dll uses from+1, ..., up to last.dll, which uses nothing.
    void AddChain(int from, int last)
    {
        for (int n = from; n <= last; ++n)
            AddFile("c:\\lib\\" + Names(n, "d") + ".dll",
                    n < last ? std::vector<std::string>{Names(n + 1, "d")} : std::vector<std::string>{});
    }

    // The dialog of a file, made modeless so the test can work in it.
    void Open(const std::string& name)
    {
        const int index = window->Result.FindFile(name);
        ASSERT_GE(index, 0);
        dialog = std::make_unique<ShowExecutableTree>(window.get(), static_cast<int16_t>(index));
        ASSERT_TRUE(dialog->Create());
        QCoreApplication::processEvents();   // it reaches the screen
    }

    TListBox& List() const { return *dialog->TreeList; }
    std::string Count() const { return dialog->CountText->GetWindowText(); }
    void ExplodeAll() const { button_clicks::ClickControl(*dialog, 11403); }

    // The lines below the root that are opened.
    std::vector<std::string> Opened() const
    {
        std::vector<std::string> opened;
        for (int i = 1; i < List().GetCount(); ++i)
            if (TreeLineData::Of(List().GetItemData(i)).Flags & tlExpanded)
                opened.push_back(List().GetString(i));
        return opened;
    }

    std::unique_ptr<ShowExecutableTree> dialog;
};

constexpr int kRootOpen = tlExpanded | tlLastChild | tlHasChildren;

TEST_F(UsageTreeDialog, SetUpShowsTheRootAndItsFirstLevelCountsThemAndCentresTheDialog)
{
    AddFile("c:\\apps\\app.exe", {"shared", "plain.dll", "missing"});
    AddFile("c:\\lib\\shared.dll", {"plain.dll"});
    AddFile("c:\\lib\\plain.dll");
    AddFile("c:\\apps\\alone.exe");
    struct Case {
        std::string File;
        std::vector<Line> Lines;
        std::string Count;
    };
    const Case cases[] = {
        {"app.exe",
         {{"app.exe", 0, kRootOpen}, {"shared", 1, tlHasChildren}, {"plain.dll", 1, 0},
          {"missing", 1, tlNotFound | tlLastChild}},
         "Cnt: 4"},
        {"alone.exe", {{"alone.exe", 0, tlLastChild}}, "Cnt: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Open(c.File);
        EXPECT_EQ(LinesOf(List()), c.Lines);
        EXPECT_EQ(Count(), c.Count);
        // Lines as high as the main window's, in the list font.
        EXPECT_EQ(List().GetItemHeight(), window->ScreenMetrics.tmHeight);
        const TRect outer = window->GetWindowRect();
        const TRect own = dialog->GetWindowRect();
        // Centred within the frame the dialog gets on the screen.
        EXPECT_NEAR(own.left + own.Width() / 2, outer.left + outer.Width() / 2, 2);
        EXPECT_NEAR(own.top + own.Height() / 2, outer.top + outer.Height() / 2, 2);
        // The main window's tree stays as it was.
        EXPECT_EQ(window->UsageTree->GetCount(), 0);
    }
    // Nothing to open: Explode All asks nothing and changes nothing.
    TestBoxes boxes;
    ExplodeAll();
    EXPECT_EQ(LinesOf(List()), cases[1].Lines);
    EXPECT_EQ(Count(), "Cnt: 1");
}

TEST_F(UsageTreeDialog, DoubleClicksOpenAndCloseABranchAndTheCountFollows)
{
    AddFile("c:\\apps\\app.exe", {"shared", "plain"});
    AddFile("c:\\lib\\shared.dll", {"inner", "plain"});
    AddFile("c:\\lib\\inner.dll", {"plain"});
    AddFile("c:\\lib\\plain.dll");
    Open("app.exe");
    dialog->Show(SW_SHOW);
    list_clicks::DoubleClick(List(), 1);
    EXPECT_EQ(LinesOf(List()), (std::vector<Line>{{"app.exe", 0, kRootOpen},
                                                  {"shared", 1, tlExpanded | tlHasChildren},
                                                  {"inner", 2, tlHasChildren},
                                                  {"plain", 2, tlLastChild},
                                                  {"plain", 1, tlLastChild}}));
    EXPECT_EQ(Count(), "Cnt: 5");
    list_clicks::DoubleClick(List(), 2);
    EXPECT_EQ(List().GetCount(), 6);
    EXPECT_EQ(Count(), "Cnt: 6");
    // Closing the first level takes the opened line below it too.
    list_clicks::DoubleClick(List(), 1);
    EXPECT_EQ(LinesOf(List()), (std::vector<Line>{{"app.exe", 0, kRootOpen},
                                                  {"shared", 1, tlHasChildren},
                                                  {"plain", 1, tlLastChild}}));
    EXPECT_EQ(Count(), "Cnt: 3");
    // A line that cannot be opened stays as it is.
    list_clicks::DoubleClick(List(), 2);
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(Count(), "Cnt: 3");
    // The lines are drawn by the main window's tree drawing: the node boxes
    // stand at each line's level.
    auto* view = list_clicks::ViewOf(List());
    const QImage image = view->viewport()->grab().toImage();
    for (int line = 0; line < 3; ++line) {
        const QRect r = view->visualRect(view->model()->index(line, 0));
        const int level = line == 0 ? 0 : 1;
        EXPECT_EQ(image.pixelColor(r.left() + 14 * level, r.top() + 6), QColor(0, 0, 0)) << line;
    }
}

// app.exe uses a chain d1 ... d25 and side.dll, which uses leaf.dll; each
// tenth level is asked about on the way down the chain.
TEST_F(UsageTreeDialog, ExplodeAllAsksAtEveryTenthLevelCancelEndsItNoLeavesOnlyThatBranchClosed)
{
    AddFile("c:\\apps\\app.exe", {"d1", "side"});
    AddChain(1, 25);
    AddFile("c:\\lib\\side.dll", {"leaf"});
    AddFile("c:\\lib\\leaf.dll");
    auto chainTo = [](int last) {
        std::vector<std::string> opened;
        for (int n = 1; n <= last; ++n)
            opened.push_back(Names(n, "d"));
        return opened;
    };
    auto with = [](std::vector<std::string> names, const std::vector<std::string>& more) {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    struct Case {
        const char* Name;
        std::vector<int> Answers;        // at level 10, then at level 20
        int Lines;
        std::vector<std::string> Opened;   // below the root
    };
    const Case cases[] = {
        // d9's children would be of level 10: Cancel keeps it and side closed.
        {"cancel at 10", {IDCANCEL}, 11, chainTo(8)},
        {"no at 10", {IDNO}, 12, with(chainTo(8), {"side"})},
        {"yes, then no at 20", {IDYES, IDNO}, 22, with(chainTo(18), {"side"})},
        {"yes, yes", {IDYES, IDYES}, 28, with(chainTo(24), {"side"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open("app.exe");
        {
            TestBoxes boxes;
            const char* levels[] = {"We have exploded out to 10 levels.\nContinue exploding this DLL item more levels?",
                                    "We have exploded out to 20 levels."};
            for (std::size_t i = 0; i < c.Answers.size(); ++i)
                boxes.Expect(c.Answers[i], levels[i]);
            ExplodeAll();
            for (const win::BoxCall& box : boxes.Shown()) {
                EXPECT_EQ(box.Caption, "Quelbin");
                EXPECT_EQ(box.Style & MB_TYPEMASK, MB_YESNOCANCEL);
            }
        }
        EXPECT_EQ(List().GetCount(), c.Lines);
        EXPECT_EQ(Count(), "Cnt: " + std::to_string(c.Lines));
        EXPECT_EQ(Opened(), c.Opened);
        // Every line at its parent's level + 1, in display order.
        for (int i = 1; i < List().GetCount(); ++i)
            EXPECT_LE(TreeLineData::Of(List().GetItemData(i)).Level,
                      TreeLineData::Of(List().GetItemData(i - 1)).Level + 1);
    }
}

// app.exe uses w1 ... w4, each using forty DLLs that are not found: w4
// stands after line index 99, where the hundred-line question comes.
TEST_F(UsageTreeDialog, ExplodeAllAsksAtTheHundredthLineWhetherOrNotItCanBeOpened)
{
    std::vector<std::string> leaves;
    for (int n = 1; n <= 40; ++n)
        leaves.push_back(Names(n, "m"));
    AddFile("c:\\apps\\app.exe", {"w1", "w2", "w3", "w4"});
    for (int n = 1; n <= 4; ++n)
        AddFile("c:\\lib\\" + Names(n, "w") + ".dll", leaves);
    struct Case {
        int Answer;
        int Lines;
        std::vector<std::string> Opened;
    };
    for (const Case& c : {Case{IDNO, 125, {"w1", "w2", "w3"}}, Case{IDYES, 165, {"w1", "w2", "w3", "w4"}}}) {
        SCOPED_TRACE(c.Answer);
        Open("app.exe");
        {
            TestBoxes boxes;
            boxes.Expect(c.Answer, "We have exploded to 100 lines.  Continue?");
            ExplodeAll();
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Style & MB_TYPEMASK, MB_YESNO);
        }
        // Line 99 is a DLL that was not found.
        EXPECT_TRUE(TreeLineData::Of(List().GetItemData(99)).Flags & tlNotFound);
        EXPECT_EQ(List().GetCount(), c.Lines);
        EXPECT_EQ(Opened(), c.Opened);
        EXPECT_EQ(Count(), "Cnt: " + std::to_string(c.Lines));
    }
}

// Two DLLs that use each other: answered Yes to everything, Explode All
// ends at level 255, whose line is never opened.
TEST_F(UsageTreeDialog, ExplodeAllOnACycleEndsAtTheDeepestLevel)
{
    AddFile("c:\\apps\\x.exe", {"a"});
    AddFile("c:\\lib\\a.dll", {"b"});
    AddFile("c:\\lib\\b.dll", {"a"});
    Open("x.exe");
    {
        TestBoxes boxes;
        // Line i is of level i; the questions come in the walk's order.
        for (int i = 0; i < 255; ++i) {
            if ((i + 1) % 100 == 0)
                boxes.Expect(IDYES, "exploded to " + std::to_string(i + 1) + " lines");
            if (i > 0 && (i + 1) % 10 == 0)
                boxes.Expect(IDYES, "exploded out to " + std::to_string(i + 1) + " levels");
        }
        ExplodeAll();
    }
    const std::vector<Line> lines = LinesOf(List());
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines.back(), (Line{"a", 255, tlLastChild}));
    EXPECT_EQ(lines[254], (Line{"b", 254, tlExpanded | tlLastChild | tlHasChildren}));
    EXPECT_EQ(Count(), "Cnt: 256");
}

// a.dll and b.dll each use both: the tree doubles at every level, and the
// list's own limit ends the explosion, with no level half put in.
TEST_F(UsageTreeDialog, ExplodeAllEndsWhenTheListIsFullWithEveryLinesFlagsMatchingItsChildren)
{
    AddFile("c:\\apps\\x.exe", {"a"});
    AddFile("c:\\lib\\a.dll", {"a", "b"});
    AddFile("c:\\lib\\b.dll", {"b", "a"});
    Open("x.exe");
    int asked = 0;
    const win::BoxResponder before = win::SetBoxResponder([&](const win::BoxCall&) {
        ++asked;
        return IDYES;
    });
    ExplodeAll();
    win::SetBoxResponder(before);
    EXPECT_GT(asked, 300);
    const std::vector<Line> lines = LinesOf(List());
    ASSERT_GE(lines.size(), static_cast<std::size_t>(TListBox::MaxLines - 1));
    EXPECT_EQ(Count(), "Cnt: " + std::to_string(lines.size()));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Line& line = lines[i];
        // The children of a line: the following lines one level down, up to
        // the next of its own level or above.
        std::vector<std::size_t> children;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].Level > line.Level; ++j)
            if (lines[j].Level == line.Level + 1)
                children.push_back(j);
        if (line.Flags & tlExpanded) {
            ASSERT_EQ(children.size(), 2u);
            EXPECT_FALSE(lines[children[0]].Flags & tlLastChild);
            EXPECT_TRUE(lines[children[1]].Flags & tlLastChild);
        } else {
            ASSERT_TRUE(children.empty());
        }
    }
}

TEST_F(UsageTreeDialog, TheListKeepsItsLeftMarginOnTheRightAndBelowAsTheDialogIsSized)
{
    AddFile("c:\\apps\\app.exe");
    Open("app.exe");
    dialog->Show(SW_SHOW);
    const TListBox& list = List();
    const int margin = list.Attr.X;
    const int top = list.Attr.Y;
    const TWindow* count = dialog->CountText;
    const int countY = count->Attr.Y;
    const main_window_test::Box done = main_window_test::BoxOf(dialog->ChildWithId(IDOK));
    for (const QSize size : {QSize(520, 640), QSize(260, 300), QSize(400, 420)}) {
        SCOPED_TRACE(size.width());
        dialog->GetHandle()->resize(size);   // as the window system sizes it
        QCoreApplication::processEvents();
        const QRect shown = dialog->GetHandle()->findChild<QListView*>()->geometry();
        EXPECT_EQ(shown.x(), margin);
        EXPECT_EQ(shown.y(), top);
        EXPECT_EQ(shown.x() + shown.width(), size.width() - margin);
        // Whole lines only: the bottom margin is at least the left one and
        // less than a line more.
        const int bottom = size.height() - (shown.y() + shown.height());
        EXPECT_GE(bottom, margin);
        EXPECT_LT(bottom, margin + list.GetItemHeight());
        EXPECT_EQ(count->Attr.X + count->Attr.W, size.width() - margin);
        EXPECT_EQ(count->Attr.Y, countY);
        EXPECT_EQ(main_window_test::BoxOf(dialog->ChildWithId(IDOK)), done);
    }
}

TEST_F(UsageTreeDialog, TheUsageTreeCommandOpensTheSelectedFilesTreeHelpLeavesItOpenDoneClosesIt)
{
    AddFile("c:\\apps\\app.exe", {"shared"});
    AddFile("c:\\lib\\shared.dll");
    for (const char* name : {"app.exe", "shared.dll"})
        window->FileList->AddString(name);
    // No file selected: nothing opens.
    {
        QObject context;
        QTimer::singleShot(1000, &context, [] {
            if (TDialog* opened = modal_dialog::ActiveDialog()) {
                ADD_FAILURE() << "a dialog opened without a selected file";
                opened->EndDialog(-2);
            }
        });
        window->SendMessage(WM_COMMAND, 221, 0);
    }
    window->FileList->SetSelIndex(1);
    win::ClearHelpCalls();
    // The help document is in place, so the call succeeds.
    home.Drive.AddFile('c', "quelbin/quelbin.html", "<html></html>");
    const win::HelpOpener opener = win::SetHelpOpener([](const string&) { return true; });
    std::vector<Line> shown;
    {
        modal_dialog::WhenShown step([&](TDialog& opened) {
            auto* d = dynamic_cast<ShowExecutableTree*>(&opened);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->GetParent(), window.get());
            EXPECT_EQ(d->GetWindowText(), "Executable Usage Tree");
            shown = LinesOf(*d->TreeList);
            button_clicks::ClickControl(*d, 998);
            EXPECT_TRUE(d->IsWindow());
            button_clicks::ClickControl(*d, IDOK);
        });
        window->SendMessage(WM_COMMAND, 221, 0);
    }
    EXPECT_EQ(shown, (std::vector<Line>{{"shared.dll", 0, tlLastChild}}));
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(win::HelpCalls()[0].Data, 221u);
    EXPECT_EQ(app->HelpUsed, 1);
    win::SetHelpOpener(opener);
}

} // namespace
