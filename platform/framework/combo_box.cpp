// TComboBox: its items in the object, shown by a Qt combo box through a
// model that reads them; owner-drawn lines and field drawn by the parent.
#include "platform/framework/combo_box.h"

#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QShowEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace framework {

// The widget's window on the box's items, read through the widget's link so
// that it reads nothing once the widget is cut from its box.
class ComboModel : public QAbstractListModel {
public:
    // The link is stored and not read here, so the widget can pass itself while it is still being
    // constructed.
    ComboModel(const WidgetLink* link, QObject* parent) : QAbstractListModel(parent), Link(link) {}

    // A valid parent would ask for the children of a line, and a flat list has none.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !Box() ? 0 : Box()->GetCount();
    }

    // Answers for the text alone; a row outside the items gives an empty value instead of reaching
    // into the vector.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const TComboBox* box = Box();
        if (!box || role != Qt::DisplayRole || index.row() < 0 || index.row() >= box->GetCount())
            return {};
        return QtText(box->Items[static_cast<std::size_t>(index.row())].Text);
    }

    // Around the box's change of its items.
    void BeginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    // Each End closes the Begin of the same kind. The Begin must come before Items changes and the
    // End after it, or Qt's view of the rows no longer agrees with GetCount.
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    const TComboBox* Box() const { return static_cast<const TComboBox*>(Link->Owner); }

    const WidgetLink* Link;
};

namespace {

// The cast holds because ComboWidget's constructor takes a TComboBox as its owner. Null stays
// null, which callers test for.
TComboBox* BoxOf(const WidgetLink* link)
{
    return static_cast<TComboBox*>(link->Owner);
}

// The dropped list's lines: one font line high, or the measured height of
// an owner-drawn box and drawn by its parent.
class ComboLineDelegate : public QStyledItemDelegate {
public:
    ComboLineDelegate(const WidgetLink* link, QObject* parent) : QStyledItemDelegate(parent), Link(link) {}

    // The width stays Qt's; the height alone is replaced, so that it agrees with the item height
    // SyncWidget divides by for an owner-drawn box.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const TComboBox* box = BoxOf(Link);
        size.setHeight(box && box->IsOwnerDrawn() ? box->GetItemHeight() : QFontMetrics(option.font).height());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TComboBox* box = BoxOf(Link);
        if (!box || !box->IsOwnerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Qt's state flags become the ODS_ flags that the parent expects in its WM_DRAWITEM.
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        box->DrawItem(*painter, option.rect, index.row(), ODA_DRAWENTIRE, state);
    }

private:
    const WidgetLink* Link;
};

class ComboWidget : public LinkedWidget<QComboBox> {
public:
    ComboWidget(TComboBox* owner, QWidget* parent)
        : LinkedWidget<QComboBox>(owner, parent), Model(new ComboModel(this, this))
    {
        setModel(Model);
        setItemDelegate(new ComboLineDelegate(this, this));
        setEditable(false);
        // Qt sends activated for a user's choice, even of the line already chosen; UserSelected
        // sorts that case out.
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (!Syncing && Box())
                Box()->UserSelected(index);
        });
    }

    // Belongs to the widget as its Qt parent, so it is not deleted by hand.
    ComboModel* Model;
    // Set from showPopup until hidePopup; IsListShown reads it, and it keeps the open and close
    // notifications in pairs.
    bool Dropped = false;

    // The box changed: the widget follows and shows the box's selection
    // again, none of it told back to the box.
    template <class Change>
    void Follow(Change change, int selection)
    {
        Syncing = true;
        // The change comes first, since the check of the selection below uses count(), which must
        // already include the new rows or lack the removed ones.
        change(*Model);
        setCurrentIndex(selection >= 0 && selection < count() ? selection : -1);
        Syncing = false;
        update();
    }

    void showPopup() override
    {
        if (Dropped)
            return;
        // Set before the parent is told, so a handler that asks IsListShown gets true and one that
        // calls ShowList(true) does not start a second round. The popup opens after the
        // notification, so lines the handler adds are already in it.
        Dropped = true;
        if (TComboBox* box = Box())
            box->UserDroppedDown();
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        ClosedUp();
    }

