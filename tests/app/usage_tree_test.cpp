// The usage tree: its lines, levels and flags built from a result on a
// list of its own (the root, the references in order, the lookups with
// ".dll" and through the configuration keys, missing DLLs), opening and
// closing a line with its descendants, a cycle opened level by level up to
// level 255 and no further; the drawing of a line through a recording
// context (node bitmap, text and node places, connectors from the
// ancestors and the line under an opened node) and on screen, where a
// node's transparent pixels take the selection colour of a selected line
// and the connectors touch the nodes.
#include "tests/app/list_clicks.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/result_records.h"

#include "app/usage_tree.h"
#include "platform/framework/gdi.h"
#include "platform/win/system.h"

#include <QAbstractItemView>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kNone = 0xFFFF;

// One tree line as a test states it.
struct Line {
    std::string Text;
    int Level;
    int Flags;
    int File;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l)
{
    return out << '{' << l.Text << " L" << l.Level << " F0x" << std::hex << l.Flags << std::dec << " #" << l.File
               << '}';
}

std::vector<Line> LinesOf(const TListBox& list)
{
    std::vector<Line> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TreeLineData d = TreeLineData::Of(list.GetItemData(i));
        lines.push_back({list.GetString(i), d.Level, d.Flags, d.FileIndex});
    }
    return lines;
}

// A result built record by record, and a list of its own, as the tree
// dialog and the report have.
class UsageTreeLines : public testing::Test {
protected:
    void SetUp() override
    {
        result.Renew();
        list.Attr.Style &= ~LBS_SORT;
    }

    // A file and its module references ("name" or "name.ext").
    void AddFile(const std::string& path, const std::vector<std::string>& references)
    {
        support::AddFileRecord(result, path, references);
    }

    void AddConfigurationKey(const std::string& key, const std::string& dllFile)
    {
        VexINIInformation entry(ikKeyOrder);
        text::CopyToField(entry.Key, sizeof entry.Key, key);
        text::CopyToField(entry.DLLFile, sizeof entry.DLLFile, dllFile);
        result.INIConfigurationInformation()->Add(entry);
    }

    int Index(const std::string& name) const { return result.FindFile(name); }

    void ShowTreeOf(const std::string& name)
    {
        list.ClearList();
        Tree().AddRoot(static_cast<uint16_t>(Index(name)), list);
    }

    DLLUsageTree Tree() const { return DLLUsageTree(result, &extensionsInConfig); }

    SearchResult result;
    TStringArray extensionsInConfig{5, 0, 1};
    TListBox list{nullptr, 1, 0, 0, 100, 100};
};

TEST_F(UsageTreeLines, AFileWithoutReferencesIsALoneRootMarkedLastChildOnly)
{
    AddFile("c:\\apps\\alone.exe", {});
    ShowTreeOf("alone.exe");
    EXPECT_EQ(LinesOf(list), (std::vector<Line>{{"alone.exe", 0, tlLastChild, Index("alone.exe")}}));
    // Nothing to open.
    Tree().ToggleTreeItem(0, list);
    EXPECT_EQ(LinesOf(list), (std::vector<Line>{{"alone.exe", 0, tlLastChild, Index("alone.exe")}}));
}

TEST_F(UsageTreeLines, ThreeReferencesFollowTheRootInTheirOrderAndTheLastIsMarked)
{
    AddFile("c:\\apps\\app.exe", {"shared", "mylib.drv", "missing"});
    AddFile("c:\\lib\\shared.dll", {"kernel"});
    // A file of the bare module name is not the module's file: a name
    // without extension is looked up with ".dll".
    AddFile("c:\\lib\\shared", {});
    AddFile("c:\\lib\\mylib.drv", {});
    ShowTreeOf("app.exe");
    const std::vector<Line> tree = {
        {"app.exe", 0, tlExpanded | tlLastChild | tlHasChildren, Index("app.exe")},
        {"shared", 1, tlHasChildren, Index("shared.dll")},
        {"mylib.drv", 1, 0, Index("mylib.drv")},
        {"missing", 1, tlNotFound | tlLastChild, kNone},
    };
    EXPECT_EQ(LinesOf(list), tree);
    EXPECT_EQ(tree[0].Flags, 0x07);
    // A line without a file, or whose file references nothing, stays closed.
    Tree().ToggleTreeItem(3, list);
    Tree().ToggleTreeItem(2, list);
    EXPECT_EQ(LinesOf(list), tree);
}

