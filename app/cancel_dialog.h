// CancelProcessingDlg: the small modeless dialog of a long job. It disables
// its parent while it lives, shows the job's text on its top line and raises
// the job's cancel flag when its Cancel button is pressed; the job notices
// the flag at its next test and its command closes the dialog.
#pragma once

#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/text/text.h"
#include "platform/win/types.h"

#include <cstdint>

class CancelProcessingDlg : public TDialog {
public:
    // Sets *flag to 0. A null text leaves the top line empty. 12200 is the
    // dialog's template.
    CancelProcessingDlg(TWindow* parent, int16_t* flag, const char* text = nullptr, UINT resId = 12200,
                        TModule* module = nullptr);
    // Enables the parent again.
    ~CancelProcessingDlg() override;

    // Disables the parent, centres the dialog on it and shows the text.
    void SetupWindow() override;
    // Raises the flag; the dialog stays open.
    void CmCancel() override;
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);

    const char* GetClassName() override { return "CancelProcessingDlg"; }

    // Made only when the 3-D control library is not in use, which here is
    // always.
    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    int16_t* CancelFlagPtr = nullptr;
    TStatic* Message = nullptr;
    string MessageText;

    DECLARE_EVENT_TABLE(CancelProcessingDlg);
};
