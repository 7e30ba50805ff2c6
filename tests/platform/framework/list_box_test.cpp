// The list box: sorted and unsorted lines, item data, selection, the line limit, notifications,
// and the heights of whole lines it takes.
#include "platform/framework/list_box.h"

#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"

#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads through the list object and not its view, so it also works for lists that have no widget
// yet.
std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

// A parent that records the notifications of its list 650.
class ListParent : public TWindow {
public:
    ListParent() : TWindow(nullptr, "Lists") {}

    // Each entry names the selection as it was when the notice arrived, which shows that the list
    // changes its selection before it tells its parent.
    std::vector<std::string> Heard;
    void Picked() { Heard.push_back("selchange " + std::to_string(List->GetSelIndex())); }
    void Opened() { Heard.push_back("dblclk " + std::to_string(List->GetSelIndex())); }

    // Both handlers read through this pointer, so a test must set it before the first click.
    TListBox* List = nullptr;

    DECLARE_EVENT_TABLE(ListParent);
};

DEFINE_EVENT_TABLE(ListParent, TWindow)
    EV_LBN_SELCHANGE(650, Picked),
    EV_LBN_DBLCLK(650, Opened),
END_EVENT_TABLE;

// Clicks on a line of a shown list, as the user would.
void Click(TListBox& list, int line, QEvent::Type type = QEvent::MouseButtonPress)
{
    // The view exists once the parent has been created, and its lines have places to click once it
    // is laid out.
    auto* view = qobject_cast<QListView*>(list.GetHandle());
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_NE(view, nullptr);
    // The rectangle is in the viewport's coordinates, so the events below go to the viewport and
    // not to the view around it.
    const QPoint at = view->visualRect(view->model()->index(line, 0)).center();
    // With MouseButtonDblClick the double click comes without an earlier single press, so the list
    // must select the line from it as well.
    QMouseEvent press(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &release);
}

} // namespace

TEST(ListBox, ASortedListOrdersIgnoringAnsiCaseAndPutsANewTextAfterItsEquals)
{
    TListBox list(nullptr, 657, 0, 0, 100, 100);   // the standard style sorts
    struct Step {
        const char* text;
        int index;
    };
    // The index is the place at the moment of adding, and later lines may push it down: "Kernel"
    // goes in at 2 and ends at 5 after "_under", "gdi" and the empty text have gone in above it.
    const Step steps[] = {
        {"user.exe", 0},
        {"GDI.EXE", 0},
        {"gdi.exe", 1},        // equal ignoring case: after the one there
        {"Kernel", 2},
        {"\xC9tat.dll", 4},    // E acute lowers to 0xE9, after every ASCII letter
        {"_under", 0},         // '_' (0x5F) sorts before the letters once they are lower-cased
        {"gdi", 1},            // a prefix comes first
        {"", 0},
        {"zeta", 7},
        {"\xE9tat.dll", 9},    // equal to the E-acute line: after it
    };
    for (const Step& step : steps)
        EXPECT_EQ(list.AddString(step.text), step.index) << step.text;
    // Lower case is used for comparing alone; the lines keep the spelling they came with.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"", "_under", "gdi", "GDI.EXE", "gdi.exe", "Kernel", "user.exe",
                                                     "zeta", "\xC9tat.dll", "\xE9tat.dll"}));
}