TEST_F(UsageTreeLines, AModuleWithoutAFileOfItsNameIsFoundThroughItsConfigurationKey)
{
    AddFile("c:\\apps\\app.exe", {"vbrun", "drv"});
    AddFile("c:\\lib\\vbrun300.dll", {"kernel"});
    AddFile("c:\\lib\\sound.drv", {});
    AddConfigurationKey("vbrun", "vbrun300.dll");
    // The key "drv" names no file of its own; "drv.drv" does, with the
    // extensions that configuration files name.
    AddConfigurationKey("drv.drv", "sound.drv");
    extensionsInConfig.Add("drv");
    ShowTreeOf("app.exe");
    EXPECT_EQ(LinesOf(list), (std::vector<Line>{
                                 {"app.exe", 0, 0x07, Index("app.exe")},
                                 {"vbrun", 1, tlHasChildren, Index("vbrun300.dll")},
                                 {"drv", 1, tlLastChild, Index("sound.drv")},
                             }));
}

TEST_F(UsageTreeLines, ClosingALevelTwoLineRemovesItsOpenedDescendantsUpToTheNextLineOfItsLevel)
{
    AddFile("c:\\app.exe", {"a", "b"});
    AddFile("c:\\a.dll", {"c", "d"});
    AddFile("c:\\b.dll", {});
    AddFile("c:\\c.dll", {"e"});
    AddFile("c:\\d.dll", {});
    AddFile("c:\\e.dll", {"f"});
    AddFile("c:\\f.dll", {});
    ShowTreeOf("app.exe");
    const int app = Index("app.exe"), a = Index("a.dll"), b = Index("b.dll"), c = Index("c.dll"),
              d = Index("d.dll"), e = Index("e.dll"), f = Index("f.dll");
    Tree().ToggleTreeItem(1, list);   // a: its children right below it
    const std::vector<Line> aOpened = {
        {"app.exe", 0, 0x07, app},          {"a", 1, tlExpanded | tlHasChildren, a},
        {"c", 2, tlHasChildren, c},         {"d", 2, tlLastChild, d},
        {"b", 1, tlLastChild, b},
    };
    EXPECT_EQ(LinesOf(list), aOpened);
    Tree().ToggleTreeItem(2, list);   // c, level 2
    Tree().ToggleTreeItem(3, list);   // e, level 3
    EXPECT_EQ(LinesOf(list), (std::vector<Line>{
                                 {"app.exe", 0, 0x07, app},
                                 {"a", 1, tlExpanded | tlHasChildren, a},
                                 {"c", 2, tlExpanded | tlHasChildren, c},
                                 {"e", 3, tlExpanded | tlHasChildren | tlLastChild, e},
                                 {"f", 4, tlLastChild, f},
                                 {"d", 2, tlLastChild, d},
                                 {"b", 1, tlLastChild, b},
                             }));
    Tree().ToggleTreeItem(2, list);   // closing c takes e and f, not d
    EXPECT_EQ(LinesOf(list), aOpened);
    // Opened again, its children come closed.
    Tree().ToggleTreeItem(2, list);
    EXPECT_EQ(LinesOf(list)[3], (Line{"e", 3, tlHasChildren | tlLastChild, e}));
    EXPECT_EQ(list.GetCount(), 6);
}