protected:
    // Qt closes the list on its own too (the program losing the activation):
    // the box is closed up then as well, and drops again at the next ask.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == view()->window())
            ClosedUp();
        return QComboBox::eventFilter(watched, event);
    }

    void showEvent(QShowEvent* event) override
    {
        QComboBox::showEvent(event);
        if (!Watching && view()->window() != this) {
            view()->window()->installEventFilter(this);
            Watching = true;
        }
    }

    void paintEvent(QPaintEvent* event) override
    {
        TComboBox* box = Box();
        if (!box || !box->IsOwnerDrawn()) {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and arrow from the style, the field from the parent.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Without text and icon the style draws an empty field, which the parent then fills.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        UINT state = ODS_COMBOBOXEDIT;
        // With the list open the highlight belongs to a line in the list, so the field is drawn
        // without it.
        if (hasFocus() && !Dropped)
            state |= ODS_SELECTED | ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        box->DrawItem(painter, field, box->GetSelIndex(), ODA_DRAWENTIRE, state);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QComboBox::mouseDoubleClickEvent(event);
        // The kinds of combo box are numbers in two bits, CBS_SIMPLE being 1 and CBS_DROPDOWNLIST
        // 3, so the masked value is compared; testing the one bit would also match a drop-down
        // list.
        if (TComboBox* box = Box(); box && (box->Attr.Style & CBS_DROPDOWNLIST) == CBS_SIMPLE)
            box->UserDoubleClicked();
    }

private:
    TComboBox* Box() const { return BoxOf(this); }

    void ClosedUp()
    {
        if (!std::exchange(Dropped, false))
            return;
        if (TComboBox* box = Box())
            box->UserClosedUp();
    }

    bool Syncing = false;
    bool Watching = false;
};

// Relies on CreateWidget making a ComboWidget for each box; the handle must not be null.
ComboWidget* WidgetOf(HWND handle)
{
    return static_cast<ComboWidget*>(handle);
}

// Goes through a signed type so that a -1 sent as wParam arrives as -1, which CB_INSERTSTRING
// takes as the end of the list.
int IndexOf(WPARAM wParam)
{
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

} // namespace

} // namespace framework

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    Attr.Style |= CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL;
}

// Adds no styles itself, unlike the constructor above, so sorting is not switched on here.
TComboBox::TComboBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

TComboBox::~TComboBox()
{
    // Done here while Items and this class's overrides still exist, because the widget's model
    // reads the items through the box.
    if (HWindow)
        Destroy();
}

// Passes a change on to the widget, or does nothing before the window exists. Selection must
// already have its new value, since Follow shows it right after the change.
template <class Change>
void TComboBox::Show(Change change)
{
    if (HWindow)
        framework::WidgetOf(HWindow)->Follow(change, Selection);
}

void TComboBox::ShowSelection()
{
    Show([](framework::ComboModel&) {});
}

int TComboBox::Insert(const char* text, int index)
{
    // Tested before BeginInsert, because a Begin without its End would leave the model in the
    // middle of a change.
    if (GetCount() >= MaxItems)
        return CB_ERR;
    // The shared end of AddString and InsertString, which see to it that the index lies between 0
    // and GetCount().
    auto* model = HWindow ? framework::WidgetOf(HWindow)->Model : nullptr;
    if (model)
        model->BeginInsert(index);
    Items.insert(Items.begin() + index, framework::ItemLine{text ? text : "", 0});
    // Keeps the same line selected: with 2 selected, an insertion at 1 or 2 makes it 3 and one at
    // 3 leaves it. No selection is -1, below any valid index, and stays so.
    if (Selection >= index)
        ++Selection;
    Show([](framework::ComboModel& m) { m.EndInsert(); });
    return index;
}

