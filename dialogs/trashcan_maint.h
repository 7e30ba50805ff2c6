// TrashcanMaint: the Trashcan Maintenance dialog. It lists the trashcan
// log's lines, one row each with its status, and restores, deletes or
// purges the archived copies; the log is rewritten only at Done, after a
// change and a Yes. It ends with IDOK after a change and IDNO otherwise.
#pragma once

#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/owner_draw.h"
#include "platform/text/string_array.h"
#include "trashcan/trashcan_log.h"

#include <cstdint>

class TrashcanMaint : public TDialog {
public:
    // A row's status, the high word of its item data.
    enum Status : uint16_t { Available = 0, Missing = 1, Deleted = 2, Restored = 3, Purged = 4 };
    static const char* StatusWord(uint16_t status);

    TrashcanMaint(TWindow* parent, UINT resId, TModule* module = nullptr);
    ~TrashcanMaint() override;

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TStatic* FilesLabel = nullptr;
    TListBox* ArchiveList = nullptr;
    // Every kept log line as read, in file order.
    TStringArray* LogLines = nullptr;
    TEXTMETRIC ListMetrics{};
    int16_t HeaderX = 0;
    int16_t HeaderY = 0;
    // File name, status, archive date, former directory.
    int16_t ColumnX[4] = {};
    // Set once anything would change the log at Done; never cleared.
    int16_t LogChanged = 0;

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    // A close with IDCANCEL (Escape, the system menu's Close) is ignored:
    // the dialog ends through Done only.
    void Destroy(int retValue = 0) override;

    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void CmDone();
    void CmHelp();
    void CmRestore();
    void CmDelete();
    void CmPurge();
    void EvFileDblClk();
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measure);

    // A row's line index in LogLines and its status.
    static uint32_t ArchiveItemData(int lineIndex, uint16_t status)
    {
        return static_cast<uint32_t>(lineIndex & 0xFFFF) | uint32_t(status) << 16;
    }
    uint16_t RowStatus(int row) const;
    int RowLine(int row) const;

private:
    TrashcanPlace Place() const;
    void ReadLog();
    void MeasureColumns();
    // The selected row's fields, when a row is selected and it is
    // available; otherwise the box saying so (for a row that is not) and false.
    bool AvailableSelection(int& row, TrashcanLogFields& fields);
    void SetRowStatus(int row, uint16_t status);
    // Deletes a row's copy: true when it is gone, whether now or before;
    // otherwise the error is shown.
    bool DeleteCopy(const TrashcanLogFields& fields);

    DECLARE_EVENT_TABLE(TrashcanMaint);
};
