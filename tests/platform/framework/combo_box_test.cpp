// The combo box: sorted and unsorted items, item data, selection, the CB_
// messages, the user's choices and the list's dropping told to the parent,
// and owner drawing of the dropped lines and the selection field.
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the combo box object without a window, through CB_ messages sent by way of its parent, and
// as a QComboBox on screen. The first tests check the returned indexes, item data and selection
// after edits. BoxParent logs notifications, which separates a user's choice from a change made by
// the program. The owner-drawn tests share a fixture whose dialog records the measure and draw
// requests it gets, and they compare those records with the expected item, state and rectangle.
std::vector<std::string> Items(const TComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i)
        items.push_back(box.GetString(i));
    return items;
}

// A parent that records the notifications of its box 700.
class BoxParent : public TWindow {
public:
    BoxParent() : TWindow(nullptr, "Boxes") {}

    std::vector<std::string> Heard;
    // Changed reads the box through this pointer, so it must be set before a selection
    // notification can arrive. The message test leaves it null, as it expects no notification at
    // all.
    TComboBox* Box = nullptr;

    // The index is read while the notification is handled, so the log also shows that the object's
    // selection was already up to date by then.
    void Changed() { Heard.push_back("selchange " + std::to_string(Box->GetSelIndex())); }
    void Dropped() { Heard.push_back("dropdown"); }
    void Closed() { Heard.push_back("closeup"); }

    DECLARE_EVENT_TABLE(BoxParent);
};

DEFINE_EVENT_TABLE(BoxParent, TWindow)
    EV_CBN_SELCHANGE(700, Changed),
    EV_CBN_DROPDOWN(700, Dropped),
    EV_CBN_CLOSEUP(700, Closed),
END_EVENT_TABLE;

// sendEvent delivers the press directly, not through the queue, so its effect can be checked as
// soon as this returns.
void Key(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

} // namespace

TEST(ComboBox, ASortedBoxOrdersIgnoringAnsiCaseAndPutsANewTextAfterItsEquals)
{
    struct Case {
        DWORD Style;
        std::vector<const char*> Added;
        std::vector<int> Indexes;
        std::vector<std::string> Order;
    };
    // Indexes holds what each AddString returned at that moment, not the final places. In the
    // first case "b" goes to 0, "A" before it to 0, "a" after its equal to 1, "B" after A, a, b to
    // 3, and "c" to 4; "b" itself ends at 2.
    const Case cases[] = {
        {CBS_SORT, {"b", "A", "a", "B", "c"}, {0, 0, 1, 3, 4}, {"A", "a", "b", "B", "c"}},
        // Bytes above 0x7F sort after the letters; '_' (0x5F) before 'a'.
        {CBS_SORT, {"\xC4", "z", "_x"}, {0, 0, 0}, {"_x", "z", "\xC4"}},
        {0, {"b", "A", "a"}, {0, 1, 2}, {"b", "A", "a"}},
    };
    for (const Case& c : cases) {
        TComboBox box(nullptr, 701, 0, 0, 100, 100);
        // A new box is sorted by default, so the bit is cleared first and the case alone decides.
        // This has to come before the first AddString, which already picks a place.
        box.Attr.Style = (box.Attr.Style & ~CBS_SORT) | c.Style;
        std::vector<int> indexes;
        for (const char* text : c.Added)
            indexes.push_back(box.AddString(text));
        EXPECT_EQ(indexes, c.Indexes);
        EXPECT_EQ(Items(box), c.Order);
    }
}