int TComboBox::AddString(const char* text)
{
    int index = GetCount();
    // CBS_SORT matters here alone; InsertString puts the line where it is told, even in a sorted
    // box.
    if (Attr.Style & CBS_SORT)
        index = framework::SortedPlace(Items, text);
    return Insert(text, index);
}

int TComboBox::InsertString(const char* text, int index)
{
    // Both -1 and GetCount() append.
    if (index == -1)
        index = GetCount();
    if (index < 0 || index > GetCount())
        return CB_ERR;
    return Insert(text, index);
}

int TComboBox::DeleteString(int index)
{
    if (!framework::HasLine(Items, index))
        return CB_ERR;
    if (HWindow)
        framework::WidgetOf(HWindow)->Model->BeginRemove(index);
    Items.erase(Items.begin() + index);
    // With 3 selected, deleting 1 makes it 2, and deleting 3 leaves nothing selected. The parent
    // is not notified of either.
    if (Selection == index)
        Selection = CB_ERR;
    else if (Selection > index)
        --Selection;
    Show([](framework::ComboModel& m) { m.EndRemove(); });
    return GetCount();
}

void TComboBox::ClearList()
{
    if (HWindow)
        framework::WidgetOf(HWindow)->Model->BeginReset();
    Items.clear();
    Selection = CB_ERR;
    Show([](framework::ComboModel& m) { m.EndReset(); });
}

// No buffer size is passed, so the caller must provide enough room; GetStringLen counts the bytes
// without the closing zero.
int TComboBox::GetString(char* buffer, int index) const
{
    return framework::CopyLineText(Items, index, buffer);
}

string TComboBox::GetString(int index) const
{
    // A bad index looks the same as an empty line here; GetStringLen tells them apart with CB_ERR
    // and 0.
    if (!framework::HasLine(Items, index))
        return {};
    return Items[static_cast<std::size_t>(index)].Text;
}

int TComboBox::GetStringLen(int index) const
{
    if (!framework::HasLine(Items, index))
        return CB_ERR;
    return static_cast<int>(Items[static_cast<std::size_t>(index)].Text.size());
}

int TComboBox::SetItemData(int index, DWORD data)
{
    if (!framework::HasLine(Items, index))
        return CB_ERR;
    Items[static_cast<std::size_t>(index)].Data = data;
    // An owner-drawn line may depend on its data, which DrawItem hands to the parent, so the box
    // is painted again.
    if (HWindow)
        HWindow->update();
    return 0;
}

DWORD TComboBox::GetItemData(int index) const
{
    if (!framework::HasLine(Items, index))
        return static_cast<DWORD>(CB_ERR);
    return Items[static_cast<std::size_t>(index)].Data;
}

// An index out of range, such as -1, clears the selection and returns CB_ERR, so that result also
// follows a clearing made on purpose. The parent gets no CBN_SELCHANGE.
int TComboBox::SetSelIndex(int index)
{
    const bool valid = index >= 0 && index < GetCount();
    Selection = valid ? index : CB_ERR;
    ShowSelection();
    return valid ? index : CB_ERR;
}

int TComboBox::GetSelString(char* buffer, int maxChars) const
{
    if (!buffer || maxChars <= 0 || Selection < 0)
        return CB_ERR;
    // Selection is either CB_ERR or a valid index, which each change of Items keeps true, so it
    // needs no upper check here.
    text::CopyToField(buffer, static_cast<std::size_t>(maxChars), Items[static_cast<std::size_t>(Selection)].Text);
    return static_cast<int>(std::strlen(buffer));
}

int TComboBox::FindString(const char* prefix, int startIndex) const
{
    return framework::FindLine(Items, prefix, startIndex, false);
}

int TComboBox::FindExactString(const char* text, int startIndex) const
{
    return framework::FindLine(Items, text, startIndex, true);
}

