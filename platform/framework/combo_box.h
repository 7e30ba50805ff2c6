// TComboBox: a combo box whose items, item data and selection live in the
// object, as TListBox's lines do; the widget, a Qt combo box over the
// object's items, only shows them. Every style behaves as a drop-down list
// (CBS_DROPDOWNLIST): the selection field shows the selected item and the
// user chooses from the dropped list.
//
// A sorted box (CBS_SORT) orders its texts as a sorted list box does:
// ignoring ANSI case, a new text after the items equal to it. The user's
// changes of the selection are told to the parent as WM_COMMAND with
// CBN_SELCHANGE, the list dropping and closing with CBN_DROPDOWN and
// CBN_CLOSEUP; changes made by the program are not told.
//
// An owner-drawn box (CBS_OWNERDRAWFIXED) asks its parent for its heights
// with WM_MEASUREITEM when its widget is made: itemID -1 for the selection
// field, 0 for the list's items. The parent draws every line of the list
// and the selection field with WM_DRAWITEM; the field's record has the
// selected index (-1: none) and ODS_COMBOBOXEDIT in its state.
#pragma once

#include "platform/framework/controls.h"
#include "platform/framework/item_lines.h"

#include <vector>

class QPainter;
class QRect;

namespace framework {
class ComboModel;
}

inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;

inline constexpr int CB_OKAY = 0;
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;

inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;

inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

#define EV_CBN_SELCHANGE(id, fn) EV_NOTIFY(id, CBN_SELCHANGE, fn)
#define EV_CBN_DBLCLK(id, fn) EV_NOTIFY(id, CBN_DBLCLK, fn)
#define EV_CBN_DROPDOWN(id, fn) EV_NOTIFY(id, CBN_DROPDOWN, fn)
#define EV_CBN_CLOSEUP(id, fn) EV_NOTIFY(id, CBN_CLOSEUP, fn)

class TComboBox : public TControl {
public:
    static constexpr int MaxItems = 32767;

    // A sorted drop-down list with a vertical scroll bar; h includes the
    // dropped list.
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    TComboBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TComboBox() override;

    // The index of the new item, CB_ERR when the box is full.
    int AddString(const char* text);
    // At index, or at the end for -1, never sorted; CB_ERR for an index past
    // the end or a full box.
    int InsertString(const char* text, int index);
    // The number of items left, CB_ERR for no such item.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const { return static_cast<int>(Items.size()); }

    // Copies the item and its NUL (the buffer must hold GetStringLen + 1);
    // its length, CB_ERR for no such item.
    int GetString(char* buffer, int index) const;
    string GetString(int index) const;   // "" for no such item
    int GetStringLen(int index) const;
    int SetItemData(int index, DWORD data);   // 0, CB_ERR for no such item
    DWORD GetItemData(int index) const;       // CB_ERR for no such item

    // Selects an item (its index); -1 or no such item clears the selection
    // and gives CB_ERR.
    int SetSelIndex(int index);
    int GetSelIndex() const { return Selection; }   // CB_ERR when nothing is selected
    // The selected text, cut to maxChars - 1 bytes; its length, CB_ERR when
    // nothing is selected.
    int GetSelString(char* buffer, int maxChars) const;
    // As TListBox's: the first item after startIndex (-1: from the first)
    // that begins with the text, or equals it, case ignored, going round.
    int FindString(const char* prefix, int startIndex) const;
    int FindExactString(const char* text, int startIndex) const;
    // Selects the item FindString finds; its index, CB_ERR (selection kept)
    // when none.
    int SelectString(const char* prefix, int startIndex);

    void ShowList(bool show = true);
    void HideList() { ShowList(false); }
    bool IsListShown() const;

    bool IsOwnerDrawn() const { return (Attr.Style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // Heights in pixels, the measured ones of an owner-drawn box, else the
    // font's: a line of the list, and the selection field's item.
    int GetItemHeight() const;
    int GetFieldHeight() const;

    // ---- drawing and the Qt side ---------------------------------------------------
    // Has the parent draw an item on dc, in the box's font and colours:
    // index -1 is an empty selection field. The state carries ODS_COMBOBOXEDIT
    // for the field.
    void DrawItem(HDC dc, const TRect& rect, int index, UINT action, UINT state);
    void DrawItem(QPainter& painter, const QRect& rect, int index, UINT action, UINT state);
    void UserSelected(int index);
    void UserDoubleClicked();
    void UserDroppedDown();
    void UserClosedUp();

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void SyncText() override {}
    int CtlColorType() const override { return CTLCOLOR_LISTBOX; }
    void ApplyColors() override;

private:
    friend class framework::ComboModel;

    int Insert(const char* text, int index);
    void Notify(UINT code);
    // Tells the widget of a change and shows the selection again.
    template <class Change>
    void Show(Change change);
    void ShowSelection();
    void Measure();
    int Measured(int itemId, int fallback);

    framework::ItemLines Items;
    int MeasuredItemHeight = 0;    // 0: not measured
    int MeasuredFieldHeight = 0;
    int Selection = CB_ERR;
};