TEST(ComboBox, ItemsDataAndSelectionFollowInsertsAndDeletes)
{
    TComboBox box(nullptr, 702, 0, 0, 100, 100);   // sorted by default
    // AddString returns the place after sorting, so passing it straight on gives each text its own
    // letter as data. "c:" and then "a:" both land at 0, "b:" at 1, which leaves a:, b:, c:.
    for (const char* t : {"c:", "a:", "b:"})
        box.SetItemData(box.AddString(t), static_cast<DWORD>(t[0]));
    EXPECT_EQ(box.GetSelIndex(), CB_ERR);
    EXPECT_EQ(box.SetSelIndex(2), 2);
    EXPECT_EQ(box.InsertString("first", 0), 0);   // never sorted
    // The selection stays with its item: "c:" moved from 2 to 3 when "first" went in above it, and
    // its data moved along.
    EXPECT_EQ(box.GetSelIndex(), 3);
    EXPECT_EQ(box.GetItemData(3), static_cast<DWORD>('c'));
    // Index -1 appends. The box then holds five items, so 6 in the next call lies past the end and
    // is refused.
    EXPECT_EQ(box.InsertString("last", -1), 4);
    EXPECT_EQ(box.InsertString("x", 6), CB_ERR);
    // The return value is the count left. The list is now first, b:, c:, last, so the selected
    // "c:" moves up from 3 to 2.
    EXPECT_EQ(box.DeleteString(1), 4);
    EXPECT_EQ(box.GetSelIndex(), 2);
    // Deleting the selected item clears the selection; it does not pass to a neighbour.
    EXPECT_EQ(box.DeleteString(2), 3);
    EXPECT_EQ(box.GetSelIndex(), CB_ERR);
    EXPECT_EQ(box.DeleteString(3), CB_ERR);
    EXPECT_EQ(Items(box), (std::vector<std::string>{"first", "b:", "last"}));
    EXPECT_EQ(box.GetItemData(1), static_cast<DWORD>('b'));
    // The data comes back as a DWORD, so the error is CB_ERR converted to that type, and stored
    // data of the same value would look just like it.
    EXPECT_EQ(box.GetItemData(3), static_cast<DWORD>(CB_ERR));
    EXPECT_EQ(box.SetItemData(3, 1), CB_ERR);

    EXPECT_EQ(box.SetSelIndex(1), 1);
    char buffer[8];
    // The size counts the terminating zero: 2 leaves room for one character, so "b:" is cut to "b"
    // and 1 is returned.
    EXPECT_EQ(box.GetSelString(buffer, 2), 1);
    EXPECT_STREQ(buffer, "b");
    // Here 2 is the item index, not a size. The call is given no limit, so the buffer must hold
    // the whole text and its zero; "last" needs 5 of the 8 bytes.
    EXPECT_EQ(box.GetString(buffer, 2), 4);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(box.GetStringLen(0), 5);
    EXPECT_EQ(box.GetStringLen(3), CB_ERR);
    // An index out of range fails and also clears the selection that was at 1.
    EXPECT_EQ(box.SetSelIndex(5), CB_ERR);
    EXPECT_EQ(box.GetSelIndex(), CB_ERR);
    EXPECT_EQ(box.GetSelString(buffer, 8), CB_ERR);
    box.ClearList();
    EXPECT_EQ(box.GetCount(), 0);
}

TEST(ComboBox, FindingGoesRoundFromAfterTheStartIgnoringCase)
{
    TComboBox box(nullptr, 703, 0, 0, 100, 100);
    box.Attr.Style &= ~CBS_SORT;
    for (const char* t : {"Apple", "apricot", "APPLE", "b"})
        box.AddString(t);
    struct Case {
        const char* Text;
        int Start;
        int Prefix;
        int Exact;
    };
    // The search begins at the item after Start, wraps at the end and tries Start itself last.
    // "apple" from 2 looks at 3, "b", then wraps to 0, "Apple". The empty text is a prefix of
    // anything, so from 1 it finds 2, but it equals no item.
    const Case cases[] = {
        {"ap", -1, 0, CB_ERR}, {"ap", 0, 1, CB_ERR}, {"apple", 0, 2, 2},
        {"apple", 2, 0, 0},    {"AP", 3, 0, CB_ERR}, {"c", -1, CB_ERR, CB_ERR},
        {"", 1, 2, CB_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " from " + std::to_string(c.Start));
        EXPECT_EQ(box.FindString(c.Text, c.Start), c.Prefix);
        EXPECT_EQ(box.FindExactString(c.Text, c.Start), c.Exact);
    }
    EXPECT_EQ(box.SelectString("b", -1), 3);
    // A failed search leaves the selection at 3, unlike SetSelIndex with a bad index.
    EXPECT_EQ(box.SelectString("zz", -1), CB_ERR);
    EXPECT_EQ(box.GetSelIndex(), 3);
}

