// Exception Reporting Options and Report Printing Options.
#include "dialogs/option_dialogs.h"

#include "dialogs/dialog_conventions.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

namespace {

// As the conventions, but the check boxes and radio buttons stand on the
// face too, like statics.
HBRUSH OptionColors(const TBrush* faceBrush, COLORREF faceColor, HDC dc, UINT ctlType)
{
    return dialog_conventions::FaceColors(faceBrush, faceColor, dc,
                                          ctlType == CTLCOLOR_BTN ? CTLCOLOR_STATIC : ctlType);
}

} // namespace

DEFINE_EVENT_TABLE(ExceptionReportingOptions, TDialog)
    EV_WM_CTLCOLOR,
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

ExceptionReportingOptions::ExceptionReportingOptions(TWindow* parent, uint16_t* buffer, UINT resId,
                                                     TModule* module)
    : TDialog(parent, resId, module)
{
    for (int k = 0; k < 5; ++k)
        Options[k] = new TCheckBox(this, kExceptionOptionFirst + k);
    SetTransferBuffer(buffer);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

ExceptionReportingOptions::~ExceptionReportingOptions()
{
    Destroy();
    delete FaceBrush;
}

void ExceptionReportingOptions::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
}

HBRUSH ExceptionReportingOptions::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (HBRUSH brush = OptionColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

void ExceptionReportingOptions::CmHelp()
{
    dialog_conventions::ShowHelp(*this, 231);
}

DEFINE_EVENT_TABLE(ReportPrintingOptions, TDialog)
    EV_WM_CTLCOLOR,
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

ReportPrintingOptions::ReportPrintingOptions(TWindow* parent, uint16_t* buffer, UINT resId, TModule* module)
    : TDialog(parent, resId, module)
{
    for (int k = 0; k < 6; ++k)
        Reports[k] = new TRadioButton(this, kReportOptionFirst + k);
    SetTransferBuffer(buffer);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

ReportPrintingOptions::~ReportPrintingOptions()
{
    Destroy();
    delete FaceBrush;
}

void ReportPrintingOptions::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
}

HBRUSH ReportPrintingOptions::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (HBRUSH brush = OptionColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

void ReportPrintingOptions::CmHelp()
{
    dialog_conventions::ShowHelp(*this, 232);
}
