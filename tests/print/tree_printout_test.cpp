// The usage-tree report printed to a PDF file and read back with
// pdftotext: the root file's details, the tree lines indented by level
// with their markers (a collapsed branch stays collapsed), the footer on
// every page and the page breaks of a long tree; its connectors' places
// through a recording context; a page too small for the layout still
// printing every line; Print in the tree dialog and the main window's
// report of its own tree.
#include "tests/app/main_window_test_support.h"
#include "tests/dialogs/button_clicks.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/pdf_text.h"
#include "tests/support/result_records.h"

#include "app/usage_tree.h"
#include "dialogs/usage_tree_dialog.h"
#include "platform/framework/printer.h"
#include "platform/framework/printout.h"
#include "platform/win/system.h"
#include "print/tree_printout.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOfPage(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(' ') != std::string::npos)
            lines.push_back(line.substr(line.find_first_not_of(' ')));
    return lines;
}

// The words of a text with one blank between each.
std::string Words(const std::string& text)
{
    std::istringstream in(text);
    std::string words;
    for (std::string word; in >> word;)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

bool Has(const std::string& page, const std::string& text)
{
    return page.find(text) != std::string::npos;
}

std::string Name(const char* prefix, int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%03d", prefix, n);
    return buffer;
}

class TreeReport : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        win::FixToday({1996, 1, 5});
        Start("EnableCancel=0\r\nPrintFont=Arial\r\nPrintSize=10\r\nPrintLeftMargin=250\r\n");
        window->ResetSearchData();
        window->Show(SW_SHOW);
        window->MoveWindow(0, 0, 800, 600);
        app->Printer = new TPrinter(app.get());
        framework::SetPrintDialogResponder([this](framework::PrintDialogCall& call, QPrinter& printer) {
            Dialogs.push_back(call);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(File()));
            return IDOK;
        });
    }

    void TearDown() override
    {
        framework::SetPrintDialogResponder({});
        win::UnfixToday();
        MainWindowTest::TearDown();
    }

    std::string File() const { return dir.filePath("tree.pdf").toStdString(); }

    void AddFile(const std::string& path, const std::vector<std::string>& references = {})
    {
        ASSERT_TRUE(support::AddFileRecord(window->Result, path, references));
    }

    // The main window's tree of a file: the root and its first level.
    void ShowTree(const std::string& name)
    {
        window->UsageTree->ClearList();
        window->UsageTreeOf().AddRoot(static_cast<uint16_t>(window->Result.FindFile(name)), *window->UsageTree);
    }

    int LineOf(const std::string& text) const { return window->UsageTree->FindExactString(text.c_str(), -1); }

    // Prints the main window's tree; the pages as pdftotext lays them out.
    std::vector<std::string> Print(TreePrintOut& printout)
    {
        printout.SetBanding(true);
        EXPECT_TRUE(app->Printer->Print(window.get(), printout, true));
        return support::PdfPages(File());
    }

    std::vector<framework::PrintDialogCall> Dialogs;
    QTemporaryDir dir;
};

