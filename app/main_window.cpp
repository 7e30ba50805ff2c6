// The main window: construction of its panes and column metrics, set-up,
// the three bands of its layout, its colours, the caption and the
// search-directory text, the result's ownership and the clearing of its
// lists and texts.
#include "app/main_window.h"

#include "app/application.h"
#include "engine/helpers.h"
#include "platform/dos/dos.h"
#include "platform/framework/mouse.h"
#include "platform/win/system.h"
#include "resources/bitmaps.h"

namespace {

// Control ids of the panes.
enum : int {
    kFileList = 650,
    kFileCount = 651,
    kUsageTree = 652,
    kDllList = 653,
    kDllCount = 654,
    kReferencingList = 655,
    kReferencingCount = 656,
    kExceptionList = 657,
    kExceptionCount = 658,
    kTrashcanButton = 291,
};

constexpr UINT kAcceptCursor = 1101;
constexpr UINT kRefuseCursor = 1102;
constexpr UINT kTrashcanBitmap = 291;
constexpr UINT kNodeBitmaps[3] = {181, 182, 183};

constexpr DWORD kOwnerDrawnList = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
constexpr DWORD kListStyleMask = LBS_SORT | LBS_STANDARD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

TStatic* Caption(TWindow* parent, const char* text)
{
    auto* s = new TStatic(parent, -1, text, 0, 0, 0, 0);
    s->Attr.Style &= ~WS_TABSTOP;
    return s;
}

TStatic* Count(TWindow* parent, int id)
{
    auto* s = new TStatic(parent, id, "", 0, 0, 0, 0);
    s->Attr.Style = (s->Attr.Style & ~(WS_TABSTOP | SS_TYPEMASK)) | SS_RIGHT;
    return s;
}

void SetListStyle(TListBox* list, DWORD style)
{
    list->Attr.Style = (list->Attr.Style & ~kListStyleMask) | WS_CHILD | WS_VISIBLE | WS_GROUP | style;
}

TListBox* List(TWindow* parent, int id, DWORD style)
{
    auto* l = new TListBox(parent, id, 0, 0, 0, 0);
    SetListStyle(l, style);
    return l;
}

// The program's images, so that a window made without the application's
// start-up finds its bitmaps and cursors too.
void RegisterImages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (std::size_t i = 0; i < kImageCount; ++i)
        framework::RegisterImage(kImages[i]);
}

int TextWidth(const TDC& dc, const char* text)
{
    return dc.GetTextExtent(text, -1).cx;
}

} // namespace

DEFINE_EVENT_TABLE(quelbinWindow, TWindow)
    EV_WM_SIZE,
    EV_WM_CTLCOLOR,
    EV_WM_DRAWITEM,
    EV_WM_MEASUREITEM,
    EV_LBN_DBLCLK(kFileList, ShowSelectedFile),
    EV_LBN_DBLCLK(kUsageTree, EvTreeDblClk),
    EV_LBN_DBLCLK(kDllList, ShowReferencingExes),
    EV_LBN_DBLCLK(kReferencingList, EvReferencingDblClk),
    EV_LBN_DBLCLK(kExceptionList, EvExceptionDblClk),
    EV_COMMAND_ENABLE(223, CeToggleColors),
    EV_COMMAND_ENABLE(224, CeToggleInformation),
    EV_COMMAND_ENABLE(226, CeToggleTrashcan),
    EV_COMMAND(223, CmToggleColors),
    EV_COMMAND(224, CmToggleInformation),
    EV_COMMAND(226, CmToggleTrashcan),
    EV_COMMAND(24337, CmPrint),
    EV_COMMAND_ENABLE(24337, CePrint),
    EV_COMMAND(232, CmReportOptions),
    EV_COMMAND(231, CmExceptionOptions),
    EV_COMMAND(24341, CmStartSearch),
    EV_COMMAND(211, CmAllFixedDrives),
    EV_COMMAND(222, CmShowInfo),
    EV_COMMAND(24342, CmChooseDirectories),
    EV_COMMAND(24343, CmChooseDrives),
    EV_COMMAND(24332, CmOpenSearch),
    EV_COMMAND(24333, CmSaveSearch),
    EV_COMMAND(24334, CmExportSearch),
    EV_COMMAND(221, CmShowTree),
    EV_MESSAGE(WM_DROP, EvDrop),
    EV_COMMAND(291, CmTrashcanButton),
    EV_COMMAND(212, CmTrashcanMaint),
