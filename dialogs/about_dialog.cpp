// The About box: centred first, then its version line from the program's
// file version.
#include "dialogs/about_dialog.h"

#include "dialogs/dialog_conventions.h"

#include <cstdio>

namespace {

// The program's file version 2.0.0.11, as its version resource gives it.
constexpr int kMajor = 2;
constexpr int kMinor = 0;
constexpr int kBuild = 11;

} // namespace

DEFINE_EVENT_TABLE(quelbinAboutDlg, TDialog)
    EV_WM_CTLCOLOR,
END_EVENT_TABLE;

quelbinAboutDlg::quelbinAboutDlg(TWindow* parent, UINT resId, TModule* module) : TDialog(parent, resId, module)
{
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

quelbinAboutDlg::~quelbinAboutDlg()
{
    if (IsWindow())
        Destroy();
    delete FaceBrush;
}

void quelbinAboutDlg::SetupWindow()
{
    CentreOnParent();
    auto* version = new TStatic(this, kAboutVersion, 255);
    TDialog::SetupWindow();
    char line[128];
    std::snprintf(line, sizeof line, "Version %i.%.2i.%.4i", kMajor, kMinor, kBuild);
    version->SetText(line);
}

HBRUSH quelbinAboutDlg::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (const HBRUSH brush = dialog_conventions::FaceColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}