TEST_F(TreeReport, PageOneHoldsTheRootsDetailsThenTheTreeIndentedByLevelAndEveryPageItsFooter)
{
    AddFile("c:\\apps\\app.exe", {"shared", "plain", "missing"});
    AddFile("c:\\lib\\shared.dll", {"inner", "plain"});
    AddFile("c:\\lib\\inner.dll", {"plain"});
    AddFile("c:\\lib\\plain.dll");
    ShowTree("app.exe");
    window->ToggleTreeItem(LineOf("shared"), *window->UsageTree);   // inner stays closed
    TreePrintOut printout("Executable DLL Usage Tree", window.get(), window->UsageTree);
    const std::vector<std::string> pages = Print(printout);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Owner, window->GetHandle());
    const std::vector<std::string> lines = LinesOfPage(pages[0]);
    ASSERT_GE(lines.size(), 15u);
    const VexFileInformation& root = std::as_const(*window->Result.FileInformation())[window->Result.FindFile("app.exe")];
    // The details: the path, the five captions with the version texts (the
    // file has no version resource), then the two rows of numbers.
    EXPECT_EQ(lines[0].substr(0, 10), "File Path:");
    EXPECT_TRUE(Has(lines[0], "c:\\apps\\app.exe"));
    const char* captions[] = {"File Description:", "Product Name:", "Company Name:", "Copyright:", "Comments:"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(1 + i)].substr(0, std::strlen(captions[i])), captions[i]);
        EXPECT_TRUE(Has(lines[static_cast<std::size_t>(1 + i)], "n/a"));
    }
    for (const std::string& part : {std::string("Prod Ver:"), root.ProductVersionText(), std::string("Date:"),
                                    root.DateText(), std::string("Length:"), root.LengthText()})
        EXPECT_TRUE(Has(lines[6], part)) << part;
    for (const std::string& part : {std::string("File Ver:"), root.FileVersionText(), std::string("Time:"),
                                    root.TimeText(), std::string("Type:"), root.TypeDescription()})
        EXPECT_TRUE(Has(lines[7], part)) << part;
    // Every line of the list, in its order, with its marker; inner's
    // children are not in the list and not on paper.
    const std::vector<std::string> tree = {"* app.exe", "* shared", "+ inner", "plain", "plain", "missing"};
    for (std::size_t i = 0; i < tree.size(); ++i)
        EXPECT_EQ(lines[8 + i], tree[i]);
    EXPECT_EQ(Words(lines[14]), "January 5, 1996 Quelbin: Quelbin Executable DLL Usage Tree Page: 1");

    // Each level moves the text by the same indent.
    std::map<std::string, double> x;
    for (const support::PdfWord& word : support::PdfWords(File()))
        if (!x.count(word.Text))
            x[word.Text] = word.XMin;
    const double step = x["shared"] - x["app.exe"];
    EXPECT_GT(step, 5.0);
    EXPECT_NEAR(x["inner"] - x["shared"], step, 0.5);
    EXPECT_NEAR(x["missing"], x["shared"], 0.5);
}

// A tree of n lines: a root with n - 1 DLLs that are not found.
class LongTreeReport : public TreeReport {
protected:
    void ShowLines(int n)
    {
        std::vector<std::string> references;
        for (int i = 1; i < n; ++i)
            references.push_back(Name("m", i));
        AddFile("c:\\apps\\" + Name("root", n) + ".exe", references);
        ShowTree(Name("root", n) + ".exe");
        ASSERT_EQ(window->UsageTree->GetCount(), n);
    }

    // The tree lines of a page: those after the details (on page 1) and
    // before the footer.
    static std::vector<std::string> TreeLines(const std::string& page, bool first)
    {
        std::vector<std::string> lines = LinesOfPage(page);
        lines.pop_back();
        if (first)
            lines.erase(lines.begin(), lines.begin() + 8);
        return lines;
    }
};

TEST_F(LongTreeReport, PageOneHoldsTenLinesFewerThanTheOthersAndAnExactFitAddsNoEmptyPage)
{
    // The body lines of a page, from a first print.
    ShowLines(2);
    TreePrintOut probe("t", window.get(), window->UsageTree);
    Print(probe);
    const int body = probe.BodyLines;
    ASSERT_GT(body, 20);
    struct Case {
        int Lines;
        int Pages;
    };
    for (const Case c : {Case{2 * body - 10, 2}, Case{2 * body - 9, 3}, Case{1, 1}}) {
        SCOPED_TRACE(c.Lines);
        window->Result.Renew();
        ShowLines(c.Lines);
        TreePrintOut printout("t", window.get(), window->UsageTree);
        const std::vector<std::string> pages = Print(printout);
        ASSERT_EQ(static_cast<int>(pages.size()), c.Pages);
        int next = 0;   // the list line each page continues with
        for (int p = 0; p < c.Pages; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_TRUE(Has(pages[static_cast<std::size_t>(p)], "Page: " + std::to_string(p + 1)));
            const std::vector<std::string> lines = TreeLines(pages[static_cast<std::size_t>(p)], p == 0);
            const int expected = std::min(p == 0 ? body - 10 : body, c.Lines - next);
            ASSERT_EQ(static_cast<int>(lines.size()), expected);
            for (int i = 0; i < expected; ++i) {
                const int line = next + i;
                // A root without references has a blank marker.
                const std::string root = (c.Lines > 1 ? "* " : "") + Name("root", c.Lines) + ".exe";
                const std::string text = line == 0 ? root : Name("m", line);
                EXPECT_EQ(lines[static_cast<std::size_t>(i)], text);
            }
            next += expected;
        }
        EXPECT_EQ(next, c.Lines);
    }
}

