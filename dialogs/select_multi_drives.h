// SelectMultiDrives: the modal dialog in which the user picks whole drives
// to search. The left list holds the drives not chosen, the right one the
// chosen; lines move between them by the buttons, by double-clicks and by
// dragging. OK replaces the start directories with the chosen drives.
#pragma once

#include "app/drag_list_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/text/string_array.h"

class SelectMultiDrives : public TDialog {
public:
    // The drives are the caller's start directories: read at set-up,
    // rewritten by OK.
    SelectMultiDrives(TWindow* parent, TStringArray* drives, UINT resId = 12100, TModule* module = nullptr);
    ~SelectMultiDrives() override;

    void SetupWindow() override;
    const char* GetClassName() override { return "SelectMultiDrives"; }

    void CmAddDrive();
    void CmRemoveDrive();
    void EvDriveListDblClk();
    void EvSelectedListDblClk();
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void CmOk() override;
    void CmHelp();

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TDragListBox* DriveList = nullptr;
    TDragListBox* SelectedList = nullptr;
    TStringArray* Drives = nullptr;

    DECLARE_EVENT_TABLE(SelectMultiDrives);

private:
    // The selected line of one list into the other.
    static void MoveLine(TListBox& from, TListBox& to);
};
