// The two option dialogs: Exception Reporting Options (a check box per kind
// of exception the exception search lists) and Report Printing Options (a
// radio button per report Print produces). Each shows the caller's buffer
// of 16-bit words in its controls and, on OK, writes the controls back into
// it (1 marked, 0 not); Cancel leaves the buffer as it was.
#pragma once

#include "platform/framework/check_boxes.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"

#include <cstdint>

class ExceptionReportingOptions : public TDialog {
public:
    // buffer: five words, for the check boxes 11201 to 11205.
    ExceptionReportingOptions(TWindow* parent, uint16_t* buffer, UINT resId = 11200, TModule* module = nullptr);
    ~ExceptionReportingOptions() override;

    void SetupWindow() override;
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void CmHelp();
    const char* GetClassName() override { return "ExceptionReportingOptions"; }

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TCheckBox* Options[5] = {};

    DECLARE_EVENT_TABLE(ExceptionReportingOptions);
};

class ReportPrintingOptions : public TDialog {
public:
    // buffer: six words, for the radio buttons 11101 to 11106 (report kinds 0 to 5).
    ReportPrintingOptions(TWindow* parent, uint16_t* buffer, UINT resId = 11100, TModule* module = nullptr);
    ~ReportPrintingOptions() override;

    void SetupWindow() override;
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void CmHelp();
    const char* GetClassName() override { return "ReportPrintingOptions"; }

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TRadioButton* Reports[6] = {};

    DECLARE_EVENT_TABLE(ReportPrintingOptions);
};
