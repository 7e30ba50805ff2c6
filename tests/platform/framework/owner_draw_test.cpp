// Owner drawing: an owner-drawn list asks its parent for its line height
// and has every line drawn by it, with the selection and focus in the
// record and the list's font and colours in the context; an owner-drawn
// button has its parent draw it, its selection when pressed and let go; a
// parent that does not draw a control passes the record to it; a class
// that answers the left button's messages gets them instead of the view.
#include "platform/framework/controls.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/qt_text.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Differs from the yellow of unselected lines, so a single pixel tells which fill a line got.
constexpr COLORREF kMarked = RGB(0, 128, 255);

// The values are copied out of the record and its context, which are good for the length of the
// drawing call.
struct Drawn {
    UINT Id;
    int Item;
    UINT Action;
    UINT State;
    DWORD Data;
    TRect Rect;
    COLORREF Text;
    COLORREF Back;
};

// A parent that gives its lists 13-pixel lines and fills each line it is
// asked to draw: selected ones in kMarked.
class Owner : public TWindow {
public:
    Owner() : TWindow(nullptr, "owner") {}
    std::vector<Drawn> Draws;
    std::vector<MEASUREITEMSTRUCT> Measures;
    // When false the parent declines to draw, and the record goes back to the control through the
    // default handling.
    bool Draw = true;