END_EVENT_TABLE;

quelbinWindow::quelbinWindow(TWindow* parent) : TWindow(parent, "")
{
    RegisterImages();
    char directory[260];
    const UINT n = GetWindowsDirectory(directory, sizeof directory);
    WindowsDirectory = text::ToLower(n < 80 ? string(directory, n) : string());
    FaceColor = GetSysColor(COLOR_BTNFACE);
    SetBkgndColor(FaceColor);
    FaceBrush = new TBrush(FaceColor);
    StartDirectories = new TStringArray(5, 0, 1);
    for (int i = 0; i < 3; ++i)
        NodeBitmap[i] = new TBitmap(GetModule(), kNodeBitmaps[i]);
    MakePanes();
    FileListLines = ListBoxLines(FileList, FileCount);
    DLLListLines = ListBoxLines(DLLList, DLLCount);
    ExceptionListLines = ListBoxLines(ExceptionList, ExceptionCount);
    MeasureColumns();
}

quelbinWindow::~quelbinWindow()
{
    if (IsWindow())
        Destroy();
    delete FaceBrush;
    delete StartDirectories;
    for (TBitmap* bitmap : NodeBitmap)
        delete bitmap;
}

quelbinApp& quelbinWindow::App() const
{
    return *quelbinApp::Current();
}

