// TListBox: a single-selection list box whose lines, item data, selection,
// top line and redraw state live in the object. The engine fills it with or
// without a widget; the widget, a Qt list view over the object's lines,
// only shows them. With redrawing off the view keeps what it showed and
// catches up when redrawing comes back on.
//
// Indexes are 16-bit on the platform: a list holds at most 32,767 lines,
// and a line past that is refused with LB_ERR. A sorted list (LBS_SORT)
// orders its texts ignoring ANSI case, by the unsigned values of the lower-
// cased bytes; a new text goes after the lines equal to it. The user's
// changes of the selection and double clicks on a line are told to the
// parent as WM_COMMAND with LBN_SELCHANGE and LBN_DBLCLK when the list has
// LBS_NOTIFY; changes made by the program are not.
//
// An owner-drawn list (LBS_OWNERDRAWFIXED) asks its parent for its line
// height with WM_MEASUREITEM when its widget is made, and has every line
// drawn by the parent with WM_DRAWITEM on a context that holds the list's
// font and colours. A class whose table answers WM_LBUTTONDOWN,
// WM_MOUSEMOVE or WM_LBUTTONUP gets the list's left-button mouse events as
// those messages (client coordinates in lParam); the list box's default
// processing of a press selects the line under it.
//
// Unless its style holds LBS_NOINTEGRALHEIGHT, a list of lines of one
// height shows whole lines only: once its widget exists, and whenever it is
// moved or sized, or its font changes the height of its lines, its height
// becomes the largest one not above the height asked for that holds a whole
// number of lines inside its frame. The space it leaves is its parent's.
#pragma once

#include "platform/framework/controls.h"
#include "platform/framework/item_lines.h"

#include <vector>

class QPainter;
class QRect;

namespace framework {
class ListModel;
}

class TListBox : public TControl {
public:
    static constexpr int MaxLines = 32767;

    // The standard list box: notify, sorted, vertical scroll bar, border.
    TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TListBox() override;

    // The index of the new line, LB_ERR when the list is full.
    int AddString(const char* text);
    // At index, or at the end for -1, never sorted; LB_ERR for an index past
    // the end or a full list.
    int InsertString(const char* text, int index);
    // The lines of a directory listing (platform/framework/dir_list.h),
    // as LB_DIR adds them: the index of the last one, LB_ERR when the
    // pattern's directory does not exist, LB_ERRSPACE when the list fills.
    int AddListing(const char* pattern, UINT attributes);
    // The number of lines left, LB_ERR for no such line.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const { return static_cast<int>(Lines.size()); }
    // Whether index names a line (-1 and anything past the end do not).
    bool HasLine(int index) const { return framework::HasLine(Lines, index); }

    // Copies the line and its NUL (the buffer must hold GetStringLen + 1);
    // its length, LB_ERR for no such line.
    int GetString(char* buffer, int index) const;
    string GetString(int index) const;   // "" for no such line
    int GetStringLen(int index) const;
    int SetItemData(int index, DWORD data);   // 0, LB_ERR for no such line
    DWORD GetItemData(int index) const;       // LB_ERR for no such line

    // Selects a line (its index); -1 or no such line clears the selection
    // and gives LB_ERR.
    int SetSelIndex(int index);
    int GetSelIndex() const { return Selection; }   // LB_ERR when nothing is selected
    int GetSelString(char* buffer, int maxChars) const;
    int SetTopIndex(int index);                     // 0, LB_ERR for no such line
    int GetTopIndex() const { return Top; }
    // The first line after startIndex (-1: from the first) that begins with
    // the text, or equals it, case ignored, going round to the start; LB_ERR
    // when none.
    int FindString(const char* prefix, int startIndex) const;
    int FindExactString(const char* text, int startIndex) const;

    void SetRedraw(bool redraw) override;

    // The tab stops of a list with LBS_USETABSTOPS, in dialog units (of
    // the dialog it stands in, else of its font): none gives one every 32
    // units, one gives one at every multiple of it. LB_SETTABSTOPS takes
    // the count in wParam and the stops in lParam.
    bool SetTabStops(int count, const int* stops);
    // Where a tab of a line's text goes when the text before it ends at x
    // (pixels from the text's start): the first stop past x.
    int NextTabStop(int x) const;

    bool IsOwnerDrawn() const { return (Attr.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // The height of a line, in pixels: the measured one of an owner-drawn
    // list, else the font's.
    int GetItemHeight() const;
    // The line at a point of the client area, LB_ERR below the last one.
    int IndexAtPoint(TPoint point) const;

    // ---- the Qt side ---------------------------------------------------------
    // Has the parent draw a line (index -1: the focus of an empty list).
    void DrawLine(QPainter& painter, const QRect& rect, int index, UINT action, UINT state);
    void UserSelected(int index);
    void UserDoubleClicked();
    void UserScrolled(int topIndex);

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void SyncText() override {}
    int CtlColorType() const override { return CTLCOLOR_LISTBOX; }
    void ApplyColors() override;
    int PlacedHeight(int height) override;

private:
    friend class framework::ListModel;

    int Insert(const char* text, int index);
    void Notify(UINT code);
    // Tells the view of a change and shows the selection and top line again.
    template <class Change>
    void Show(Change change);
    void ShowSelection();

    void Measure();
    // The height the list takes for AskedHeight, and its taking it.
    int FittedHeight() const;
    void FitToLines();

    framework::ItemLines Lines;
    std::vector<int> TabStops;
    int MeasuredHeight = 0;   // 0: not measured
    int AskedHeight = 0;      // the height last asked for
    int Selection = LB_ERR;
    int Top = 0;
};
