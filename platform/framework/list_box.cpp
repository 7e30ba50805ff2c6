// TListBox: its lines in the object, shown by a Qt list view through a
// model that reads them.
#include "platform/framework/list_box.h"

#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/dir_list.h"
#include "platform/framework/gdi.h"
#include "platform/framework/mouse.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace framework {

// The view's window on the list's lines, read through the widget's link so
// that it reads nothing once the widget is cut from its list. While
// redrawing is off it keeps the count the view knows and tells it nothing;
// Thaw brings the view up to date at once.
class ListModel : public QAbstractListModel {
public:
    // Link is declared before Shown, so it is already set when Count() reads the list through it.
    ListModel(const WidgetLink* link, QObject* parent) : QAbstractListModel(parent), Link(link), Shown(Count()) {}

    // Gives the count last announced to the view rather than the live one, because Qt expects the
    // row count to change only between the begin and end calls below. The model is flat, so a
    // valid parent has no rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Shown; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the live count, since a frozen view may still ask for lines
        // that are gone: with 10 rows shown and the list cut to 4, row 7 gives an empty value
        // instead of reading past Lines.
        const TListBox* list = List();
        if (!list || role != Qt::DisplayRole || index.row() < 0 || index.row() >= list->GetCount())
            return {};
        return QtText(list->Lines[static_cast<std::size_t>(index.row())].Text);
    }

    // Called after the line is already in Lines. Shown still holds the old count when
    // beginInsertRows runs and takes the new one before endInsertRows: a fourth line makes it go
    // from 3 to 4 between the two calls.
    void Inserted(int row)
    {
        if (Frozen)
            return;
        beginInsertRows(QModelIndex(), row, row);
        Shown = Count();
        endInsertRows();
    }
    // The line has already left Lines, so until Shown is updated the view's count is one too high;
    // the row check in data() covers that moment.
    void Removed(int row)
    {
        if (Frozen)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        Shown = Count();
        endRemoveRows();
    }
    // A reset makes the view drop its current row and selection; Follow puts both back afterwards.
    void Reset()
    {
        if (Frozen)
            return;
        beginResetModel();
        Shown = Count();
        endResetModel();
    }
    void Freeze() { Frozen = true; }
    void Thaw()
    {
        // Cleared first, or Reset would return at once and the view would keep its old rows.
        Frozen = false;
        Reset();
    }
    bool IsFrozen() const { return Frozen; }

private:
    const TListBox* List() const { return static_cast<const TListBox*>(Link->Owner); }
    int Count() const { return List() ? List()->GetCount() : 0; }

    const WidgetLink* Link;
    int Shown;
    bool Frozen = false;
};

namespace {

// Every line one font line high, as the platform's list box draws them;
// an owner-drawn list's lines are the height its parent gave and are drawn
// by the parent.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(const WidgetLink* link, QObject* parent) : QStyledItemDelegate(parent), Link(link) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const TListBox* list = List();
        // Only the height is replaced; the width stays the style's. The view uses uniform item
        // sizes, so the height given for one line serves for the others too.
        size.setHeight(list && list->IsOwnerDrawn() ? list->GetItemHeight() : QFontMetrics(option.font).height());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TListBox* list = List();
        if (list && !list->IsOwnerDrawn() && (list->Attr.Style & LBS_USETABSTOPS)) {
            PaintWithTabs(*list, painter, option, index);
            return;
        }
        if (!list || !list->IsOwnerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        list->DrawLine(*painter, option.rect, index.row(), ODA_DRAWENTIRE, state);
    }

private:
    TListBox* List() const { return static_cast<TListBox*>(Link->Owner); }

    // The line's background and focus as the style draws them, then each
    // piece of its text at its tab stop.
    void PaintWithTabs(const TListBox& list, QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, plain.widget);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(option.font);
        const string& text = list.GetString(index.row());
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &plain, plain.widget) + 1;
        int x = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t tab = text.find('\t', start);
            const QString piece = QtText(std::string_view(text).substr(start, tab == string::npos ? string::npos : tab - start));
            painter->drawText(QRect(area.left() + margin + x, area.top(), area.width(), area.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
            if (tab == string::npos)
                break;
            x += metrics.horizontalAdvance(piece);
            x = list.NextTabStop(x);
            start = tab + 1;
        }
        painter->restore();
    }

    const WidgetLink* Link;
};

