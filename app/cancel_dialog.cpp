// The cancel dialog of long jobs.
#include "app/cancel_dialog.h"

#include "platform/framework/geometry.h"
#include "platform/win/messages.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

DEFINE_EVENT_TABLE(CancelProcessingDlg, TDialog)
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_WM_CTLCOLOR,
END_EVENT_TABLE;

CancelProcessingDlg::CancelProcessingDlg(TWindow* parent, int16_t* flag, const char* text, UINT resId,
                                         TModule* module)
    : TDialog(parent, resId, module), CancelFlagPtr(flag), MessageText(text ? text : "")
{
    if (CancelFlagPtr)
        *CancelFlagPtr = 0;
    Message = new TStatic(this, kCancelDialogMessage);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

CancelProcessingDlg::~CancelProcessingDlg()
{
    if (TWindow* parent = GetParent())
        parent->EnableWindow(true);
    Destroy();
    delete FaceBrush;
}

void CancelProcessingDlg::SetupWindow()
{
    TDialog::SetupWindow();
    if (TWindow* parent = GetParent()) {
        parent->EnableWindow(false);
        CentreOnParent();
    }
    Message->SetText(MessageText.c_str());
}

void CancelProcessingDlg::CmCancel()
{
    if (CancelFlagPtr)
        *CancelFlagPtr = 1;
}

HBRUSH CancelProcessingDlg::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (FaceBrush) {
        if (ctlType == CTLCOLOR_DLG)
            return *FaceBrush;
        if (ctlType == CTLCOLOR_STATIC) {
            ::SetBkColor(dc, FaceColor);
            return *FaceBrush;
        }
    }
    return TDialog::EvCtlColor(dc, child, ctlType);
}