TEST(ComboBox, TheMessagesDoWhatTheCallsDo)
{
    BoxParent parent;
    auto* box = new TComboBox(&parent, 700, 0, 0, 100, 100);
    // Messages go to the parent, which finds the box by its id. Neither window has been created,
    // so this also shows that the object answers without a handle. A null text becomes an lParam
    // of 0.
    auto send = [&](UINT msg, WPARAM w, const char* text) {
        return parent.SendDlgItemMessage(700, msg, w, reinterpret_cast<LPARAM>(text));
    };
    EXPECT_EQ(send(CB_ADDSTRING, 0, "b:"), 0);
    EXPECT_EQ(send(CB_ADDSTRING, 0, "a:"), 0);
    // The box is sorted, yet an insert at -1 appends, so "z" lands at 2 after a: and b:.
    EXPECT_EQ(send(CB_INSERTSTRING, static_cast<WPARAM>(-1), "z"), 2);
    EXPECT_EQ(send(CB_GETCOUNT, 0, nullptr), 3);
    EXPECT_EQ(parent.SendDlgItemMessage(700, CB_SETITEMDATA, 1, 77), 0);
    EXPECT_EQ(send(CB_GETITEMDATA, 1, nullptr), 77);
    EXPECT_EQ(send(CB_GETITEMDATA, 9, nullptr), CB_ERR);
    EXPECT_EQ(send(CB_SETCURSEL, 1, nullptr), 1);
    EXPECT_EQ(send(CB_GETCURSEL, 0, nullptr), 1);
    char buffer[8];
    EXPECT_EQ(parent.SendDlgItemMessage(700, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "b:");
    EXPECT_EQ(send(CB_GETLBTEXTLEN, 2, nullptr), 1);
    EXPECT_EQ(send(CB_FINDSTRING, static_cast<WPARAM>(-1), "A"), 0);
    // "B" is only a prefix of "b:", so the exact search fails.
    EXPECT_EQ(send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "B"), CB_ERR);
    EXPECT_EQ(send(CB_SELECTSTRING, static_cast<WPARAM>(-1), "Z"), 2);
    // The count left is 2, and the selected "z" moves from 2 to 1.
    EXPECT_EQ(send(CB_DELETESTRING, 0, nullptr), 2);
    EXPECT_EQ(box->GetSelIndex(), 1);
    EXPECT_EQ(send(CB_RESETCONTENT, 0, nullptr), CB_OKAY);
    EXPECT_EQ(send(CB_GETCURSEL, 0, nullptr), CB_ERR);
    // The program's changes are not told.
    EXPECT_TRUE(parent.Heard.empty());
}