TEST(ListBox, AnUnsortedListAppendsAndInsertsWhereItIsTold)
{
    TListBox list(nullptr, 650, 0, 0, 100, 100);
    // The sort bit goes before the first line is added, since the standard style would put "a"
    // above "b".
    list.Attr.Style &= ~LBS_SORT;
    EXPECT_EQ(list.AddString("b"), 0);
    EXPECT_EQ(list.AddString("a"), 1);
    EXPECT_EQ(list.InsertString("c", 0), 0);
    // An index of -1 means the end, and so does one equal to the count, as 4 is on the next line.
    // Anything beyond is refused and adds nothing.
    EXPECT_EQ(list.InsertString("d", -1), 3);
    EXPECT_EQ(list.InsertString("e", 4), 4);
    EXPECT_EQ(list.InsertString("x", 9), LB_ERR);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"c", "b", "a", "d", "e"}));

    // GetString takes no size, so the caller must have room for the line and its terminator.
    char buffer[8];
    EXPECT_EQ(list.GetString(buffer, 2), 1);
    EXPECT_STREQ(buffer, "a");
    // With five lines the last index is 4. The buffer call and the length call report a bad index
    // with LB_ERR, not with an empty text.
    EXPECT_EQ(list.GetString(buffer, 5), LB_ERR);
    EXPECT_EQ(list.GetStringLen(1), 1);
    EXPECT_EQ(list.GetStringLen(-1), LB_ERR);
}

TEST(ListBox, ItemDataAndTheSelectionFollowTheirLines)
{
    TListBox list(nullptr, 650, 0, 0, 100, 100);
    list.Attr.Style &= ~LBS_SORT;
    for (const char* text : {"a", "b", "c", "d"})
        list.SetItemData(list.AddString(text), static_cast<DWORD>(text[0]));
    EXPECT_EQ(list.GetItemData(2), DWORD('c'));
    EXPECT_EQ(list.GetItemData(4), static_cast<DWORD>(LB_ERR));
    EXPECT_EQ(list.SetItemData(4, 1), LB_ERR);

    EXPECT_EQ(list.GetSelIndex(), LB_ERR);
    EXPECT_EQ(list.SetSelIndex(2), 2);
    list.InsertString("first", 0);          // the selected line moves down with the insert
    EXPECT_EQ(list.GetSelIndex(), 3);
    EXPECT_EQ(list.DeleteString(0), 4);     // and up with the delete
    EXPECT_EQ(list.GetSelIndex(), 2);
    EXPECT_EQ(list.GetItemData(2), DWORD('c'));
    char selected[8];
    EXPECT_EQ(list.GetSelString(selected, sizeof selected), 1);
    EXPECT_STREQ(selected, "c");
    EXPECT_EQ(list.DeleteString(2), 3);     // deleting it clears the selection
    EXPECT_EQ(list.GetSelIndex(), LB_ERR);
    EXPECT_EQ(list.DeleteString(3), LB_ERR);

    EXPECT_EQ(list.SetSelIndex(1), 1);
    EXPECT_EQ(list.SetSelIndex(-1), LB_ERR);  // clears, and says LB_ERR as the platform does
    EXPECT_EQ(list.GetSelIndex(), LB_ERR);
    EXPECT_EQ(list.SetSelIndex(7), LB_ERR);
    EXPECT_EQ(list.SetTopIndex(2), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);  // the four lines fit: the list does not scroll
    EXPECT_EQ(list.SetTopIndex(3), LB_ERR);
    list.ClearList();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST(ListBox, TheSixteenBitIndexLimitRefusesLine32768)
{
    TListBox list(nullptr, 650, 0, 0, 100, 100);
    list.Attr.Style &= ~LBS_SORT;
    // Indices run from 0 to 32766, so that an index and the count both fit a signed 16-bit number.
    for (int i = 0; i < TListBox::MaxLines; ++i)
        ASSERT_EQ(list.AddString("x"), i);
    EXPECT_EQ(list.GetCount(), 32767);
    EXPECT_EQ(list.AddString("one too many"), LB_ERR);
    EXPECT_EQ(list.InsertString("one too many", 0), LB_ERR);
    // The message must meet the same limit as the methods.
    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("again")), LB_ERR);
    EXPECT_EQ(list.GetCount(), 32767);
    // The limit is on the lines held and not on how many were ever added, so one deletion makes
    // room for one line.
    list.DeleteString(0);
    EXPECT_EQ(list.AddString("fits again"), 32766);
}

