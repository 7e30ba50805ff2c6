// quelbinAboutDlg: the About box, with the program's icon, its title and
// its version line, centred on the frame.
#pragma once

#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "resources/dialogs.h"

class quelbinAboutDlg : public TDialog {
public:
    explicit quelbinAboutDlg(TWindow* parent, UINT resId = kAboutDialog, TModule* module = nullptr);
    ~quelbinAboutDlg() override;

    void SetupWindow() override;
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;

    DECLARE_EVENT_TABLE(quelbinAboutDlg);
};