TEST(ComboBox, TheUsersChoicesAndTheListsDroppingAreToldToTheParent)
{
    BoxParent parent;
    parent.Attr.W = 200;
    parent.Attr.H = 200;
    parent.Box = new TComboBox(&parent, 700, 10, 10, 120, 100);
    // The items go in before the window exists, so creating it has to carry them over to the
    // widget.
    for (const char* t : {"a:", "b:", "c:"})
        parent.Box->AddString(t);
    ASSERT_TRUE(parent.Create());
    parent.Show(SW_SHOW);
    QCoreApplication::processEvents();
    auto* widget = qobject_cast<QComboBox*>(parent.Box->GetHandle());
    ASSERT_NE(widget, nullptr);
    // Qt would pick the first item of a filled box; the object's selection shows.
    EXPECT_EQ(widget->currentIndex(), -1);

    parent.Box->SetSelIndex(1);
    EXPECT_EQ(widget->currentIndex(), 1);
    // The new first line pushes the selected "b:" from 1 to 2 in the widget too, and as a
    // program's change it stays untold.
    parent.Box->InsertString("0", 0);
    EXPECT_EQ(widget->currentIndex(), 2);
    EXPECT_EQ(widget->currentText(), "b:");
    EXPECT_TRUE(parent.Heard.empty());

    // Now the widget changes first and the object must follow: with 0, a:, b:, c: in the list,
    // Down goes from 2 to 3.
    Key(widget, Qt::Key_Down);
    EXPECT_EQ(parent.Box->GetSelIndex(), 3);
    Key(widget, Qt::Key_Down);   // already the last: no change, nothing told
    Key(widget, Qt::Key_Up);
    EXPECT_EQ(parent.Heard, (std::vector<std::string>{"selchange 3", "selchange 2"}));

    parent.Heard.clear();
    parent.Box->ShowList();
    EXPECT_TRUE(parent.Box->IsListShown());
    EXPECT_EQ(parent.SendDlgItemMessage(700, CB_GETDROPPEDSTATE), TRUE);
    parent.Box->HideList();
    parent.Box->HideList();   // closed once, told once
    EXPECT_FALSE(parent.Box->IsListShown());
    // The message must give the same pair of notifications as ShowList and HideList.
    parent.SendDlgItemMessage(700, CB_SHOWDROPDOWN, TRUE);
    parent.SendDlgItemMessage(700, CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(parent.Heard, (std::vector<std::string>{"dropdown", "closeup", "dropdown", "closeup"}));
}

namespace {

constexpr UINT kDriveDialog = 12700;
constexpr int kDrives = 710;

// CBS_OWNERDRAWFIXED hands measuring and drawing to the parent. CBS_HASSTRINGS makes the box keep
// the texts all the same, which both the sorting and the CB_GETLBTEXT in EvDrawItem depend on.
const framework::DialogControl kDriveControls[] = {
    {kDrives, "ComboBox", "", 4, 4, 80, 60,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS},
};
const framework::DialogTemplate kDriveTemplate = {
    "Drives", 0, 0, 100, 80, WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, kDriveControls};

// A copy of the fields of one draw request, kept because the context in the request is good only
// while the request is being handled.
struct Drawn {
    int Item;
    UINT Action;
    UINT State;
    DWORD Data;
    TRect Rect;
    bool HasHandle;
};

// A drive chooser: the field 20 pixels high, the lines 13; each item drawn
// as a fill and its text, read back from the box.
class DriveDialog : public TDialog {
public:
    DriveDialog(TWindow* parent) : TDialog(parent, kDriveDialog) {}

    std::vector<MEASUREITEMSTRUCT> Measures;
    std::vector<Drawn> Draws;

    void EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
    {
        // Recorded before the height is overwritten, so the list keeps the height the box offered.
        Measures.push_back(measure);
        measure.itemHeight = measure.itemID == -1 ? 20 : 13;
    }
    void EvDrawItem(UINT, DRAWITEMSTRUCT& draw)
    {
        const TRect r(draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
        // Recorded ahead of the early return below, so an empty field counts as a draw as well.
        Draws.push_back({draw.itemID, draw.itemAction, draw.itemState, draw.itemData, r, draw.hwndItem != nullptr});
        TDC dc(draw.hDC);
        TBrush brush(RGB(255, 255, 0));
        dc.FillRect(r, brush);
        // The field with nothing selected arrives as item -1: it gets its background but has no
        // text to fetch.
        if (draw.itemID < 0)
            return;
        // CB_GETLBTEXT takes no size, so 16 bytes is a limit on the item texts; the fixture's have
        // two characters. Starting empty means that a failed call draws nothing.
        char text[16] = "";
        ::SendMessage(draw.hwndItem, CB_GETLBTEXT, static_cast<WPARAM>(draw.itemID), reinterpret_cast<LPARAM>(text));
        dc.TextOut(r.left + 2, r.top, text);
    }

    DECLARE_EVENT_TABLE(DriveDialog);
};

DEFINE_EVENT_TABLE(DriveDialog, TDialog)
    EV_WM_MEASUREITEM,
    EV_WM_DRAWITEM,
END_EVENT_TABLE;

class OwnerDrawnCombo : public testing::Test {
protected:
    void SetUp() override
    {
        // The template must be registered before Create looks it up by its id.
        framework::RegisterDialogTemplate(kDriveDialog, kDriveTemplate);
        ASSERT_TRUE(owner.Create());
        ASSERT_TRUE(dialog.Create());
        dialog.Show(SW_SHOW);
        box = dynamic_cast<TComboBox*>(TWindow::FromHandle(dialog.GetDlgItem(kDrives)));
        ASSERT_NE(box, nullptr);
        // Added as a:, c:, b: but sorted to a:, b:, c:. The tests count on index 1 being b: and 2
        // being c:, each with its letter as data.
        for (const char* drive : {"a:", "c:", "b:"})
            box->SetItemData(box->AddString(drive), static_cast<DWORD>(drive[0]));
        QCoreApplication::processEvents();
    }

    // Declared before the dialog so that it is destroyed after it.
    TWindow owner{nullptr, "Owner"};
    DriveDialog dialog{&owner};
    TComboBox* box = nullptr;
};

} // namespace

TEST_F(OwnerDrawnCombo, TheParentMeasuresTheFieldAndTheLinesOnce)
{
    // Three items but two requests: one for the field, as item -1, and one that stands for all the
    // lines, which share a height.
    ASSERT_EQ(dialog.Measures.size(), 2u);
    EXPECT_EQ(dialog.Measures[0].itemID, -1);
    EXPECT_EQ(dialog.Measures[1].itemID, 0);
    for (const MEASUREITEMSTRUCT& m : dialog.Measures) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, static_cast<UINT>(kDrives));
        EXPECT_GT(m.itemHeight, 0u);   // the font's, as offered
    }
    EXPECT_EQ(box->GetFieldHeight(), 20);
    EXPECT_EQ(box->GetItemHeight(), 13);
    EXPECT_EQ(box->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 20);
    EXPECT_EQ(box->SendMessage(CB_GETITEMHEIGHT, 0), 13);
    EXPECT_GT(box->GetHandle()->height(), 20);
    // Attr.H takes in the room for the dropped list, so the closed widget must be lower than that.
    EXPECT_LT(box->GetHandle()->height(), box->Attr.H);
}