TEST(ListBox, TheListMessagesReachTheSameState)
{
    TListBox list(nullptr, 650, 0, 0, 100, 100);
    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("user")), 0);
    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("gdi")), 0);
    EXPECT_EQ(list.SendMessage(LB_SETITEMDATA, 1, 0x10002), 0);
    EXPECT_EQ(list.SendMessage(LB_GETITEMDATA, 1), 0x10002);
    EXPECT_EQ(list.SendMessage(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(list.SendMessage(LB_GETCURSEL), 1);
    EXPECT_EQ(list.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("US")), 1);
    EXPECT_EQ(list.SendMessage(LB_FINDSTRINGEXACT, 1, reinterpret_cast<LPARAM>("GDI")), 0);   // goes round
    EXPECT_EQ(list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gd")), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_SETTOPINDEX, 1), 0);
    EXPECT_EQ(list.SendMessage(LB_GETTOPINDEX), 0);  // both lines fit
    EXPECT_EQ(list.SendMessage(LB_DELETESTRING, 0), 1);
    EXPECT_EQ(list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    list.SendMessage(LB_RESETCONTENT);
    EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 0);
}

TEST(ListBox, TheUsersSelectionAndDoubleClickNotifyTheParentTheProgramsDoNot)
{
    ListParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 120);
    parent.List = list;
    list->Attr.Style &= ~LBS_SORT;
    for (const char* text : {"krnl386.exe", "user.exe", "gdi.exe"})
        list->AddString(text);
    // The parent needs a real size and must be shown, so that the lines have places that can be
    // clicked.
    parent.MoveWindow(0, 0, 200, 160);
    ASSERT_TRUE(parent.Create());
    parent.Show(SW_SHOW);

    list->SetSelIndex(0);   // the program's change: no notification
    Click(*list, 1);
    Click(*list, 1);        // the same line again: no change
    Click(*list, 2, QEvent::MouseButtonDblClick);
    EXPECT_EQ(parent.Heard, (std::vector<std::string>{"selchange 1", "selchange 2", "dblclk 2"}));
    EXPECT_EQ(list->GetSelIndex(), 2);

    parent.Heard.clear();
    // The bit is cleared after the widget was made, so the list has to look at its style each time
    // it is about to notify.
    list->Attr.Style &= ~LBS_NOTIFY;
    Click(*list, 0, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(parent.Heard.empty());
    EXPECT_EQ(list->GetSelIndex(), 0);   // still the user's selection
}

TEST(ListBox, WithRedrawOffTheViewWaitsAndThenShowsEverything)
{
    ListParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 120);
    list->Attr.Style &= ~LBS_SORT;
    ASSERT_TRUE(parent.Create());
    auto* view = qobject_cast<QListView*>(list->GetHandle());
    ASSERT_NE(view, nullptr);

    list->AddString("before");
    EXPECT_EQ(view->model()->rowCount(), 1);
    // From here the object and its view part ways until redraw is turned on again.
    list->SendMessage(WM_SETREDRAW, FALSE);
    EXPECT_FALSE(list->IsRedrawEnabled());
    for (int i = 0; i < 500; ++i)
        list->AddString("file");
    // Selected while the view still has a single row; the list must remember it and hand it on
    // once the rows exist.
    list->SetSelIndex(400);
    EXPECT_EQ(list->GetCount(), 501);            // the object is current at once
    EXPECT_EQ(view->model()->rowCount(), 1);     // the view waits
    // Turning redraw on brings the view up to date in one step: 1 + 500 lines, and the selection
    // with them.
    list->SendMessage(WM_SETREDRAW, TRUE);
    EXPECT_EQ(view->model()->rowCount(), 501);
    EXPECT_EQ(view->currentIndex().row(), 400);
    EXPECT_EQ(view->model()->index(400, 0).data().toString(), QStringLiteral("file"));
}