    void EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
    {
        // Kept before the height is filled in, so the entry shows what the list asked and not the
        // answer.
        Measures.push_back(measure);
        measure.itemHeight = 13;
    }
    void EvDrawItem(UINT id, DRAWITEMSTRUCT& draw)
    {
        if (!Draw) {
            // The default handling passes the record to the control it came from, which reaches
            // the ODA methods of SelfDrawn.
            DefWindowProc(WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
            return;
        }
        TDC dc(draw.hDC);
        const TRect r(draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
        // The colours are read before anything is drawn, so they are those the list put into the
        // context.
        Draws.push_back({id, draw.itemID, draw.itemAction, draw.itemState, draw.itemData, r, dc.GetTextColor(),
                         dc.GetBkColor()});
        TBrush brush((draw.itemState & ODS_SELECTED) ? kMarked : RGB(255, 255, 0));
        dc.FillRect(r, brush);
    }

    DECLARE_EVENT_TABLE(Owner);
};

DEFINE_EVENT_TABLE(Owner, TWindow)
    EV_WM_MEASUREITEM,
    EV_WM_DRAWITEM,
END_EVENT_TABLE;

// A button that records what its parent passed to it.
class SelfDrawn : public TButton {
public:
    SelfDrawn(TWindow* parent) : TButton(parent, 7, "", 10, 160, 30, 20)
    {
        // The button's type is a number within the masked bits and not a set of flags, so the old
        // one is cleared before the new one is put in.
        Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    }
    std::vector<std::string> Calls;
    void ODADrawEntire(DRAWITEMSTRUCT&) override { Calls.push_back("entire"); }
    // Called when the button is pressed and again when it is let go; the state bit tells which.
    void ODASelect(DRAWITEMSTRUCT& d) override
    {
        Calls.push_back((d.itemState & ODS_SELECTED) ? "select on" : "select off");
    }
    void ODAFocus(DRAWITEMSTRUCT&) override { Calls.push_back("focus"); }
};

// A list that takes the left button's press itself.
class PressList : public TListBox {
public:
    using TListBox::TListBox;
    std::vector<std::pair<int, int>> Presses;
    LRESULT EvDown(WPARAM keys, LPARAM at)
    {
        // Each half of the parameter is a signed 16-bit coordinate, x in the low word and y in the
        // high one. Without the cast, -1 to the left of the list would read as 65535.
        Presses.emplace_back(static_cast<short>(LOWORD(static_cast<DWORD>(at))),
                             static_cast<short>(HIWORD(static_cast<DWORD>(at))));
        // The default does the selecting; a handler that did not call it would leave the selection
        // as it was.
        return DefWindowProc(WM_LBUTTONDOWN, keys, at);
    }
    DECLARE_EVENT_TABLE(PressList);
};

DEFINE_EVENT_TABLE(PressList, TListBox)
    EV_MESSAGE(WM_LBUTTONDOWN, EvDown),
END_EVENT_TABLE;

class OwnerDraw : public testing::Test {
protected:
    void SetUp() override
    {
        owner.Attr.W = 300;
        owner.Attr.H = 200;
        list = new TListBox(&owner, 650, 10, 10, 200, 140);
        // Without sorting, a line's index is its order of adding, which the tests rely on.
        // LBS_HASSTRINGS has the list keep the texts of lines it does not draw itself.
        list->Attr.Style = (list->Attr.Style & ~LBS_SORT) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        for (const char* t : {"one", "two", "three"}) {
            const int i = list->AddString(t);
            // Gives 101, 102 and 103, so data that was mixed up with an index would be noticed.
            list->SetItemData(i, 101u + static_cast<DWORD>(i));
        }
    }
    // Apart from SetUp, so that a test can still change styles or add controls before the widgets
    // are made.
    void Show()
    {
        ASSERT_TRUE(owner.Create());
        owner.Show(SW_SHOW);
        QCoreApplication::processEvents();
    }
    // Valid after Show, since the handle is made there.
    QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(list->GetHandle()); }

    Owner owner;
    TListBox* list = nullptr;
};

TEST_F(OwnerDraw, TheParentMeasuresOnceAndDrawsEveryLineInTheListsColours)
{
    Show();
    // Lines of a fixed height need one question for the whole list, not one for each of the three
    // lines.
    ASSERT_EQ(owner.Measures.size(), 1u);
    EXPECT_EQ(owner.Measures[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(owner.Measures[0].CtlID, 650u);
    EXPECT_EQ(list->GetItemHeight(), 13);
    list->SetSelIndex(1);
    // Drops what showing and selecting have drawn, so the records below come from the grab.
    owner.Draws.clear();
    // The grab paints at once into an image, which gives both the draw calls and their visible
    // result.
    const QImage image = View()->viewport()->grab().toImage();
    // At least three, since a line may be drawn more than once; the checks hold for each record by
    // itself.
    ASSERT_GE(owner.Draws.size(), 3u);
    for (const Drawn& d : owner.Draws) {
        SCOPED_TRACE(d.Item);
        EXPECT_EQ(d.Id, 650u);
        EXPECT_EQ(d.Action, ODA_DRAWENTIRE);
        EXPECT_EQ(d.Rect.top, d.Item * 13);
        EXPECT_EQ(d.Rect.Height(), 13);
        EXPECT_EQ(d.Data, 101u + static_cast<DWORD>(d.Item));
        EXPECT_EQ((d.State & ODS_SELECTED) != 0, d.Item == 1);
        EXPECT_EQ(d.Text, list->GetCtlColors().Text);
        EXPECT_EQ(d.Back, list->GetCtlColors().TextBackground);
    }
    // What the parent drew is what shows.
    EXPECT_EQ(image.pixelColor(5, 13 + 6), framework::QtColor(kMarked));
    EXPECT_EQ(image.pixelColor(5, 6), framework::QtColor(RGB(255, 255, 0)));
}

// The focus mark needs both a current line and the keyboard focus, so the test sets the two before
// it paints.
TEST_F(OwnerDraw, AFocusedListMarksItsCurrentLineAndAnEmptyOneAsksForItsFocus)
{
    Show();
    list->SetSelIndex(2);
    list->SetFocus();
    QCoreApplication::processEvents();
    owner.Draws.clear();
    View()->viewport()->grab();
    std::vector<int> focused;
    for (const Drawn& d : owner.Draws)
        if (d.State & ODS_FOCUS)
            focused.push_back(d.Item);
    EXPECT_EQ(focused, std::vector<int>{2});

    list->ClearList();
    owner.Draws.clear();
    View()->viewport()->grab();
    ASSERT_EQ(owner.Draws.size(), 1u);
    // With no line to mark, the parent is asked once for line -1, so a handler must not use the
    // index to fetch text without checking it.
    EXPECT_EQ(owner.Draws[0].Item, -1);
    EXPECT_EQ(owner.Draws[0].Action, ODA_FOCUS);
}

TEST_F(OwnerDraw, AListNotOwnerDrawnNeverAsks)
{
    // Changed before Show, so the list is made as an ordinary one that draws its own lines.
    list->Attr.Style &= ~LBS_OWNERDRAWFIXED;
    Show();
    View()->viewport()->grab();
    EXPECT_TRUE(owner.Measures.empty());
    EXPECT_TRUE(owner.Draws.empty());
}

TEST_F(OwnerDraw, AButtonIsDrawnByItsParentOrItselfAndShowsItsPress)
{
    auto* button = new SelfDrawn(&owner);
    // The parent passes each record on, so the button's own methods are the ones that are called.
    owner.Draw = false;
    Show();
    QWidget* face = button->GetHandle();
    // Forgets the painting done while the window was shown.
    button->Calls.clear();
    face->grab();
    EXPECT_EQ(button->Calls, (std::vector<std::string>{"entire"}));
    auto send = [face](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(face->mapToGlobal(QPoint(5, 5))), Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(face, &e);
        // Paints after each event, so the pressed look is drawn before the release can replace it.
        face->grab();
    };
    button->Calls.clear();
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Repaints in between draw the entire button again.
    std::vector<std::string> selects;
    for (const std::string& call : button->Calls)
        if (call != "entire")
            selects.push_back(call);
    EXPECT_EQ(selects, (std::vector<std::string>{"select on", "select off"}));
}

TEST_F(OwnerDraw, AClassThatAnswersThePressGetsItAndItsDefaultSelects)
{
    // Stands to the right of the fixture's list and has the standard drawing, so taking the press
    // does not depend on owner drawing.
    auto* pressed = new PressList(&owner, 651, 220, 10, 70, 140);
    pressed->Attr.Style &= ~LBS_SORT;
    pressed->AddString("a");
    pressed->AddString("b");
    Show();
    // The height comes from the font here, so it is asked for: h + 1 is then just inside the
    // second line.
    const int h = pressed->GetItemHeight();
    QWidget* client = static_cast<QAbstractItemView*>(pressed->GetHandle())->viewport();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, h + 1), QPointF(client->mapToGlobal(QPoint(4, h + 1))),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &e);
    ASSERT_EQ(pressed->Presses.size(), 1u);
    EXPECT_EQ(pressed->Presses[0], std::make_pair(4, h + 1));
    // The selection shows that the handler's call to the default reached the list.
    EXPECT_EQ(pressed->GetSelIndex(), 1);
    // Two lines end at 2 * h, so a point at 5 * h is in the empty space below and has no index.
    EXPECT_EQ(pressed->IndexAtPoint(TPoint(0, 5 * h)), LB_ERR);
}

} // namespace