TEST_F(OwnerDrawnCombo, TheFieldIsDrawnByTheParentWithTheSelectedItem)
{
    struct Case {
        int Selected;
        int Item;
        DWORD Data;
    };
    const Case cases[] = {{CB_ERR, -1, 0}, {1, 1, 'b'}, {2, 2, 'c'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Selected);
        box->SetSelIndex(c.Selected);
        dialog.Draws.clear();
        // grab paints the widget at once. Draws was cleared after the selection changed, so just
        // this painting is counted.
        box->GetHandle()->grab();
        ASSERT_EQ(dialog.Draws.size(), 1u);
        const Drawn& d = dialog.Draws[0];
        EXPECT_EQ(d.Item, c.Item);
        EXPECT_EQ(d.Data, c.Data);
        EXPECT_EQ(d.Action, ODA_DRAWENTIRE);
        EXPECT_NE(d.State & ODS_COMBOBOXEDIT, 0u);
        EXPECT_TRUE(d.HasHandle);
        EXPECT_GT(d.Rect.Height(), 0);
    }
}

TEST_F(OwnerDrawnCombo, TheDroppedLinesAreDrawnByTheParentOneMeasuredLineEach)
{
    box->SetSelIndex(1);
    box->ShowList();
    QCoreApplication::processEvents();
    auto* widget = qobject_cast<QComboBox*>(box->GetHandle());
    ASSERT_NE(widget, nullptr);
    // Opening the list may already have painted the lines and the field; those draws are dropped
    // before the viewport is painted again.
    dialog.Draws.clear();
    widget->view()->viewport()->grab();
    // Hidden before the checks, since a failed ASSERT leaves the test at once and would leave the
    // list open.
    box->HideList();
    ASSERT_EQ(dialog.Draws.size(), 3u);
    for (const Drawn& d : dialog.Draws) {
        SCOPED_TRACE(d.Item);
        EXPECT_EQ(d.State & ODS_COMBOBOXEDIT, 0u);
        EXPECT_EQ(d.Rect.Height(), 13);
        // Offsets are measured from the first line drawn: item 2 must lie 26 pixels below item 0.
        EXPECT_EQ(d.Rect.top - dialog.Draws[0].Rect.top, (d.Item - dialog.Draws[0].Item) * 13);
        EXPECT_EQ(d.Data, static_cast<DWORD>(box->GetString(d.Item)[0]));
    }
    EXPECT_NE(dialog.Draws[1].State & ODS_SELECTED, 0u);
}

TEST_F(OwnerDrawnCombo, TheParentDrawsOnTheContextInTheBoxsColours)
{
    struct Case {
        int Item;
        UINT State;
        std::vector<std::string> Texts;
    };
    const Case cases[] = {
        {2, ODS_SELECTED, {"c:"}},                     // a dropped line
        {0, ODS_COMBOBOXEDIT | ODS_FOCUS, {"a:"}},     // the field
        {-1, ODS_COMBOBOXEDIT, {}},                    // the empty field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        // This context keeps a list of calls. EvDrawItem reaches it through the hDC in the
        // request, so what the parent draws can be read back here.
        TRecordingDC dc;
        dialog.Draws.clear();
        // The top is 13, not 0, so a parent drawing at the wrong origin would show up in the check
        // of Y.
        box->DrawItem(dc, TRect(0, 13, 80, 26), c.Item, ODA_DRAWENTIRE, c.State);
        ASSERT_EQ(dialog.Draws.size(), 1u);
        EXPECT_EQ(dialog.Draws[0].Item, c.Item);
        EXPECT_EQ(dialog.Draws[0].State, c.State);
        EXPECT_EQ(dialog.Draws[0].Rect, TRect(0, 13, 80, 26));
        std::vector<std::string> texts;
        for (const DrawCall& call : dc.Calls())
            if (call.Kind == DrawCall::Text) {
                texts.push_back(call.Str);
                // EvDrawItem sets no text colour, so the box must have put its own into the
                // context beforehand.
                EXPECT_EQ(call.TextColor, box->GetCtlColors().Text);
                EXPECT_EQ(call.Y, 13);
            }
        EXPECT_EQ(texts, c.Texts);
        ASSERT_FALSE(dc.Calls().empty());
        // The fill has to come first, or it would cover the text.
        EXPECT_EQ(dc.Calls()[0].Kind, DrawCall::Fill);
    }
}
