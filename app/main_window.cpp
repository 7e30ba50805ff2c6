// The main window: construction of its panes, the result's ownership and
// the clearing of its lists and texts.
#include "app/main_window.h"

#include "app/application.h"
#include "platform/win/system.h"

namespace {

// Control ids of the panes.
enum : int {
    kFileCount = 651,
    kFileList = 650,
    kUsageTree = 652,
    kDllList = 653,
    kDllCount = 654,
    kReferencingList = 655,
    kReferencingCount = 656,
    kExceptionList = 657,
    kExceptionCount = 658,
};

constexpr DWORD kOwnerDrawnList = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

TStatic* Caption(TWindow* parent, const char* text)
{
    auto* s = new TStatic(parent, -1, text, 0, 0, 0, 0);
    s->Attr.Style &= ~WS_TABSTOP;
    return s;
}

TStatic* Count(TWindow* parent, int id)
{
    auto* s = new TStatic(parent, id, "", 0, 0, 0, 0);
    s->Attr.Style = (s->Attr.Style & ~WS_TABSTOP) | SS_RIGHT;
    return s;
}

TListBox* List(TWindow* parent, int id, DWORD style)
{
    auto* l = new TListBox(parent, id, 0, 0, 0, 0);
    l->Attr.Style = (l->Attr.Style & ~(LBS_SORT | LBS_STANDARD)) | WS_CHILD | WS_VISIBLE | style;
    return l;
}

} // namespace

quelbinWindow::quelbinWindow(TWindow* parent) : TWindow(parent, "")
{
    char directory[260];
    const UINT n = GetWindowsDirectory(directory, sizeof directory);
    WindowsDirectory = text::ToLower(n < sizeof directory ? string(directory, n) : string());
    FaceColor = GetSysColor(COLOR_BTNFACE);
    SetBkgndColor(FaceColor);
    FaceBrush = new TBrush(FaceColor);
    StartDirectories = new TStringArray(5, 0, 1);
    ExtensionList = new TStringArray(5, 0, 1);
    MakePanes();
}

quelbinWindow::~quelbinWindow()
{
    delete FaceBrush;
    delete StartDirectories;
    delete ExtensionList;
    delete FileInformation;
    delete DLLInformation;
    delete SortedDLLInformation;
    delete DLLKeyInformation;
    delete INIConfigurationInformation;
    delete DLLConfigurationInformation;
}

quelbinApp& quelbinWindow::App() const
{
    return *quelbinApp::Current();
}

void quelbinWindow::MakePanes()
{
    FileCaption = Caption(this, "File&name");
    FileCount = Count(this, kFileCount);
    FileList = List(this, kFileList, kOwnerDrawnList);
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
}

void quelbinWindow::ClearLists()
{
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