class ListView : public LinkedWidget<QListView> {
public:
    // The base is built before Model, so the link handed to the model is ready when the model
    // counts the lines. The model and the delegate are Qt children of the view and are deleted
    // with it.
    ListView(TListBox* owner, QWidget* parent) : LinkedWidget<QListView>(owner, parent), Model(new ListModel(this, this))
    {
        setModel(Model);
        setItemDelegate(new LineDelegate(this, this));
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
        // Scrolling by item makes the scroll bar's value a line number, which is why UserScrolled
        // and Follow can exchange it directly with Top.
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Connected after setModel, which gives the view a new selection model; a connection made
        // earlier would be to the wrong object. Syncing keeps changes made by Follow from coming
        // back as the user's.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
            if (!Syncing && List())
                List()->UserSelected(current.isValid() ? current.row() : LB_ERR);
        });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (!Syncing && List())
                List()->UserScrolled(value);
        });
    }

    ListModel* Model;

    // The list changed: the view follows, and the list's own selection and
    // top line are shown again, none of it told back to the list.
    template <class Change>
    void Follow(Change change, int selection, int top)
    {
        // Set before the change, because inserting, removing or resetting rows can itself move the
        // current row and fire the connected signals.
        Syncing = true;
        change(*Model);
        // A frozen view keeps its selection and scroll position as well as its rows. When the
        // change is Thaw, Frozen is already false here, so the same call restores them.
        if (!Model->IsFrozen()) {
            if (selection >= 0 && selection < Model->rowCount()) {
                selectionModel()->setCurrentIndex(Model->index(selection), QItemSelectionModel::ClearAndSelect);
            } else {
                // Clearing the selection leaves the current index in place, so the next call
                // removes that too; otherwise choosing the same line later would not count as a
                // change of the current row.
                selectionModel()->clearSelection();
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            }
            // Comes after the selection, since making a row current can scroll the view to it and
            // undo the wanted top line.
            verticalScrollBar()->setValue(top);
        }
        Syncing = false;
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        BusyScope busy(this);
        return QListView::viewportEvent(event);
    }

    // A class that answers the left button's messages gets them instead of
    // the view.
    bool Routed(UINT msg) const { return List() && List()->FindMessage(msg); }
    // Needs a linked list, which its callers establish by testing Routed first.
    void Route(UINT msg, const QMouseEvent* event)
    {
        const QPoint at = event->position().toPoint();
        WPARAM keys = 0;
        if (event->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (event->buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (event->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (event->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        // Each coordinate is packed into 16 bits, so a negative one survives only if the receiver
        // widens it as signed: -5 travels as 0xFFFB and DefWindowProc's cast to short makes it -5
        // again.
        List()->HandleMessage(msg, keys, MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A routed press skips the view's own handling, so the view neither selects nor notifies;
        // that is left to the message's handler and the default processing in DefWindowProc.
        if (event->button() == Qt::LeftButton && Routed(WM_LBUTTONDOWN))
            Route(WM_LBUTTONDOWN, event);
        else
            QListView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (Routed(WM_MOUSEMOVE))
            Route(WM_MOUSEMOVE, event);
        else
            QListView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && Routed(WM_LBUTTONUP))
            Route(WM_LBUTTONUP, event);
        else
            QListView::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QListView::paintEvent(event);
        // The focus of an empty owner-drawn list is the parent's to draw.
        TListBox* list = List();
        // An empty list has no rows, so the delegate's paint is not called for it. Index -1 tells
        // DrawLine that there is no line and no item data.
        if (list && list->IsOwnerDrawn() && list->GetCount() == 0 && hasFocus()) {
            QPainter painter(viewport());
            list->DrawLine(painter, QRect(0, 0, viewport()->width(), list->GetItemHeight()), -1, ODA_FOCUS, ODS_FOCUS);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListView::mouseDoubleClickEvent(event);
        // A double click on the blank area below the lines is not reported. The list is looked up
        // after the base call, so one cut off meanwhile is not told.
        if (indexAt(event->position().toPoint()).isValid())
            if (TListBox* list = List())
                list->UserDoubleClicked();
    }

private:
    TListBox* List() const { return static_cast<TListBox*>(Owner); }

    bool Syncing = false;
};

// Valid only for a handle made by TListBox::CreateWidget; the cast does no check.
ListView* ViewOf(HWND handle)
{
    return static_cast<ListView*>(handle);
}

// Goes through a signed type so that a -1 passed in wParam comes out as -1, which InsertString
// takes as the end and SetSelIndex as no selection.
int IndexOf(WPARAM wParam)
{
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

} // namespace

} // namespace framework

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    Attr.Style |= LBS_STANDARD;
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

TListBox::~TListBox()
{
    // Done here, while Lines and the other members still exist, because the view may read the list
    // until it is destroyed.
    if (HWindow)
        Destroy();
}

// Selection and Top are passed as they stand, so callers update Lines, Selection and Top before
// calling. Without a widget there is nothing to tell; a view made later reads the object's state.
template <class Change>
void TListBox::Show(Change change)
{
    if (HWindow)
        framework::ViewOf(HWindow)->Follow(change, Selection, Top);
}

// The change does nothing; Follow's second half does the work by applying Selection and Top.
void TListBox::ShowSelection()
{
    Show([](framework::ListModel&) {});
}

// Expects index between 0 and GetCount(), which both callers ensure; only the size limit is
// checked here.
int TListBox::Insert(const char* text, int index)
{
    if (GetCount() >= MaxLines)
        return LB_ERR;
    Lines.insert(Lines.begin() + index, framework::ItemLine{text ? text : "", 0});
    if (Selection >= index)
        ++Selection;
    Show([index](framework::ListModel& model) { model.Inserted(index); });
    return index;
}

int TListBox::AddString(const char* text)
{
    int index = GetCount();
    if (Attr.Style & LBS_SORT)
        index = framework::SortedPlace(Lines, text);
    return Insert(text, index);
}

int TListBox::AddListing(const char* pattern, UINT attributes)
{
    std::vector<string> lines;
    if (!pattern || !framework::DirectoryListing(pattern, attributes, lines))
        return LB_ERR;
    int last = LB_ERR;
    for (const string& line : lines) {
        last = AddString(line.c_str());
        if (last < 0)
            return LB_ERRSPACE;
    }
    return last;
}

bool TListBox::SetTabStops(int count, const int* stops)
{
    if (count < 0 || (count > 0 && !stops))
        return false;
    TabStops.assign(stops, stops + count);
    if (HWindow)
        HWindow->update();
    return true;
}

int TListBox::NextTabStop(int x) const
{
    // Dialog units across, by the dialog's base units where the list stands
    // in one.
    TSize base;
    if (const auto* dialog = dynamic_cast<const TDialog*>(Parent))
        base = dialog->GetBaseUnits();
    if (base.cx <= 0)
        base = framework::DialogBaseUnits(Font ? Font->Font : framework::SystemFont()->Font);
    for (const int stop : TabStops) {
        const int at = framework::DialogUnitsToPixelsX(stop, base);
        if (at > x)
            return at;
    }
    // Past the stops given: every multiple of a lone stop, else of 32 units.
    int step = framework::DialogUnitsToPixelsX(TabStops.size() == 1 ? TabStops[0] : 32, base);
    if (step <= 0)
        step = framework::DialogUnitsToPixelsX(32, base);
    if (step <= 0)
        return x + 1;
    return (x / step + 1) * step;
}

int TListBox::InsertString(const char* text, int index)
{
    // Resolved before the range check, which would refuse -1 as negative.
    if (index == -1)
        index = GetCount();
    if (index < 0 || index > GetCount())
        return LB_ERR;
    return Insert(text, index);
}

int TListBox::DeleteString(int index)
{
    if (!framework::HasLine(Lines, index))
        return LB_ERR;
    Lines.erase(Lines.begin() + index);
    if (Selection == index)
        Selection = LB_ERR;
    else if (Selection > index)
        --Selection;
    // Keeps Top on an existing line: with Top 4 of five lines, a deletion leaves four and Top
    // becomes 3. An empty list gives 0.
    Top = std::min(Top, std::max(GetCount() - 1, 0));
    Show([index](framework::ListModel& model) { model.Removed(index); });
    return GetCount();
}

void TListBox::ClearList()
{
    Lines.clear();
    Selection = LB_ERR;
    Top = 0;
    Show([](framework::ListModel& model) { model.Reset(); });
}

int TListBox::GetString(char* buffer, int index) const
{
    return framework::CopyLineText(Lines, index, buffer);
}

string TListBox::GetString(int index) const
{
    if (!framework::HasLine(Lines, index))
        return {};
    return Lines[static_cast<std::size_t>(index)].Text;
}

int TListBox::GetStringLen(int index) const
{
    if (!framework::HasLine(Lines, index))
        return LB_ERR;
    return static_cast<int>(Lines[static_cast<std::size_t>(index)].Text.size());
}

int TListBox::SetItemData(int index, DWORD data)
{
    if (!framework::HasLine(Lines, index))
        return LB_ERR;
    Lines[static_cast<std::size_t>(index)].Data = data;
    return 0;
}

DWORD TListBox::GetItemData(int index) const
{
    // The error value is the unsigned form of LB_ERR, so a caller cannot tell it from a line whose
    // data happens to be that number.
    if (!framework::HasLine(Lines, index))
        return static_cast<DWORD>(LB_ERR);
    return Lines[static_cast<std::size_t>(index)].Data;
}

// An invalid index still clears the old selection. No notification is sent: the call comes from
// the program, and Follow silences the view's signal.
int TListBox::SetSelIndex(int index)
{
    const bool valid = index >= 0 && index < GetCount();
    Selection = valid ? index : LB_ERR;
    ShowSelection();
    return valid ? index : LB_ERR;
}

int TListBox::GetSelString(char* buffer, int maxChars) const
{
    // No upper check on Selection is needed, because each change of Lines adjusts it.
    if (!buffer || maxChars <= 0 || Selection < 0)
        return LB_ERR;
    text::CopyToField(buffer, static_cast<std::size_t>(maxChars), Lines[static_cast<std::size_t>(Selection)].Text);
    // Counts what is in the buffer, which can be less than the line's full length.
    return static_cast<int>(std::strlen(buffer));
}

// As the platform's list box: the top line goes no further than the last
// page, the last line at the bottom, when the lines fill the list.
int TListBox::SetTopIndex(int index)
{
    if (!framework::HasLine(Lines, index))
        return LB_ERR;
    const int clientHeight = HWindow ? framework::ViewOf(HWindow)->contentsRect().height() : Attr.H;
    const int rows = std::max(clientHeight / std::max(GetItemHeight(), 1), 1);
    Top = std::min(index, std::max(GetCount() - rows, 0));
    ShowSelection();
    return 0;
}

int TListBox::FindString(const char* prefix, int startIndex) const
{
    return framework::FindLine(Lines, prefix, startIndex, false);
}

int TListBox::FindExactString(const char* text, int startIndex) const
{
    return framework::FindLine(Lines, text, startIndex, true);
}

void TListBox::SetRedraw(bool redraw)
{
    // Read before the base call, which handles the new state. Repeating the current state then
    // does nothing, so a second call with true does not reset the view again.
    const bool was = Redraw;
    TControl::SetRedraw(redraw);
    if (was == redraw)
        return;
    if (redraw)
        Show([](framework::ListModel& model) { model.Thaw(); });
    else
        Show([](framework::ListModel& model) { model.Freeze(); });
}

int TListBox::GetItemHeight() const
{
    if (IsOwnerDrawn() && MeasuredHeight > 0)
        return MeasuredHeight;
    return framework::ExtentOf((Font ? Font : framework::SystemFont())->Font, "").cy;
}

int TListBox::IndexAtPoint(TPoint point) const
{
    if (point.y < 0)
        return LB_ERR;
    const int height = std::max(GetItemHeight(), 1);
    const int index = Top + point.y / height;
    return index < GetCount() ? index : LB_ERR;
}

void TListBox::Measure()
{
    if (!IsOwnerDrawn() || !Parent)
        return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(Attr.Id);
    measure.itemWidth = static_cast<UINT>(std::max(Attr.W, 0));
    // Offers a default that stands if the parent leaves the field alone: the font's height the
    // first time, the earlier measured height when measured again.
    measure.itemHeight = static_cast<UINT>(GetItemHeight());
    Parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(Attr.Id), reinterpret_cast<LPARAM>(&measure));
    MeasuredHeight = static_cast<int>(measure.itemHeight);
}

int TListBox::FittedHeight() const
{
    if (!HWindow || !IsChild() || (Attr.Style & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)))
        return AskedHeight;
    const int border = 2 * framework::ViewOf(HWindow)->frameWidth();
    const int line = GetItemHeight();
    if (line <= 0 || AskedHeight < border)
        return AskedHeight;
    return border + (AskedHeight - border) / line * line;
}

void TListBox::FitToLines()
{
    Attr.H = FittedHeight();
    if (HWindow)
        HWindow->resize(HWindow->width(), std::max(Attr.H, 0));
}

int TListBox::PlacedHeight(int height)
{
    AskedHeight = height;
    return FittedHeight();
}

void TListBox::DrawLine(QPainter& painter, const QRect& rect, int index, UINT action, UINT state)
{
    if (!Parent)
        return;
    // The context and the structure live on the stack, so the parent may use them only while it
    // handles the message.
    HDC__ context;
    context.Painter = &painter;
    context.Font = Font;
    context.TextColor = Colors.Text;
    context.BkColor = Colors.TextBackground;
    TDC dc(&context);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = static_cast<UINT>(Attr.Id);
    draw.itemID = index;
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = HWindow;
    draw.hDC = dc;
    draw.rcItem = TRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    draw.itemData = index >= 0 && index < GetCount() ? GetItemData(index) : 0;
    // Saved and restored so that pens, clipping or other painter settings changed by the parent do
    // not carry over to the next line.
    painter.save();
    Parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(Attr.Id), reinterpret_cast<LPARAM>(&draw));
    painter.restore();
}