// The connectors through a recording context on letter paper at 600 dpi.
TEST_F(TreeReport, ConnectorsRunInTheColumnsOfAncestorsWithLaterSiblingsAndStopAtMidRowForALastChild)
{
    AddFile("c:\\apps\\app.exe", {"a", "b"});
    AddFile("c:\\lib\\a.dll", {"a1", "a2"});
    AddFile("c:\\lib\\a1.dll", {"x"});
    AddFile("c:\\lib\\b.dll", {"b1"});
    ShowTree("app.exe");
    window->ToggleTreeItem(LineOf("a"), *window->UsageTree);
    window->ToggleTreeItem(LineOf("a1"), *window->UsageTree);
    window->ToggleTreeItem(LineOf("b"), *window->UsageTree);
    // app.exe, a, a1, x, a2, b, b1
    ASSERT_EQ(window->UsageTree->GetCount(), 7);
    std::vector<DrawCall> calls;
    TPrintDC dc(TSize(4800, 6300), 600, 600, &calls);
    TreePrintOut printout("t", window.get(), window->UsageTree);
    ASSERT_TRUE(framework::RunPrintout(printout, dc, 1, 1, 1));
    const int m = printout.BodyMetrics.tmMaxCharWidth;
    const int a = printout.BodyMetrics.tmAveCharWidth;
    const int h = printout.LineHeight;
    const int left = 250;
    auto column = [&](int c) { return left + c * 2 * m + m + a / 2; };
    struct Stroke {
        int X1, Y1, X2, Y2;
        bool operator==(const Stroke&) const = default;
    };
    // Row r of the tree stands in slot 12 + r; y grows upwards.
    auto strokesOfRow = [&](int r) {
        std::vector<Stroke> strokes;
        const int top = (12 + r) * h;
        for (const DrawCall& c : calls)
            if (c.Kind == DrawCall::Line && -c.Y >= top && -c.Y <= top + h && -c.Rect.bottom >= top &&
                -c.Rect.bottom <= top + h) {
                strokes.push_back({c.X, -c.Y, c.Rect.right, -c.Rect.bottom});
                EXPECT_EQ(c.Width, 10);
            }
        return strokes;
    };
    auto own = [&](int level, int r, bool last) {
        const int top = (12 + r) * h;
        const int middle = (2 * top + h) / 2;
        return std::vector<Stroke>{{column(level - 1), top, column(level - 1), last ? middle : top + h},
                                   {column(level - 1), middle, left + level * 2 * m, middle}};
    };
    auto through = [&](int c, int r) { return Stroke{column(c), (12 + r) * h, column(c), (13 + r) * h}; };
    auto with = [](std::vector<Stroke> before, std::vector<Stroke> after) {
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    EXPECT_TRUE(strokesOfRow(0).empty());                                          // the root
    EXPECT_EQ(strokesOfRow(1), own(1, 1, false));                                 // a
    EXPECT_EQ(strokesOfRow(2), with({through(0, 2)}, own(2, 2, false)));          // a1
    EXPECT_EQ(strokesOfRow(3), with({through(0, 3), through(1, 3)}, own(3, 3, true)));   // x
    EXPECT_EQ(strokesOfRow(4), with({through(0, 4)}, own(2, 4, true)));           // a2
    EXPECT_EQ(strokesOfRow(5), own(1, 5, true));                                  // b
    EXPECT_EQ(strokesOfRow(6), own(2, 6, true));                                  // b1: b was the last
    // Markers centred in their cell, texts after it.
    std::map<std::string, int> textX;
    for (const DrawCall& c : calls)
        if (c.Kind == DrawCall::Text && -c.Y == 15 * h)
            textX[c.Str] = c.X;   // row 3: x, level 3, a closed line that can't be opened
    EXPECT_EQ(textX["x"], left + 3 * 2 * m + m);
    ASSERT_TRUE(textX.count(" "));
    // The footer's rule, 2 footer lines above the bottom edge.
    const int bottom = 10500;
    const int rule = bottom - 2 * printout.FooterLineHeight;
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [&](const DrawCall& c) {
                               return c.Kind == DrawCall::Line && c.X == 500 && c.Y == -rule &&
                                      c.Rect.right == 8000 - 500 && c.Rect.bottom == -rule;
                           }),
              calls.end());
}