int TComboBox::SelectString(const char* prefix, int startIndex)
{
    const int found = FindString(prefix, startIndex);
    // When nothing matches, the old selection stays; passing CB_ERR to SetSelIndex would clear it.
    return found == CB_ERR ? CB_ERR : SetSelIndex(found);
}

void TComboBox::ShowList(bool show)
{
    if (!HWindow)
        return;
    // Takes the same way as a click, so the parent gets CBN_DROPDOWN and CBN_CLOSEUP for the
    // program's calls too.
    if (show)
        framework::WidgetOf(HWindow)->showPopup();
    else
        framework::WidgetOf(HWindow)->hidePopup();
}

bool TComboBox::IsListShown() const
{
    return HWindow && framework::WidgetOf(HWindow)->Dropped;
}

int TComboBox::GetItemHeight() const
{
    // A measured height of 0 means not measured yet and falls back to the font's line height.
    if (IsOwnerDrawn() && MeasuredItemHeight > 0)
        return MeasuredItemHeight;
    return framework::ExtentOf((Font ? Font : framework::SystemFont())->Font, "").cy;
}

int TComboBox::GetFieldHeight() const
{
    if (IsOwnerDrawn() && MeasuredFieldHeight > 0)
        return MeasuredFieldHeight;
    return framework::ExtentOf((Font ? Font : framework::SystemFont())->Font, "").cy;
}

// Asks the parent for a height, with -1 for the field and 0 for the lines. The fallback is filled
// in beforehand, so a parent that leaves the structure alone gets the font's height. Parent must
// not be null; Measure tests it.
int TComboBox::Measured(int itemId, int fallback)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(Attr.Id);
    measure.itemID = itemId;
    measure.itemWidth = static_cast<UINT>(std::max(Attr.W, 0));
    measure.itemHeight = static_cast<UINT>(fallback);
    Parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(Attr.Id), reinterpret_cast<LPARAM>(&measure));
    return static_cast<int>(measure.itemHeight);
}

void TComboBox::Measure()
{
    if (!IsOwnerDrawn() || !Parent)
        return;
    // Cleared first so that GetItemHeight gives the font's height. Otherwise an earlier answer of
    // 20, say, would be offered to the parent as the default when the font has changed.
    MeasuredItemHeight = 0;
    MeasuredFieldHeight = 0;
    const int font = GetItemHeight();
    MeasuredFieldHeight = Measured(-1, font);
    MeasuredItemHeight = Measured(0, font);
}

void TComboBox::DrawItem(HDC dc, const TRect& rect, int index, UINT action, UINT state)
{
    if (!Parent || !dc)
        return;
    // The parent starts from the box's own font and colors and needs to set just what it wants
    // different.
    dc->Font = Font;
    dc->TextColor = Colors.Text;
    dc->BkColor = Colors.TextBackground;
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(Attr.Id);
    // An empty selection reaches the parent as item -1 with data 0, so its handler must be ready
    // for a field without a line.
    draw.itemID = index >= 0 && index < GetCount() ? index : -1;
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = HWindow;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = draw.itemID >= 0 ? GetItemData(index) : 0;
    Parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(Attr.Id), reinterpret_cast<LPARAM>(&draw));
}

void TComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, UINT action, UINT state)
{
    // The context lives for this call, so the parent must not keep the handle after WM_DRAWITEM.
    HDC__ context;
    context.Painter = &painter;
    painter.save();
    // QRect's right and bottom are the last pixels inside, TRect's lie one beyond: left 2 and
    // width 10 give 11 in Qt and 12 here.
    DrawItem(&context, TRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), index, action, state);
    painter.restore();
}

void TComboBox::Notify(UINT code)
{
    // The low word holds the id and the high word the code: id 101 with CBN_SELCHANGE, which is 1,
    // gives 0x10065.
    if (Parent)
        Parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Attr.Id), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(HWindow));
}

