// InfoOnExecutable: the modal dialog that shows one file's full path, its
// long type text and the five version texts of its version resource. It
// only shows; OK and Cancel close it.
#pragma once

#include "engine/records.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"

class InfoOnExecutable : public TDialog {
public:
    // The record is the caller's, read only. 11300 is the dialog's template.
    InfoOnExecutable(TWindow* parent, VexFileInformation* fileRecord, UINT resId = 11300, TModule* module = nullptr);
    ~InfoOnExecutable() override;

    // Centres the dialog on its parent and fills the values from the file's
    // version resource ("n/a" where it gives none).
    void SetupWindow() override;
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void CmHelp();

    const char* GetClassName() override { return "InfoOnExecutable"; }

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    VexFileInformation* FileRecord = nullptr;
    TStatic* PathText = nullptr;
    TStatic* TypeText = nullptr;
    TStatic* DescriptionText = nullptr;
    TStatic* ProductText = nullptr;
    TStatic* CompanyText = nullptr;
    TStatic* CopyrightText = nullptr;
    TStatic* CommentsText = nullptr;

    DECLARE_EVENT_TABLE(InfoOnExecutable);
};