TEST_F(UsageTreeLines, ACycleOpensOneLevelAtATimeUpToLevel255AndNoFurther)
{
    AddFile("c:\\x.dll", {"y"});
    AddFile("c:\\y.dll", {"x"});
    ShowTreeOf("x.dll");
    // Each double-click on the deepest line opens one more level; nothing
    // stops the cycle before the level runs out.
    int opened = 0;
    while (TreeLineData::Of(list.GetItemData(list.GetCount() - 1)).CanOpen()) {
        const int count = list.GetCount();
        Tree().ToggleTreeItem(count - 1, list);
        ASSERT_EQ(list.GetCount(), count + 1);
        ++opened;
    }
    EXPECT_EQ(opened, 254);
    const std::vector<Line> lines = LinesOf(list);
    ASSERT_EQ(lines.size(), 256u);
    for (int i = 1; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].Level, i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].Text, i % 2 ? "y" : "x");
    }
    // Level 255 is the last: its file has references, but a child would
    // wrap round to level 0, so the line cannot be opened.
    EXPECT_EQ(lines.back(), (Line{"y", 255, tlLastChild, Index("y.dll")}));
    Tree().ToggleTreeItem(255, list);
    EXPECT_EQ(LinesOf(list), lines);
    // Not even when its flags say it could.
    list.SetItemData(255, TreeLineData{255, tlHasChildren | tlLastChild, static_cast<uint16_t>(Index("y.dll"))}.Value());
    Tree().ToggleTreeItem(255, list);
    EXPECT_EQ(list.GetCount(), 256);
    Tree().FillDLLUsage(std::as_const(*result.FileInformation())[Index("y.dll")], 255, 255, list);
    EXPECT_EQ(list.GetCount(), 256);
    // Closing the first level takes the whole chain.
    Tree().ToggleTreeItem(1, list);
    EXPECT_EQ(list.GetCount(), 2);
}

// ---- drawing --------------------------------------------------------------------------------

constexpr COLORREF kListText = RGB(0, 0, 0);
constexpr COLORREF kListBack = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class UsageTreeDrawing : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        Start("", false);
        dc.SelectObject(*app->ListFont);
        dc.SetTextColor(kListText);
        dc.SetBkColor(kListBack);
        tree = window->UsageTree;
    }

    void AddLine(const std::string& text, uint8_t level, uint8_t flags)
    {
        const int at = tree->InsertString(text.c_str(), -1);
        tree->SetItemData(at, TreeLineData{level, flags, 0}.Value());
    }

    void Draw(int index, UINT state = 0)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = 652;
        draw.itemID = index;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hDC = dc;
        draw.rcItem = kLine;
        draw.itemData = tree->GetItemData(index);
        dc.Clear();
        window->SendMessage(WM_DRAWITEM, 652, reinterpret_cast<LPARAM>(&draw));
    }

    std::vector<DrawCall> CallsOf(DrawCall::Kinds kind) const
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& c : dc.Calls())
            if (c.Kind == kind)
                calls.push_back(c);
        return calls;
    }

    const TRect kLine = TRect(0, 32, 300, 48);
    TRecordingDC dc;
    TListBox* tree = nullptr;
};

TEST_F(UsageTreeDrawing, TheNodeAndTheTextStandAtTheLinesLevel)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    struct Case {
        uint8_t Level;
        uint8_t Flags;
        UINT State;
        int Node;   // 0, 1, 2: bitmaps 181, 182, 183
    };
    const Case cases[] = {
        {0, tlLastChild, 0, 0},
        {0, tlExpanded | tlHasChildren | tlLastChild, 0, 2},
        {1, tlHasChildren, 0, 1},
        {1, tlNotFound | tlLastChild, ODS_SELECTED, 0},
        {3, tlExpanded | tlHasChildren, ODS_SELECTED, 2},
        // A line at the last level is drawn as one that cannot be opened.
        {255, tlHasChildren, 0, 0},
    };
    for (const Case& c : cases) {
        tree->ClearList();
        AddLine("kernel.exe", c.Level, c.Flags);
        Draw(0, c.State);
        SCOPED_TRACE(testing::Message() << "level " << int(c.Level) << " flags 0x" << std::hex << int(c.Flags));
        const bool selected = c.State & ODS_SELECTED;
        const std::vector<DrawCall> texts = CallsOf(DrawCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Str, "kernel.exe");
        EXPECT_EQ(texts[0].X, 14 * c.Level + 14);
        EXPECT_EQ(texts[0].Y, kLine.top);
        EXPECT_EQ(texts[0].Options, ETO_OPAQUE);
        EXPECT_EQ(texts[0].Rect, kLine);
        EXPECT_EQ(texts[0].BkColor, selected ? highlight : kListBack);
        EXPECT_EQ(texts[0].TextColor, selected ? highlightText : kListText);
        const std::vector<DrawCall> nodes = CallsOf(DrawCall::TransparentBlit);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].Source, window->NodeBitmap[c.Node]->GetHandle());
        EXPECT_EQ(nodes[0].Rect, TRect(14 * c.Level, kLine.top, 14 * c.Level + 12, kLine.top + 12));
        EXPECT_EQ(nodes[0].Color, kBlue);
        // The transparent pixels take the line's background.
        EXPECT_EQ(nodes[0].BkColor, selected ? highlight : kListBack);
        EXPECT_EQ(dc.GetBkColor(), kListBack);
        EXPECT_EQ(dc.GetTextColor(), kListText);
    }
}

