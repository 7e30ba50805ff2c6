// ChooseDirectories: the modal dialog in which the user edits the start
// directories of a search. On the left a tree of the current directory
// (its ancestors above it, its subdirectories below) and a drive combo; on
// the right the list of directories to search, filled by Add and by drags
// from the tree. The tree always shows the current drive and directory:
// every move changes them first and rebuilds the tree from the system's
// answer. TODComboBox is its owner-drawn drive combo.
#pragma once

#include "app/drag_list_box.h"
#include "engine/disk_information.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/owner_draw.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

class ChooseDirectories;

// The drive combo: its three owner-draw operations have the dialog draw
// the line in the drive-combo form.
class TODComboBox : public TComboBox {
public:
    TODComboBox(ChooseDirectories* dialog, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    void ODADrawEntire(DRAWITEMSTRUCT& draw) override;
    void ODAFocus(DRAWITEMSTRUCT& draw) override;
    void ODASelect(DRAWITEMSTRUCT& draw) override;

    ChooseDirectories* Dialog;
};

// The item data of a tree row: its depth (0 for the root) and its kind,
// which is also the id of its bitmap.
struct DirectoryRowData {
    enum : uint16_t { rkSubdirectory = 10, rkAncestor = 11, rkCurrent = 12 };
    uint16_t RowLevel = 0;
    uint16_t RowKind = rkSubdirectory;

    DWORD Packed() const { return MAKELONG(RowLevel, RowKind); }
    static DirectoryRowData Of(DWORD data) { return {LOWORD(data), HIWORD(data)}; }
};

// The item data of a drive-combo line: drive number (0 = a:) and type.
struct DriveItemData {
    uint16_t Drive = 0;
    uint16_t Type = 0;

    DWORD Packed() const { return MAKELONG(Drive, Type); }
    static DriveItemData Of(DWORD data) { return {LOWORD(data), HIWORD(data)}; }
};

class ChooseDirectories : public TDialog {
public:
    // The directories are the caller's: read at set-up, rewritten by OK.
    ChooseDirectories(TWindow* parent, TStringArray* directories, UINT resId = 12300, TModule* module = nullptr);
    ~ChooseDirectories() override;

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    const char* GetClassName() override { return "ChooseDirectories"; }

    void CmOk() override;
    void EvTreeDblClk();
    void EvDriveChange();
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measure);
    void EvSize(UINT sizeType, const TSize& size);
    void EvSearchListDblClk();
    void CmHelp();
    void CmAdd();
    void CmDelete();
    LRESULT EvDrop(WPARAM wParam, LPARAM lParam);

    // The combo's lines: one per existing drive of a known type, the
    // current one selected.
    void FillDrives();
    // The tree of a path ("c:\windows", "c:\" or "c:"), the listing of its
    // subdirectories through the buffer, and the path as the tree's text.
    void FillTree(TListBox* tree, TListBox* buffer, const string& path);
    // One line of the tree (comboForm false) or of the drive combo.
    void DrawItem(DRAWITEMSTRUCT& draw, bool comboForm);

    // The path a tree row stands for, as Add builds it.
    string RowPath(int row) const;

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TDragListBox* DirectoryTree = nullptr;
    TDragListBox* SearchList = nullptr;
    TListBox* DirectoryBuffer = nullptr;
    TODComboBox* DriveCombo = nullptr;
    TStringArray* Directories = nullptr;
    DiskInformation* Disks = nullptr;
    TBitmap* DriveBitmaps[5] = {};
    TBitmap* RowBitmaps[3] = {};

    DECLARE_EVENT_TABLE(ChooseDirectories);
};