TEST(ListBox, LinesAddedBeforeTheWidgetAreShownByIt)
{
    ListParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 120);
    list->AddString("\xC9T\xC9.DLL");   // ANSI text, shown as Unicode
    list->SetSelIndex(0);
    // The widget is made last and must take over both the lines and the selection from the object.
    ASSERT_TRUE(parent.Create());
    auto* view = qobject_cast<QListView*>(list->GetHandle());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 1);
    // The byte C9 is E acute in the ANSI code page, U+00C9, which is C3 89 in UTF-8.
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QString::fromUtf8("\xC3\x89T\xC3\x89.DLL"));
    EXPECT_EQ(view->currentIndex().row(), 0);
}

// ---- whole lines -------------------------------------------------------------------------------

namespace {

// A parent that gives its owner-drawn lists 13-pixel lines and paints its
// own background grey.
class MeasuringParent : public TWindow {
public:
    MeasuringParent() : TWindow(nullptr, "Lines") { SetBkgndColor(RGB(128, 128, 128)); }
    void EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure) { measure.itemHeight = 13; }
    DECLARE_EVENT_TABLE(MeasuringParent);
};

DEFINE_EVENT_TABLE(MeasuringParent, TWindow)
    EV_WM_MEASUREITEM,
END_EVENT_TABLE;

constexpr DWORD kOwnerDrawn = WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

int HeightOf(const TListBox& list)
{
    return list.GetWindowRect().Height();
}

} // namespace

TEST(ListBox, AnOwnerDrawnListTakesTheTallestHeightOfWholeLinesWhenMadeMovedOrSized)
{
    struct Case {
        DWORD Style;
        int Asked;
        int Taken;
    };
    // 13-pixel lines inside the frame, 2 pixels a side, unless the style
    // says otherwise.
    constexpr int B = 4;
    const Case cases[] = {
        {kOwnerDrawn, 100, B + 7 * 13},
        {kOwnerDrawn, B + 7 * 13, B + 7 * 13},       // exactly seven lines
        {kOwnerDrawn, B + 7 * 13 - 1, B + 6 * 13},   // one pixel short of seven
        {kOwnerDrawn, B + 13, B + 13},
        {kOwnerDrawn, B + 12, B},                    // not one whole line: the frame alone
        {kOwnerDrawn, B - 1, B - 1},                 // less than the frame: as asked
        {kOwnerDrawn, 0, 0},
        {kOwnerDrawn & ~WS_BORDER, 100, 7 * 13},
        {kOwnerDrawn & ~WS_BORDER, 12, 0},
        {kOwnerDrawn | LBS_NOINTEGRALHEIGHT, 100, 100},
        {kOwnerDrawn | LBS_NOINTEGRALHEIGHT, B + 12, B + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.Style << std::dec << " asked " << c.Asked);
        MeasuringParent parent;
        auto* made = new TListBox(&parent, 650, 5, 5, 150, c.Asked);
        auto* moved = new TListBox(&parent, 651, 0, 0, 0, 0);
        auto* sized = new TListBox(&parent, 652, 0, 0, 0, 0);
        for (TListBox* list : {made, moved, sized})
            list->Attr.Style = WS_CHILD | WS_VISIBLE | c.Style;
        ASSERT_TRUE(parent.Create());
        moved->MoveWindow(160, 5, 150, c.Asked, true);
        sized->SetWindowPos(nullptr, 0, 0, 150, c.Asked, SWP_NOMOVE | SWP_NOZORDER);
        const auto* view = qobject_cast<QListView*>(made->GetHandle());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(2 * view->frameWidth(), (c.Style & WS_BORDER) ? B : 0);
        for (TListBox* list : {made, moved, sized}) {
            EXPECT_EQ(list->GetItemHeight(), 13);
            EXPECT_EQ(HeightOf(*list), c.Taken) << "list " << list->Attr.Id;
            EXPECT_EQ(list->GetClientRect().Height(), c.Taken) << "list " << list->Attr.Id;
            EXPECT_EQ(list->Attr.H, c.Taken) << "list " << list->Attr.Id;
        }
        // Moving without sizing keeps the height.
        moved->SetWindowPos(nullptr, 170, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(HeightOf(*moved), c.Taken);
    }
}

TEST(ListBox, AListOfFontLinesKeepsToThemAndFitsAgainWhenItsFontChanges)
{
    MeasuringParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 0);
    ASSERT_TRUE(parent.Create());
    const int line = list->GetItemHeight();
    ASSERT_GT(line, 4);
    const int frame = 2 * qobject_cast<QListView*>(list->GetHandle())->frameWidth();
    for (int lines = 1; lines <= 9; lines += 4)
        for (const int extra : {0, 1, line - 1}) {
            list->MoveWindow(5, 5, 150, frame + lines * line + extra);
            EXPECT_EQ(HeightOf(*list), frame + lines * line) << lines << " lines and " << extra;
        }
    // The new font's lines are taken from the height last asked for.
    list->MoveWindow(5, 5, 150, frame + 10 * line - 1);
    TFont big("Arial", -3 * line);
    list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetHandle()), TRUE);
    const int bigLine = list->GetItemHeight();
    ASSERT_GT(bigLine, line);
    EXPECT_EQ(HeightOf(*list), frame + (10 * line - 1) / bigLine * bigLine);
}