TEST_F(UsageTreeDrawing, ConnectorsRunDownTheColumnsOfAncestorsWithChildrenStillToCome)
{
    AddLine("app.exe", 0, tlExpanded | tlHasChildren | tlLastChild);   // 0
    AddLine("a", 1, tlExpanded | tlHasChildren);                        // 1
    AddLine("a1", 2, 0);                                                // 2
    AddLine("a2", 2, tlExpanded | tlHasChildren | tlLastChild);         // 3
    AddLine("c", 3, tlLastChild);                                       // 4
    AddLine("b", 1, tlExpanded | tlHasChildren | tlLastChild);          // 5
    AddLine("b1", 2, tlLastChild);                                      // 6
    const int top = kLine.top, bottom = kLine.bottom, middle = (top + bottom) / 2;
    struct Segment {
        int X1, Y1, X2, Y2;
        bool operator==(const Segment&) const = default;
    };
    auto down = [&](int x, int to) { return Segment{x, top, x, to}; };
    auto across = [&](int level) { return Segment{14 * level - 7, middle, 14 * level, middle}; };
    // An opened line's children's column starts under its 12-pixel node.
    auto under = [&](int level) { return Segment{14 * level + 7, top + 12, 14 * level + 7, bottom}; };
    const std::vector<Segment> expected[] = {
        {under(0)},                                                  // the root
        {down(7, bottom), across(1), under(1)},                      // a child of the root: its own only
        {down(7, bottom), down(21, bottom), across(2)},              // a goes on below
        {down(7, bottom), down(21, middle), across(2), under(2)},    // a2 is a's last
        {down(7, bottom), down(35, middle), across(3)},              // a2 has no more: no line at 21
        {down(7, middle), across(1), under(1)},                      // b is the root's last
        {down(21, middle), across(2)},                               // nothing continues past b
    };
    for (const UINT state : {0u, UINT(ODS_SELECTED)}) {
        const COLORREF pen = GetSysColor(state ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        for (int i = 0; i < tree->GetCount(); ++i) {
            Draw(i, state);
            SCOPED_TRACE(testing::Message() << "line " << i << " state " << state);
            std::vector<Segment> drawn;
            for (const DrawCall& line : CallsOf(DrawCall::Line)) {
                drawn.push_back({line.X, line.Y, line.Rect.left, line.Rect.top});
                EXPECT_EQ(line.Color, pen);
            }
            EXPECT_EQ(drawn, expected[i]);
            EXPECT_EQ(dc.GetPenColor(), RGB(0, 0, 0));
        }
    }
}

// ---- on screen ------------------------------------------------------------------------------

// The main window shown with a result of its own; pixels are read from the
// tree's view, relative to a line's rectangle.
class UsageTreeOnScreen : public main_window_test::MainWindowTest {
protected:
    void Show(const std::string& settings)
    {
        Start("EnableCancel=0\r\n" + settings);
        window->ResetSearchData();
        window->Show(SW_SHOW);
        window->MoveWindow(0, 0, 800, 600);
    }

    void AddRoot(const std::string& name)
    {
        window->UsageTreeOf().AddRoot(static_cast<uint16_t>(window->Result.FindFile(name)), *window->UsageTree);
    }

    void Grab()
    {
        auto* view = list_clicks::ViewOf(*window->UsageTree);
        image = view->viewport()->grab().toImage();
    }

    QRect LineRect(int line) const
    {
        auto* view = list_clicks::ViewOf(*window->UsageTree);
        return view->visualRect(view->model()->index(line, 0));
    }

    COLORREF At(int line, int x, int y) const
    {
        const QRect r = LineRect(line);
        const QColor c = image.pixelColor(r.left() + x, r.top() + y);
        return RGB(c.red(), c.green(), c.blue());
    }

    COLORREF BackOf(int line) const
    {
        return window->UsageTree->GetSelIndex() == line ? GetSysColor(COLOR_HIGHLIGHT) : kListBack;
    }

    QImage image;
};

TEST_F(UsageTreeOnScreen, ANodesTransparentPixelsTakeTheLinesBackgroundTheSelectionOnASelectedLine)
{
    Show("");
    support::AddFileRecord(window->Result, "c:\\apps\\app.exe", {"shared"});
    support::AddFileRecord(window->Result, "c:\\lib\\shared.dll");
    AddRoot("app.exe");
    ASSERT_EQ(window->UsageTree->GetCount(), 2);
    list_clicks::Click(*window->UsageTree, 1);
    ASSERT_EQ(window->UsageTree->GetSelIndex(), 1);
    Grab();
    // Node bitmaps: a black box from the left edge, blue in the last column.
    EXPECT_EQ(At(0, 11, 6), kListBack);                        // the root, not selected
    EXPECT_EQ(At(1, 14 + 11, 6), GetSysColor(COLOR_HIGHLIGHT));   // the selected child
    EXPECT_EQ(At(0, 0, 6), RGB(0, 0, 0));
    EXPECT_EQ(At(1, 14 + 0, 6), RGB(0, 0, 0));
}

// Each connector reaches its node's left edge, and the line down from an
// opened node reaches the node's bottom row, with no pixel of the line's
// background between them, whatever the list font makes the line's height.
TEST_F(UsageTreeOnScreen, ConnectorsAndTheLinesBelowOpenedNodesTouchTheNodes)
{
    for (const char* settings : {"", "ScreenSize=12\r\n"}) {
        SCOPED_TRACE(settings);
        Show(settings);
        support::AddFileRecord(window->Result, "c:\\apps\\app.exe", {"shared", "missing"});
        support::AddFileRecord(window->Result, "c:\\lib\\shared.dll", {"kernel"});
        support::AddFileRecord(window->Result, "c:\\lib\\kernel.dll");
        AddRoot("app.exe");
        list_clicks::DoubleClick(*window->UsageTree, 1);
        // app.exe, shared (opened and selected), kernel, missing.
        ASSERT_EQ(window->UsageTree->GetCount(), 4);
        const int h = LineRect(0).height();
        ASSERT_EQ(h, window->ScreenMetrics.tmHeight);
        const int node = window->NodeBitmap[0]->Height();
        Grab();
        const int level[] = {0, 1, 2, 1};
        for (int line = 1; line < 4; ++line) {
            const int x0 = 14 * level[line] - 7;
            for (int x = x0; x <= 14 * level[line]; ++x)
                EXPECT_NE(At(line, x, h / 2), BackOf(line)) << "line " << line << " x " << x;
        }
        for (const int parent : {0, 1}) {
            const int x = 14 * level[parent] + 7;
            for (int y = node - 1; y < h; ++y)
                EXPECT_NE(At(parent, x, y), BackOf(parent)) << "below line " << parent << " y " << y;
            for (int y = 0; y <= h / 2; ++y)
                EXPECT_NE(At(parent + 1, x, y), BackOf(parent + 1)) << "line " << parent + 1 << " y " << y;
        }
        TearDown();
    }
}

} // namespace
