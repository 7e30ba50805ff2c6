// What every dialog of the program does alike: it centres itself on its
// parent (TDialog::CentreOnParent), paints its background and its statics in the button face, and
// its Help button opens the help file at the context of the command that
// opened it.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/win/types.h"

namespace dialog_conventions {

// The WM_CTLCOLOR answer: the face brush for the dialog, the face colour
// behind a static's text and the face brush for it; null for every other
// kind, which then takes the platform's default.
HBRUSH FaceColors(const TBrush* faceBrush, COLORREF faceColor, HDC dc, UINT ctlType);

// Calls "quelbin.hlp" with HELP_CONTEXT and the context, and keeps in
// quelbinApp::HelpUsed whether it opened.
void ShowHelp(TWindow& dialog, UINT context);

} // namespace dialog_conventions