TEST(ListBox, TheRowsOfAShortenedListEndAtItsFrameAndTheParentsBackgroundShowsBelow)
{
    MeasuringParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 0);
    list->Attr.Style = WS_CHILD | WS_VISIBLE | kOwnerDrawn;
    ASSERT_TRUE(parent.Create());
    parent.MoveWindow(0, 0, 300, 200);
    parent.Show(SW_SHOW);
    for (int i = 0; i < 20; ++i)
        list->AddString("line");
    list->MoveWindow(5, 5, 150, 100);   // 7 lines, their frame and 5 pixels
    QCoreApplication::processEvents();
    auto* view = qobject_cast<QListView*>(list->GetHandle());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewport()->height(), 7 * 13);
    const QRect last = view->visualRect(view->model()->index(view->indexAt(QPoint(1, 7 * 13 - 1)).row(), 0));
    EXPECT_EQ(last.bottom(), 7 * 13 - 1);   // the seventh line, whole, and no sliver of the eighth
    const QImage shown = parent.GetHandle()->grab().toImage();
    for (const int y : {5 + 95, 5 + 99})
        EXPECT_EQ(shown.pixelColor(40, y), QColor(128, 128, 128)) << y;
}

TEST(ListBox, TheTopLineGoesNoFurtherThanTheLastPage)
{
    ListParent parent;
    auto* list = new TListBox(&parent, 650, 5, 5, 150, 120);
    list->Attr.Style &= ~LBS_SORT;
    ASSERT_TRUE(parent.Create());
    auto* view = qobject_cast<QListView*>(list->GetHandle());
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 30; ++i)
        list->AddString(("line " + std::to_string(i)).c_str());
    const int rows = view->contentsRect().height() / list->GetItemHeight();
    ASSERT_GE(rows, 2);
    ASSERT_LT(rows, 30);
    const int last = 30 - rows;  // the top of the last page
    struct Case {
        int asked;
        int top;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {last - 1, last - 1}, {last, last}, {last + 1, last}, {29, last}};
    for (const Case& c : cases) {
        EXPECT_EQ(list->SetTopIndex(c.asked), 0) << c.asked;
        EXPECT_EQ(list->GetTopIndex(), c.top) << c.asked;
        // A press at the top of the list is on that line.
        EXPECT_EQ(list->IndexAtPoint(TPoint(2, 2)), c.top) << c.asked;
    }
    EXPECT_EQ(list->SetTopIndex(30), LB_ERR);
    EXPECT_EQ(list->GetTopIndex(), last);
}