void quelbinWindow::MakePanes()
{
    FileCaption = Caption(this, "File&name");
    FileCount = Count(this, kFileCount);
    FileList = new TDragListBox(this, kFileList, 0, 0, 0, 0, new TCursor(GetModule(), kAcceptCursor),
                                new TCursor(GetModule(), kRefuseCursor), 0, "VexQueryReceive", 1, 0);
    SetListStyle(FileList, kOwnerDrawnList);
    static const char* const kInfoCaptions[5] = {"File Description:", "Product Name:", "Company Name:", "Copyright:",
                                                 "Comments:"};
    for (int i = 0; i < 5; ++i) {
        InfoCaption[i] = Caption(this, kInfoCaptions[i]);
        InfoValue[i] = Caption(this, "");
    }
    UsageCaption = Caption(this, "DLLs used &by EXE");
    UsageTree = List(this, kUsageTree, kOwnerDrawnList);
    DLLCaption = Caption(this, "D&LLs Referenced");
    DLLCount = Count(this, kDllCount);
    DLLList = List(this, kDllList, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
    ReferencingCaption = Caption(this, "EXEs Referencing &this DLL");
    ReferencingCount = Count(this, kReferencingCount);
    ReferencingList = List(this, kReferencingList, kOwnerDrawnList);
    ExceptionCaption = Caption(this, "&Exceptions");
    ExceptionCount = Count(this, kExceptionCount);
    ExceptionList = List(this, kExceptionList, kOwnerDrawnList | LBS_SORT);
    TrashcanButton = new TDragButton(this, kTrashcanButton, "", 0, 0, 0, 0, kTrashcanBitmap, false);
}

void quelbinWindow::MeasureColumns()
{
    TScreenDC dc;
    if (const quelbinApp* app = quelbinApp::Current(); app && app->ListFont)
        dc.SelectObject(*app->ListFont);
    dc.GetTextMetrics(ScreenMetrics);
    ColumnGap = static_cast<int16_t>((ScreenMetrics.tmAveCharWidth + ScreenMetrics.tmMaxCharWidth) / 2);
    NameExtent = dc.GetTextExtent("wwwwwwww.com", -1);
    const int version = TextWidth(dc, "00.00.0000");
    ColumnX[0] = 2;
    ColumnX[1] = static_cast<int16_t>(ColumnX[0] + NameExtent.cx + 1);
    ColumnX[2] = static_cast<int16_t>(ColumnX[1] + version + ColumnGap);
    ColumnX[3] = static_cast<int16_t>(ColumnX[2] + version + ColumnGap);
    ColumnX[4] = static_cast<int16_t>(ColumnX[3] + TextWidth(dc, "00/00/00") + ColumnGap);
    ColumnX[5] = static_cast<int16_t>(ColumnX[4] + TextWidth(dc, "00:00:00") + ColumnGap);
    ColumnX[6] = static_cast<int16_t>(ColumnX[5] + TextWidth(dc, "0000000") + ColumnGap);
    ColumnX[7] = static_cast<int16_t>(ColumnX[6] + TextWidth(dc, "Type:") + ColumnGap);
}

void quelbinWindow::SetupWindow()
{
    TWindow::SetupWindow();
    quelbinApp& app = App();
    if (app.ListFont) {
        const auto font = reinterpret_cast<WPARAM>(app.ListFont->GetHandle());
        SendMessage(WM_SETFONT, font, 1);
        for (TWindow* child : GetChildren())
            child->SendMessage(WM_SETFONT, font, 1);
    }
    const string text = SetStartDirectories(app.StartDir);
    if (!text.empty()) {
        SearchDirectoryText = "Initial search pattern:  " + text;
        if (app.StatusBar)
            app.StatusBar->SetText(SearchDirectoryText.c_str());
    }
    if (StartDirectories->GetItemsInContainer() > 0) {
        const string first = (*StartDirectories)[0];
        const int drive = dos::GetCurrentDrive();
        if (dos::SetCurrentDirectory(first)) {
            // Only an entry with a drive letter names a drive.
            if (first.size() >= 2 && first[0] >= 'a' && first[0] <= 'z' && first[1] == ':')
                dos::SetCurrentDrive(first[0] - 'a');
        } else {
            dos::SetCurrentDrive(drive);
        }
    }
}

// ---- layout -------------------------------------------------------------------------------

void quelbinWindow::EvSize(UINT, const TSize& size)
{
    LayoutPanes(size);
}

void quelbinWindow::LayoutPanes(const TSize& size)
{
    const quelbinApp& app = App();
    const int cx = size.cx;
    const int cy = size.cy;
    const int h = ScreenMetrics.tmHeight;

    TClientDC dc(FileCaption->GetHandle());
    if (app.ListFont)
        dc.SelectObject(*app.ListFont);
    char caption[256];
    FileCaption->GetWindowText(caption, sizeof caption);
    const int captionWidth = TextWidth(dc, caption);
    const int countWidth = dc.GetTextExtent("0000000", 5).cx;
    InfoCaption[2]->GetWindowText(caption, sizeof caption);
    const int labelWidth = TextWidth(dc, caption) + ScreenMetrics.tmMaxCharWidth;

    const int band = app.ShowInformation ? (cy - 5 * h) / 3 : cy / 3;
    Invalidate(true);

    // First band: the file list under its caption and count.
    FileCaption->MoveWindow(5, 0, captionWidth, h, true);
    FileCount->MoveWindow(cx - countWidth - 5, 0, countWidth, h, true);
    FileList->MoveWindow(5, h, cx - 10, band - h - 2, true);
    // The headings stand over the file list's columns: they start at the
    // left edge of its client area, inside its frame.
    HeaderX = static_cast<int16_t>(5 + GetSystemMetrics(SM_CXBORDER));
    if (GetHandle() && FileList->GetHandle()) {
        POINT origin{0, 0};
        ClientToScreen(FileList->GetHandle(), origin);
        ScreenToClient(GetHandle(), origin);
        HeaderX = static_cast<int16_t>(origin.x);
    }
    HeaderY = 0;
    int y = band;

    if (app.ShowInformation) {
        for (int i = 0; i < 5; ++i) {
            InfoCaption[i]->MoveWindow(5, y + i * h, labelWidth, h, true);
            InfoValue[i]->MoveWindow(5 + labelWidth, y + i * h, cx - 10 - labelWidth, h, true);
        }
        ShowInformationPane(SW_SHOW);
        y += 5 * h;
    } else {
        ShowInformationPane(SW_HIDE);
    }

    int buttonSpace = 0;
    if (app.ShowTrashcan) {
        buttonSpace = TrashcanButton->Attr.W + 5;
        TrashcanButton->Show(SW_SHOW);
    } else {
        TrashcanButton->Show(SW_HIDE);
    }
    const int w = cx - buttonSpace;

    // Second band: usage tree, trashcan, DLLs and referencing executables.
    const int w1 = (w * 3) / 10 - 10;
    UsageCaption->MoveWindow(5, y, w1, h, true);
    UsageTree->MoveWindow(5, y + h, w1, band - h - 2, true);
    int x = 5 + w1 + 5;
    if (app.ShowTrashcan) {
        TrashcanButton->SetWindowPos(nullptr, x, y + h + (band - h - TrashcanButton->Attr.H) / 2, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER);
        x += buttonSpace;
    }
    auto trio = [&](TStatic* title, TStatic* count, TListBox* list, int width) {
        title->MoveWindow(x, y, width - countWidth, h, true);
        count->MoveWindow(x + width - countWidth, y, countWidth, h, true);
        list->MoveWindow(x, y + h, width, band - h - 2, true);
        x += width + 5;
    };
    trio(DLLCaption, DLLCount, DLLList, (w * 2) / 10 - 5);
    trio(ReferencingCaption, ReferencingCount, ReferencingList, w / 2 - 5);

    // Third band: the exceptions.
    y += band;
    ExceptionCaption->MoveWindow(5, y, cx - 10 - countWidth, h, true);
    ExceptionCount->MoveWindow(cx - 5 - countWidth, y, countWidth, h, true);
    ExceptionList->MoveWindow(5, y + h, cx - 10, band - h - 2, true);
}

void quelbinWindow::ShowInformationPane(int showCommand)
{
    for (int i = 0; i < 5; ++i) {
        InfoCaption[i]->Show(showCommand);
        InfoValue[i]->Show(showCommand);
    }
}

HBRUSH quelbinWindow::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    switch (ctlType) {
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
        ::SetBkColor(dc, FaceColor);
        return *FaceBrush;
    case CTLCOLOR_DLG:
        return *FaceBrush;
    default:
        return TWindow::EvCtlColor(dc, child, ctlType);
    }
}

