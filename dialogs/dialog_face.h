// What every dialog of the program shares: the button-face colour behind
// the dialog and its statics, and its place centred on its parent.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/framework/window.h"

// The face brush a dialog keeps while the 3-D control library is not in use
// (it never is: the library is never found).
TBrush* MakeFaceBrush(COLORREF faceColor);

// A dialog's WM_CTLCOLOR answer: the face brush behind the dialog, the face
// colour and brush for a static; every other kind, or no brush, the
// platform's.
HBRUSH FaceCtlColor(TWindow& dialog, HDC dc, HWND child, UINT ctlType, COLORREF faceColor, TBrush* faceBrush);

// Moves a dialog, keeping its size, so that its centre is its parent's
// (screen rectangles, each half rounded towards zero).
void CentreOnParent(TWindow& dialog);