// The low word carries the list's id and the high word the code. Callers set Selection beforehand,
// so a parent that asks for it while handling the message gets the new one.
void TListBox::Notify(UINT code)
{
    if (Parent && (Attr.Style & LBS_NOTIFY))
        Parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Attr.Id), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(HWindow));
}

void TListBox::UserSelected(int index)
{
    if (index == Selection)
        return;
    // Checked against the live list because a frozen view can offer rows that no longer exist;
    // such a row counts as no selection, and the parent is still notified.
    Selection = index >= 0 && index < GetCount() ? index : LB_ERR;
    Notify(LBN_SELCHANGE);
}

void TListBox::UserDoubleClicked()
{
    Notify(LBN_DBLCLK);
}

void TListBox::UserScrolled(int topIndex)
{
    // The upper bound is kept from falling below 0, as std::clamp requires; an empty list always
    // gives 0.
    Top = std::clamp(topIndex, 0, std::max(GetCount() - 1, 0));
}

LRESULT TListBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
    case LB_ADDSTRING: return AddString(text);
    case LB_INSERTSTRING: return InsertString(text, framework::IndexOf(wParam));
    case LB_DELETESTRING: return DeleteString(framework::IndexOf(wParam));
    case LB_RESETCONTENT: ClearList(); return 0;
    case LB_SETCURSEL: return SetSelIndex(framework::IndexOf(wParam));
    case LB_GETCURSEL: return GetSelIndex();
    case LB_GETTEXT: return GetString(reinterpret_cast<char*>(lParam), framework::IndexOf(wParam));
    case LB_GETTEXTLEN: return GetStringLen(framework::IndexOf(wParam));
    case LB_GETCOUNT: return GetCount();
    case LB_GETTOPINDEX: return GetTopIndex();
    case LB_SETTOPINDEX: return SetTopIndex(framework::IndexOf(wParam));
    case LB_GETITEMDATA: {
        const int index = framework::IndexOf(wParam);
        return index >= 0 && index < GetCount() ? static_cast<LRESULT>(GetItemData(index)) : LB_ERR;
    }
    case LB_SETITEMDATA: return SetItemData(framework::IndexOf(wParam), static_cast<DWORD>(lParam));
    case WM_LBUTTONDOWN: {
        const DWORD at = static_cast<DWORD>(lParam);
        const int index = IndexAtPoint(TPoint(static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))));
        if (HWindow)
            HWindow->setFocus(Qt::MouseFocusReason);
        if (index >= 0 && index != Selection) {
            Selection = index;
            ShowSelection();
            Notify(LBN_SELCHANGE);
        }
        return 0;
    }
    case WM_SETFONT: {
        const LRESULT result = TControl::DefWindowProc(msg, wParam, lParam);
        // The font is the height of a line that is not drawn by the parent.
        if (HWindow && !IsOwnerDrawn())
            FitToLines();
        return result;
    }
    case LB_DIR: return AddListing(text, static_cast<UINT>(wParam));
    case LB_SETTABSTOPS:
        return SetTabStops(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam)) ? TRUE : FALSE;
    case LB_FINDSTRING: return FindString(text, framework::IndexOf(wParam));
    case LB_FINDSTRINGEXACT: return FindExactString(text, framework::IndexOf(wParam));
    default: return TControl::DefWindowProc(msg, wParam, lParam);
    }
}

QWidget* TListBox::CreateWidget(QWidget* parentWidget)
{
    return new framework::ListView(this, parentWidget);
}

void TListBox::SyncWidget()
{
    TControl::SyncWidget();
    auto* view = framework::ViewOf(HWindow);
    if (!Redraw)
        view->Model->Freeze();
    view->setFrameShape((Attr.Style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    view->setLineWidth(1);
    Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
    if (Attr.Style & WS_VSCROLL)
        vertical = (Attr.Style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    view->setVerticalScrollBarPolicy(vertical);
    view->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    Measure();
    AskedHeight = Attr.H;
    FitToLines();
    ShowSelection();
}

// Requires an existing widget. Colors.TextBackground is not used here; it reaches owner-drawn
// lines through DrawLine.
void TListBox::ApplyColors()
{
    QPalette palette = HWindow->palette();
    palette.setColor(QPalette::Base, framework::QtColor(Colors.Background));
    palette.setColor(QPalette::Text, framework::QtColor(Colors.Text));
    HWindow->setPalette(palette);
}