TEST_F(LongTreeReport, APageWithNoRoomForTheLayoutStillPrintsEveryLineOnce)
{
    ShowLines(12);
    std::vector<DrawCall> calls;
    // Half an inch of paper: not one body line above the footer.
    TPrintDC dc(TSize(4800, 300), 600, 600, &calls);
    TreePrintOut printout("t", window.get(), window->UsageTree);
    ASSERT_TRUE(framework::RunPrintout(printout, dc, 1, 32767, 1));
    EXPECT_EQ(printout.BodyLines, 1);
    EXPECT_EQ(printout.PageCount, 12 + 10);
    std::map<std::string, int> printed;
    int footers = 0;
    for (const DrawCall& c : calls) {
        if (c.Kind == DrawCall::Text)
            ++printed[c.Str];
        if (c.Kind == DrawCall::Text && c.Str.find("Page: ") != std::string::npos)
            ++footers;
    }
    EXPECT_EQ(footers, 22);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(printed[Name("m", i)], 1) << i;
}

TEST_F(TreeReport, PrintInTheTreeDialogPrintsItsListAndTheMainWindowsReportTakesTheFirstFileWhenNoneIsSelected)
{
    AddFile("c:\\apps\\app.exe", {"shared"});
    AddFile("c:\\lib\\shared.dll", {"plain"});
    AddFile("c:\\lib\\plain.dll");
    for (const char* name : {"app.exe", "plain.dll", "shared.dll"})
        window->FileList->AddString(name);
    // The dialog's list, opened further than the main window's tree.
    window->FileList->SetSelIndex(0);
    {
        modal_dialog::WhenShown step([&](TDialog& opened) {
            auto& d = dynamic_cast<ShowExecutableTree&>(opened);
            d.TreeList->SetSelIndex(1);
            d.EvTreeDblClk();
            button_clicks::ClickControl(d, 11402);
            EXPECT_TRUE(d.IsWindow());
            button_clicks::ClickControl(d, IDOK);
        });
        window->SendMessage(WM_COMMAND, 221, 0);
    }
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_NE(Dialogs[0].Owner, window->GetHandle());   // the tree dialog's own
    std::vector<std::string> pages = support::PdfPages(File());
    ASSERT_EQ(pages.size(), 1u);
    for (const char* line : {"* app.exe", "* shared", "plain"})
        EXPECT_TRUE(Has(pages[0], line)) << line;
    EXPECT_EQ(window->UsageTree->GetCount(), 0);

    // Report kind 5 without a selection: the first file, selected.
    window->FileList->SetSelIndex(-1);
    window->PrintUsageTree();
    EXPECT_EQ(window->FileList->GetSelIndex(), 0);
    ASSERT_EQ(window->UsageTree->GetCount(), 2);
    pages = support::PdfPages(File());
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = LinesOfPage(pages[0]);
    EXPECT_EQ(lines[8], "* app.exe");
    EXPECT_EQ(lines[9], "+ shared");
}

} // namespace
