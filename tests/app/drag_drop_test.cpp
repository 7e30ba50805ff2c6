// Drag and drop with real mouse events (press, move, release) between
// drag-and-drop lists of one group with each receiver's flags, onto a
// window of another group, a window of no group and the desktop, onto the
// drop-target button, and from the main window's file list onto its
// trashcan button; the button's edge as it is pressed and let go.
#include "app/drag_button.h"
#include "app/drag_list_box.h"
#include "app/main_window.h"
#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"
#include "platform/win/cursor.h"
#include "platform/win/system.h"
#include "tests/app/list_drag.h"
#include "tests/app/main_window_test_support.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using list_drag::CentreOf;
using list_drag::ClientOf;
using list_drag::Mouse;

// A plain window that keeps the drops it is sent.
class Holder : public TWindow {
public:
    Holder() : TWindow(nullptr, "drops") {}
    std::vector<TDropInfo> Drops;
    LRESULT EvDrop(WPARAM, LPARAM info)
    {
        Drops.push_back(*reinterpret_cast<TDropInfo*>(info));
        return 0;
    }
    DECLARE_EVENT_TABLE(Holder);
};

DEFINE_EVENT_TABLE(Holder, TWindow)
    EV_MESSAGE(WM_DROP, EvDrop),
END_EVENT_TABLE;

std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

UINT CursorNow()
{
    return win::CursorId(GetCursor());
}

class DragDrop : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        Start("", false);
        holder = new Holder;
        app->SetMainWindow(holder);
        // The button's group; the receivers with the flags of the system's lists.
        source = List(10, 0, 1, 0, "VexQueryReceive");    // the file list's flags
        mover = List(11, 1, 1, 0, "VexQueryReceive");     // a drive list's
        other = List(18, 1, 1, 0, "VexQueryReceive");
        notifier = List(12, 0, 0, 1, "VexQueryReceive");  // the search list's
        inert = List(13, 0, 0, 0, "VexQueryReceive");
        stranger = List(14, 1, 1, 0, "VexCDQueryReceive");
        plain = new TListBox(holder, 15, 0, 0, 0, 0);
        button = new TDragButton(holder, 16, "", 0, 0, 0, 0, 291);
        int x = 0;
        for (TWindow* w : holder->GetChildren()) {
            w->Attr.X = x;
            w->Attr.Y = 10;
            if (w != button) {
                w->Attr.W = 80;
                w->Attr.H = 150;
            }
            x += 90;
        }
        holder->Attr.W = x + 20;
        holder->Attr.H = 200;
        ASSERT_TRUE(holder->Create());
        holder->Show(SW_SHOW);
        QCoreApplication::processEvents();
        for (const char* line : {"alpha", "beta", "gamma"}) {
            const int i = source->AddString(line);
            source->SetItemData(i, 0x10000u + static_cast<DWORD>(i));
        }
    }

    void TearDown() override
    {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        main_window_test::MainWindowTest::TearDown();
    }

    TDragListBox* List(int id, int16_t del, int16_t add, int16_t notify, const char* group)
    {
        return new TDragListBox(holder, id, 0, 0, 0, 0, new TCursor(nullptr, 1101), new TCursor(nullptr, 1102), del,
                                group, add, notify);
    }

    Holder* holder = nullptr;
    TDragListBox* source = nullptr;
    TDragListBox* mover = nullptr;
    TDragListBox* other = nullptr;
    TDragListBox* notifier = nullptr;
    TDragListBox* inert = nullptr;
    TDragListBox* stranger = nullptr;
    TListBox* plain = nullptr;
    TDragButton* button = nullptr;
};

