// The Executable Usage Tree dialog: its set-up, its list drawn and sized,
// double-clicks, Explode All with its two questions, Print and Help.
#include "dialogs/usage_tree_dialog.h"

#include "app/application.h"
#include "app/main_window.h"
#include "app/usage_tree.h"
#include "dialogs/dialog_conventions.h"
#include "ids/string_ids.h"
#include "platform/framework/printer.h"
#include "print/tree_printout.h"
#include "platform/win/cursor.h"
#include "platform/win/message_box.h"

namespace {

constexpr UINT kHelpContext = 221;
// Explode All asks at every hundredth line and before every tenth level.
constexpr int kLinesPerQuestion = 100;
constexpr int kLevelsPerQuestion = 10;

// A question of Explode All, filled with one count, as the user answers it.
int Ask(const TWindow& dialog, uint16_t textId, int count, UINT buttons)
{
    string text = text::Format(quelbinApp::Current()->LoadString(textId).c_str(), count);
    if (text.size() > 127)
        text.resize(127);
    return ::MessageBox(dialog.GetHandle(), text.c_str(), "Quelbin", buttons);
}

} // namespace

DEFINE_EVENT_TABLE(ShowExecutableTree, TDialog)
    EV_WM_CTLCOLOR,
    EV_WM_MEASUREITEM,
    EV_WM_DRAWITEM,
    EV_LBN_DBLCLK(kUsageTreeList, EvTreeDblClk),
    EV_WM_SIZE,
    EV_COMMAND(kUsageTreePrint, CmPrint),
    EV_COMMAND(kUsageTreeExplode, CmExplodeAll),
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

ShowExecutableTree::ShowExecutableTree(quelbinWindow* mainWindow, int16_t fileIndex, UINT resId, TModule* module)
    : TDialog(mainWindow, resId, module), MainWindow(mainWindow), RootFileIndex(fileIndex)
{
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
    TreeList = new TListBox(this, kUsageTreeList);
    CountText = new TStatic(this, kUsageTreeCount);
}

ShowExecutableTree::~ShowExecutableTree()
{
    if (IsWindow())
        Destroy();
    delete FaceBrush;
}

void ShowExecutableTree::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    if (const TFont* font = MainWindow->App().ListFont)
        TreeList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), 1);
    TreeList->SetRedraw(false);
    MainWindow->UsageTreeOf().AddRoot(static_cast<uint16_t>(RootFileIndex), *TreeList);
    TreeList->SetRedraw(true);
    TreeList->Invalidate(true);
    ShowCount();
}

HBRUSH ShowExecutableTree::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (const HBRUSH brush = dialog_conventions::FaceColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

void ShowExecutableTree::EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
{
    measure.itemHeight = static_cast<UINT>(MainWindow->ScreenMetrics.tmHeight);
}

void ShowExecutableTree::EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw)
{
    if (static_cast<int>(ctrlId) == kUsageTreeList && draw.itemID >= 0)
        MainWindow->DrawTreeItem(draw, *TreeList);
}

void ShowExecutableTree::EvTreeDblClk()
{
    const int selected = TreeList->GetSelIndex();
    if (selected < 0)
        return;
    const win::WaitCursor wait;
    MainWindow->ToggleTreeItem(selected, *TreeList);
    ShowCount();
}

void ShowExecutableTree::EvSize(UINT, const TSize& size)
{
    if (!TreeList->GetHandle() || !CountText->GetHandle())
        return;
    // The list keeps its place; its right and bottom margins become its left one.
    const int margin = TreeList->Attr.X;
    const int top = TreeList->Attr.Y;
    TreeList->MoveWindow(margin, top, size.cx - 2 * margin, size.cy - top - margin, true);
    CountText->MoveWindow(size.cx - CountText->Attr.W - margin, CountText->Attr.Y, CountText->Attr.W,
                          CountText->Attr.H, true);
}

void ShowExecutableTree::CmExplodeAll()
{
    const win::WaitCursor wait;
    TreeList->SetRedraw(false);
    // Children go in right after their line, so the walk meets every line
    // it opens, depth first in the list's order.
    for (int i = 0; i < TreeList->GetCount(); ++i) {
        if ((i + 1) % kLinesPerQuestion == 0 &&
            Ask(*this, ids::kAskExplodeLines, i + 1, MB_YESNO) == IDNO)
            break;
        if (!ExplodeLine(i))
            break;
    }
    TreeList->SetRedraw(true);
    TreeList->Invalidate(true);
    ShowCount();
}

bool ShowExecutableTree::ExplodeLine(int i)
{
    TreeLineData line = TreeLineData::Of(TreeList->GetItemData(i));
    // A line of the deepest level is not opened: its children would wrap
    // round to level 0, and a cycle of DLLs would never end.
    if ((line.Flags & tlExpanded) || !line.CanOpen())
        return true;
    const VexFileInformation* file = MainWindow->Result.FileAt(line.FileIndex);
    if (!file)
        return true;
    const int level = line.Level + 1;
    if (level % kLevelsPerQuestion == 0) {
        const int answer = Ask(*this, ids::kAskExplodeLevels, level, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDNO)
            return true;
    }
    const int children = MainWindow->UsageTreeOf().ChildCount(*file);
    if (children == 0)
        return true;
    // A level goes in whole or not at all: a full list ends the explosion.
    if (TreeList->GetCount() + children > TListBox::MaxLines)
        return false;
    MainWindow->FillDLLUsage(*file, line.Level, i, *TreeList);
    line.Flags |= tlExpanded;
    TreeList->SetItemData(i, line.Value());
    return true;
}

void ShowExecutableTree::CmPrint()
{
    quelbinApp& app = MainWindow->App();
    TreePrintOut printout(app.LoadString(ids::kUsageTreeTitle).c_str(), MainWindow, TreeList);
    printout.SetBanding(true);
    app.PrinterOnDemand().Print(this, printout, true);
}

void ShowExecutableTree::CmHelp()
{
    dialog_conventions::ShowHelp(*this, kHelpContext);
}

void ShowExecutableTree::ShowCount()
{
    string text = text::Format("Cnt: %i", TreeList->GetCount());
    if (text.size() > 31)
        text.resize(31);
    CountText->SetText(text.c_str());
}