// ---- caption and search-directory text ----------------------------------------------------

string quelbinWindow::SetSearchDirectoryText(TStringArray& directories)
{
    SearchDirectoryText = "";
    const int count = static_cast<int>(directories.GetItemsInContainer());
    for (int i = 0; i < count; ++i) {
        string& entry = directories[i];
        if (entry.size() == 2 && entry[1] == ':')
            entry += "\\";
        SearchDirectoryText += entry;
        if (i + 1 < count)
            SearchDirectoryText += ",";
    }
    if (!SearchDirectoryText.empty())
        UpdateCaption(SearchDirectoryText);
    return SearchDirectoryText;
}

string quelbinWindow::SetStartDirectories(const TStringArray& directories)
{
    if (&directories != StartDirectories)
        *StartDirectories = directories;
    const string text = SetSearchDirectoryText(*StartDirectories);
    App().StartDir = text;
    return text;
}

string quelbinWindow::SetStartDirectories(const string& commaList)
{
    TStringArray directories(5, 0, 1);
    SplitCommaList(commaList.c_str(), directories, 1);
    return SetStartDirectories(directories);
}

void quelbinWindow::UpdateCaption(const string& text)
{
    const string caption = string("Quelbin ") + (App().SearchChanged ? "*" : "") + "[" + text + "]";
    TWindow* frame = this;
    while (frame->IsChild() && frame->GetParent())
        frame = frame->GetParent();
    frame->SetCaption(caption.c_str());
}

// ---- the display toggles ------------------------------------------------------------------
// The marks show the settings; the items stay greyed until the toggles
// themselves are built.

namespace {

void ShowSetting(TCommandEnabler& enabler, int16_t setting)
{
    enabler.SetCheck(setting ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
    enabler.Enable(true);
}

} // namespace

void quelbinWindow::CeToggleColors(TCommandEnabler& enabler)
{
    ShowSetting(enabler, App().EnableColors);
}

void quelbinWindow::CeToggleInformation(TCommandEnabler& enabler)
{
    ShowSetting(enabler, App().ShowInformation);
}

void quelbinWindow::CeToggleTrashcan(TCommandEnabler& enabler)
{
    ShowSetting(enabler, App().ShowTrashcan);
}

// ---- the panes' texts ---------------------------------------------------------------------

void quelbinWindow::ClearLists()
{
    // The file list no longer shows the result's files.
    Result.Processed = 0;
    FileList->ClearList();
    UsageTree->ClearList();
    DLLList->ClearList();
    ReferencingList->ClearList();
    ExceptionList->ClearList();
}

void quelbinWindow::ClearInformation()
{
    for (TStatic* value : InfoValue)
        value->SetText("");
}

void quelbinWindow::ClearCounts()
{
    FileCount->SetText("");
    DLLCount->SetText("");
    ReferencingCount->SetText("");
    ExceptionCount->SetText("");
}
