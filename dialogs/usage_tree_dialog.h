// ShowExecutableTree: the whole DLL usage tree of one file in a sizable
// modal dialog. Its list holds usage-tree lines like the main window's
// tree, built, opened, closed and drawn by the main window's tree
// operations; Explode All opens every branch, asking every hundred lines
// and every tenth level whether to go on.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/owner_draw.h"
#include "resources/dialogs.h"

#include <cstdint>

class quelbinWindow;

class ShowExecutableTree : public TDialog {
public:
    ShowExecutableTree(quelbinWindow* mainWindow, int16_t fileIndex, UINT resId = kUsageTreeDialog,
                       TModule* module = nullptr);
    ~ShowExecutableTree() override;

    void SetupWindow() override;

    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measure);
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw);
    void EvTreeDblClk();
    void EvSize(UINT sizeType, const TSize& size);
    // The tree as the list shows it, as the usage-tree report.
    void CmPrint();
    void CmExplodeAll();
    void CmHelp();

    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    TListBox* TreeList = nullptr;
    TStatic* CountText = nullptr;
    quelbinWindow* MainWindow = nullptr;
    int16_t RootFileIndex = 0;

private:
    // "Cnt: " and the list's number of lines.
    void ShowCount();
    // Opens line i when it can be opened and the answers let it; false when
    // the explosion ends here (Cancel, or no room left in the list).
    bool ExplodeLine(int i);

    DECLARE_EVENT_TABLE(ShowExecutableTree);
};