TEST_F(DragDrop, EachReceiverActsByItsOwnFlags)
{
    Mouse mouse(*source);
    // The mover adds the line with its data and deletes it from the source.
    mouse.PressLine(1);
    EXPECT_EQ(source->Dragging, 1);
    EXPECT_EQ(GetCapture(), source->GetHandle());
    EXPECT_EQ(source->GetSelIndex(), 1);
    mouse.MoveTo(CentreOf(mover));
    EXPECT_EQ(source->DropTarget, mover);
    EXPECT_EQ(source->CanDrop, 1);
    EXPECT_EQ(CursorNow(), 1101u);
    mouse.ReleaseAt(CentreOf(mover));
    EXPECT_EQ(source->Dragging, 0);
    EXPECT_EQ(source->CanDrop, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Lines(*mover), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(mover->GetItemData(0), 0x10001u);
    EXPECT_EQ(Lines(*source), (std::vector<std::string>{"alpha", "gamma"}));

    // Back the other way: the file list's flags add (in order, the list is
    // sorted), and never delete.
    Mouse(*mover).DragTo(0, CentreOf(source));
    EXPECT_EQ(Lines(*source), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(source->GetItemData(1), 0x10001u);
    EXPECT_EQ(Lines(*mover), (std::vector<std::string>{"beta"}));

    // Notify only: the parent hears of it, with the receiving list as target.
    mouse.DragTo(2, CentreOf(notifier));
    ASSERT_EQ(holder->Drops.size(), 1u);
    EXPECT_EQ(holder->Drops[0].Source, source);
    EXPECT_EQ(holder->Drops[0].Target, notifier);
    EXPECT_EQ(holder->Drops[0].Index, 2);
    EXPECT_EQ(source->GetCount(), 3);
    EXPECT_EQ(notifier->GetCount(), 0);

    // All flags off: nothing changes anywhere.
    mouse.DragTo(0, CentreOf(inert));
    EXPECT_EQ(inert->GetCount(), 0);
    EXPECT_EQ(source->GetCount(), 3);
    EXPECT_EQ(holder->Drops.size(), 1u);
}

TEST_F(DragDrop, TheMoversTakeLinesFromEachOther)
{
    mover->AddString("x:\\");
    mover->SetItemData(0, 7);
    mover->AddString("y:\\");
    Mouse(*mover).DragTo(0, CentreOf(other));
    EXPECT_EQ(Lines(*other), (std::vector<std::string>{"x:\\"}));
    EXPECT_EQ(other->GetItemData(0), 7u);
    EXPECT_EQ(Lines(*mover), (std::vector<std::string>{"y:\\"}));
    Mouse(*other).DragTo(0, CentreOf(mover));
    EXPECT_EQ(Lines(*mover), (std::vector<std::string>{"x:\\", "y:\\"}));
    EXPECT_EQ(other->GetCount(), 0);
}

TEST_F(DragDrop, WindowsThatDoNotAcceptShowTheRefuseCursorAndGetNothing)
{
    Mouse mouse(*source);
    const QPoint outside = holder->GetHandle()->mapToGlobal(QPoint(0, 0)) + QPoint(-300, -300);
    const QPoint places[] = {CentreOf(stranger), CentreOf(plain), outside};
    for (const QPoint at : places) {
        mouse.PressLine(0);
        mouse.MoveTo(at);
        EXPECT_EQ(source->CanDrop, 0);
        EXPECT_EQ(CursorNow(), 1102u);
        mouse.ReleaseAt(at);
    }
    EXPECT_EQ(stranger->GetCount(), 0);
    EXPECT_EQ(plain->GetCount(), 0);
    EXPECT_EQ(source->GetCount(), 3);
    EXPECT_TRUE(holder->Drops.empty());
}

TEST_F(DragDrop, WithoutASelectedLineNothingIsDropped)
{
    source->SetSelIndex(-1);
    Mouse mouse(*source);
    mouse.PressLine(5);   // below the last line
    EXPECT_EQ(source->GetSelIndex(), LB_ERR);
    mouse.MoveTo(CentreOf(mover));
    EXPECT_EQ(source->CanDrop, 0);
    EXPECT_EQ(CursorNow(), 1102u);
    mouse.ReleaseAt(CentreOf(mover));
    EXPECT_EQ(mover->GetCount(), 0);
}

TEST_F(DragDrop, ReleasingOverTheSourceItselfChangesNothing)
{
    Mouse mouse(*source);
    mouse.PressLine(1);
    mouse.MoveTo(CentreOf(source));
    EXPECT_EQ(CursorNow(), 1101u);   // the list answers its own group
    mouse.ReleaseAt(CentreOf(source));
    EXPECT_EQ(Lines(*source), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

TEST_F(DragDrop, LongLinesAreCopiedWhole)
{
    for (const std::size_t length : {255u, 256u, 600u}) {
        source->ClearList();
        mover->ClearList();
        const std::string line(length, 'q');
        source->AddString(line.c_str());
        Mouse(*source).DragTo(0, CentreOf(mover));
        ASSERT_EQ(mover->GetCount(), 1) << length;
        EXPECT_EQ(mover->GetString(0), line) << length;
    }
}

TEST_F(DragDrop, TheButtonAcceptsAndPassesTheDropToItsParent)
{
    EXPECT_EQ(button->Attr.W, 34);
    EXPECT_EQ(button->Attr.H, 34);
    Mouse mouse(*source);
    mouse.PressLine(2);
    mouse.MoveTo(CentreOf(button));
    EXPECT_EQ(source->DropTarget, button);
    EXPECT_EQ(CursorNow(), 1101u);
    mouse.ReleaseAt(CentreOf(button));
    ASSERT_EQ(holder->Drops.size(), 1u);
    EXPECT_EQ(holder->Drops[0].Source, source);
    EXPECT_EQ(holder->Drops[0].Target, button);
    EXPECT_EQ(holder->Drops[0].Index, 2);

    // Whatever the source, a drop aimed at the button reaches the parent.
    TDropInfo info{plain, button, 4};
    button->SendMessage(WM_DROP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(holder->Drops.size(), 2u);
    EXPECT_EQ(holder->Drops[1].Source, plain);
    // A list of another group refuses what the button's group sends.
    Mouse(*stranger).PressLine(0);
    EXPECT_NE(button->SendMessage(stranger->QueryMsg), QueryAccept);
    Mouse(*stranger).ReleaseAt(CentreOf(stranger));
}

TEST_F(DragDrop, PressingTheButtonChangesOnlyItsEdge)
{
    QWidget* face = button->GetHandle();
    const QImage up = face->grab().toImage();
    auto at = [](const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    };
    const int bx = GetSystemMetrics(SM_CXBORDER);
    const int by = GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(at(up, bx, by), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(up, 0, 17), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(at(up, 34 - 2 * bx, 17), GetSysColor(COLOR_BTNSHADOW));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(17, 17), QPointF(face->mapToGlobal(QPoint(17, 17))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(face, &press);
    const QImage down = face->grab().toImage();
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(at(down, bx, by), GetSysColor(COLOR_BTNSHADOW));
    // A double shadow at the top and left, none at the bottom and right.
    EXPECT_EQ(at(down, bx + 1, by + 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(at(up, bx + 1, by + 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(at(down, 34 - 2 * bx, 17), GetSysColor(COLOR_BTNSHADOW));
    // The face itself does not move.
    EXPECT_EQ(at(down, 17, 17), at(up, 17, 17));

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(17, 17), QPointF(face->mapToGlobal(QPoint(17, 17))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(face, &release);
    const QImage again = face->grab().toImage();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(again, up);
}

// ---- the main window's file list and trashcan ----------------------------------------------

class DropProbe : public quelbinWindow {
public:
    std::vector<TDropInfo> Drops;
    LRESULT Dropped(WPARAM, LPARAM info)
    {
        Drops.push_back(*reinterpret_cast<TDropInfo*>(info));
        return 0;
    }
    DECLARE_EVENT_TABLE(DropProbe);
};

DEFINE_EVENT_TABLE(DropProbe, quelbinWindow)
    EV_MESSAGE(WM_DROP, Dropped),
END_EVENT_TABLE;

class TrashcanDrop : public main_window_test::MainWindowTest {};

TEST_F(TrashcanDrop, AFileLineDraggedOntoTheTrashcanReachesTheMainWindow)
{
    Start("ShowTrashcan=1\r\n", false);
    auto* probe = new DropProbe;
    app->SetMainWindow(probe);
    ASSERT_TRUE(probe->Create());
    probe->Show(SW_SHOW);
    probe->MoveWindow(0, 0, 700, 500);
    QCoreApplication::processEvents();
    window->ResetSearchData();   // the fixture's own window stays aside
    probe->ResetSearchData();
    VexFileInformation file;
    text::CopyToField(file.Path, sizeof file.Path, "c:\\apps\\app.exe");
    file.SplitPath();
    probe->Result.FileInformation()->Add(file);
    probe->FileList->AddString("a");

    Mouse mouse(*probe->FileList);
    mouse.PressLine(0);
    mouse.MoveTo(CentreOf(probe->TrashcanButton));
    EXPECT_EQ(CursorNow(), 1101u);
    mouse.ReleaseAt(CentreOf(probe->TrashcanButton));
    ASSERT_EQ(probe->Drops.size(), 1u);
    EXPECT_EQ(probe->Drops[0].Source, probe->FileList);
    EXPECT_EQ(probe->Drops[0].Target, probe->TrashcanButton);
    EXPECT_EQ(probe->Drops[0].Index, 0);
    // Nothing is added to the file list by a drop on itself or elsewhere.
    EXPECT_EQ(probe->FileList->GetCount(), 1);
    app->SetMainWindow(nullptr);
    delete probe;
}

} // namespace