void TComboBox::UserSelected(int index)
{
    const int chosen = index >= 0 && index < GetCount() ? index : CB_ERR;
    // Choosing the selected line again is no change, so the parent hears nothing.
    if (chosen == Selection)
        return;
    // Stored before the notification, so the parent's handler already reads the new selection.
    Selection = chosen;
    if (HWindow)
        HWindow->update();
    Notify(CBN_SELCHANGE);
}

void TComboBox::UserDoubleClicked()
{
    Notify(CBN_DBLCLK);
}

void TComboBox::UserDroppedDown()
{
    Notify(CBN_DROPDOWN);
}

void TComboBox::UserClosedUp()
{
    Notify(CBN_CLOSEUP);
}

LRESULT TComboBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Both forms are taken from the parameters at once, though a message may carry neither; the
    // text is used just in the cases whose lParam is a string.
    const auto text = reinterpret_cast<const char*>(lParam);
    const int index = framework::IndexOf(wParam);
    switch (msg) {
    case CB_ADDSTRING: return AddString(text);
    case CB_INSERTSTRING: return InsertString(text, index);
    case CB_DELETESTRING: return DeleteString(index);
    case CB_RESETCONTENT: ClearList(); return CB_OKAY;
    case CB_SETCURSEL: return SetSelIndex(index);
    case CB_GETCURSEL: return GetSelIndex();
    case CB_GETLBTEXT: return GetString(reinterpret_cast<char*>(lParam), index);
    case CB_GETLBTEXTLEN: return GetStringLen(index);
    case CB_GETCOUNT: return GetCount();
    case CB_GETITEMDATA:
        // The index is tested here so that a bad one returns CB_ERR itself, not the DWORD that
        // GetItemData makes of it.
        return index >= 0 && index < GetCount() ? static_cast<LRESULT>(GetItemData(index)) : CB_ERR;
    case CB_SETITEMDATA: return SetItemData(index, static_cast<DWORD>(lParam));
    case CB_FINDSTRING: return FindString(text, index);
    case CB_FINDSTRINGEXACT: return FindExactString(text, index);
    case CB_SELECTSTRING: return SelectString(text, index);
    case CB_SHOWDROPDOWN: ShowList(wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return IsListShown() ? TRUE : FALSE;
    // An index of -1 asks for the selection field, as it does in WM_MEASUREITEM.
    case CB_GETITEMHEIGHT: return index == -1 ? GetFieldHeight() : GetItemHeight();
    default: return TControl::DefWindowProc(msg, wParam, lParam);
    }
}

QWidget* TComboBox::CreateWidget(QWidget* parentWidget)
{
    return new framework::ComboWidget(this, parentWidget);
}

void TComboBox::SyncWidget()
{
    TControl::SyncWidget();
    auto* widget = framework::WidgetOf(HWindow);
    widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Must come before the sizes below, which use the measured field and line heights.
    Measure();
    // The widget is the selection field; the rest of the height is the
    // dropped list's.
    constexpr int Frame = 6;
    const int field = GetFieldHeight() + Frame;
    widget->resize(std::max(Attr.W, 0), field);
    // With Attr.H 120, a field of 22 and lines of 16, (120 - 22) / 16 shows 6 lines. The inner
    // limit prevents a division by zero, and the outer one leaves one line when the height is less
    // than the field's.
    widget->setMaxVisibleItems(std::max((Attr.H - field) / std::max(GetItemHeight(), 1), 1));
    // The model already offers lines added before the window existed, but the widget has yet to be
    // told which one is selected.
    ShowSelection();
}

void TComboBox::ApplyColors()
{
    // Changes a copy of the present palette, so its other colors stay. Owner-drawn parts get their
    // colors from DrawItem instead.
    QPalette palette = HWindow->palette();
    palette.setColor(QPalette::Base, framework::QtColor(Colors.Background));
    palette.setColor(QPalette::Text, framework::QtColor(Colors.Text));
    HWindow->setPalette(palette);
}
