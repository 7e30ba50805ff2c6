// The dialogs' shared colours and centring.
#include "dialogs/dialog_face.h"

TBrush* MakeFaceBrush(COLORREF faceColor)
{
    return new TBrush(faceColor);
}

HBRUSH FaceCtlColor(TWindow& dialog, HDC dc, HWND child, UINT ctlType, COLORREF faceColor, TBrush* faceBrush)
{
    if (!faceBrush)
        return dialog.TWindow::EvCtlColor(dc, child, ctlType);
    switch (ctlType) {
    case CTLCOLOR_DLG: return *faceBrush;
    case CTLCOLOR_STATIC:
        ::SetBkColor(dc, faceColor);
        return *faceBrush;
    default: return dialog.TWindow::EvCtlColor(dc, child, ctlType);
    }
}

void CentreOnParent(TWindow& dialog)
{
    const TWindow* parent = dialog.GetParent();
    if (!parent)
        return;
    const TRect outer = parent->GetWindowRect();
    const TRect own = dialog.GetWindowRect();
    const int x = outer.left + outer.Width() / 2 - own.Width() / 2;
    const int y = outer.top + outer.Height() / 2 - own.Height() / 2;
    dialog.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}
