// quelbinWindow: the main window. It owns the current search result (the
// six result arrays), the start directories, the module-name extensions and
// the cancel flag, and shows the result in its lists and panes. The search
// engine's operations are members of this class; they are defined in
// engine/, one source file per subject.
#pragma once

#include "app/drag_button.h"
#include "app/drag_list_box.h"
#include "engine/huge_array.h"
#include "engine/records.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/window.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

class CancelProcessingDlg;
class quelbinApp;
class ResultIndex;
class TBitmap;

// The kinds of ExceptionList lines (the low word of a line's item data).
constexpr uint16_t ekDuplicate = 0x0001;
constexpr uint16_t ekNotFound = 0x0002;
constexpr uint16_t ekNotReferenced = 0x0008;
constexpr uint16_t ekDefinedIn = 0x0010;
constexpr uint16_t ekUsedFor = 0x0020;
constexpr uint16_t ekIrregular = 0x0800;

// The item data of an ExceptionList line: low word the kind, high word the
// FileInformation index of the file the line is about, 0xFFFF for a line
// about a DLL name.
struct ExceptionItemData {
    uint16_t Kind = 0;
    uint16_t FileIndex = 0xFFFF;

    DWORD Value() const { return MAKELONG(Kind, FileIndex); }
    static ExceptionItemData Of(DWORD data) { return {LOWORD(data), HIWORD(data)}; }
};

class quelbinWindow : public TWindow {
public:
    explicit quelbinWindow(TWindow* parent = nullptr);
    ~quelbinWindow() override;

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    const char* GetClassName() override { return "QuelbinWindow"; }
    void SetupWindow() override;

    // The application object the window belongs to.
    quelbinApp& App() const;

    // ---- the result --------------------------------------------------------
    TSHugeArrayAsVector<VexFileInformation>* FileInformation = nullptr;
    THugeArrayAsVector<VexDLLsInFile>* DLLInformation = nullptr;
    // The references by name: filled only by the post-processing (a sorted
    // copy of DLLInformation) and by a packed load, which inserts in order
    // into a sorted array and keeps its elements here.
    THugeArrayAsVector<VexDLLsInFile>* SortedDLLInformation = nullptr;
    TSHugeArrayAsVector<VexDLLsInFile>* DLLKeyInformation = nullptr;
    TSHugeArrayAsVector<VexINIInformation>* INIConfigurationInformation = nullptr;
    TSHugeArrayAsVector<VexINIInformation>* DLLConfigurationInformation = nullptr;

    // ---- panes ---------------------------------------------------------------
    TStatic* InfoCaption[5] = {};
    TBitmap* NodeBitmap[3] = {};
    TEXTMETRIC ScreenMetrics{};
    TStatic* FileCaption = nullptr;
    TStatic* FileCount = nullptr;
    TDragListBox* FileList = nullptr;
    TStatic* DLLCaption = nullptr;
    TStatic* DLLCount = nullptr;
    TListBox* DLLList = nullptr;
    TStatic* ExceptionCaption = nullptr;
    TStatic* ExceptionCount = nullptr;
    TListBox* ExceptionList = nullptr;
    TStatic* UsageCaption = nullptr;
    TListBox* UsageTree = nullptr;
    TStatic* ReferencingCaption = nullptr;
    TStatic* ReferencingCount = nullptr;
    TListBox* ReferencingList = nullptr;
    int16_t ReportAccepted = 0;
    // The Windows directory, lower case.
    string WindowsDirectory;
    TBrush* FaceBrush = nullptr;
    COLORREF FaceColor = 0;
    int16_t CancelFlag = 0;
    TStringArray* StartDirectories = nullptr;
    TStringArray* ExtensionList = nullptr;
    TStatic* InfoValue[5] = {};
    TDragButton* TrashcanButton = nullptr;
    string SearchDirectoryText;
    int16_t ColumnX[8] = {};
    int16_t ColumnGap = 0;
    int16_t HeaderX = 0;
    int16_t HeaderY = 0;
    TSize NameExtent;
    CancelProcessingDlg* CancelDialog = nullptr;

    // ---- layout, colours and caption -------------------------------------------------
    void EvSize(UINT sizeType, const TSize& size);
    void LayoutPanes(const TSize& size);
    void ShowInformationPane(int showCommand);
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    // Joins the start directories with "," ("d:" becomes "d:\" in the list
    // too) and shows them in the caption when there are any.
    string SetSearchDirectoryText(TStringArray& directories);
    // "Quelbin", a blank, "*" while the search is changed, "[text]".
    void UpdateCaption(const string& text);

    // ---- list drawing -------------------------------------------------------------------
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measure);
    void DrawFileItem(DRAWITEMSTRUCT& draw);
    void DrawReferencingItem(DRAWITEMSTRUCT& draw);
    void DrawExceptionItem(DRAWITEMSTRUCT& draw);

    // ---- the lists' double clicks ---------------------------------------------------------
    void ShowSelectedFile();
    void EvTreeDblClk();
    void ShowReferencingExes();
    void EvReferencingDblClk();
    void EvExceptionDblClk();

    // ---- search and start-directory commands ----------------------------------------------
    void CmStartSearch();
    void CmAllFixedDrives();
    // IDYES or IDNO.
    int AskNewSearch();
    // The start directories into "StartDir" and the settings file.
    void StoreStartDirectories();
    // A file line dropped on the trashcan button.
    LRESULT EvDrop(WPARAM wParam, LPARAM lParam);

    // ---- the panes' texts ---------------------------------------------------------
    void ClearLists();
    void ClearInformation();
    void ClearCounts();

    // ---- progress and cancel ----------------------------------------------------------
    void ShowProgress(uint16_t textId, int32_t count);
    CancelProcessingDlg* OpenCancelDialog(const char* text);
    void CloseCancelDialog(CancelProcessingDlg* dialog);

    // ---- the search ---------------------------------------------------------------------
    void ResetSearchData();
    void DoSearch(TStringArray& startDirectories);
    void SearchDirectories(TStringArray& directories);
    void SearchDirectory(const string& directory);
    void RecordInternalModule(const string& moduleName);
    // Set when a reader has refused a file or an entry because the result
    // holds as many as 16-bit indexes can name (the walk says so once);
    // cleared by a reset.
    int16_t ResultFull = 0;

    // ---- the readers ----------------------------------------------------------------------
    void ReadExecutable(const string& path, const string& extension);
    void SetDLLName(VexDLLsInFile& reference, const char* name, int length);
    void ReadConfigurationFile(const string& path);

    // ---- lookups over the result: an index, or 0xFFFF for none ----------------------------
    uint16_t FindFile(std::string_view fileName) const;
    uint16_t FindConfigurationByKey(std::string_view key) const;
    uint16_t FindConfigurationByDLL(std::string_view dllFile) const;
    uint16_t FindFileByConfigKey(std::string_view moduleName) const;
    uint16_t FindFileByExecutableExtension(std::string_view name) const;
    uint16_t FindDLLKey(std::string_view dllText) const;
    // Name, "." and its extension; without one, ".dll" when withDefault.
    string DLLName(const VexDLLsInFile& reference, int16_t withDefault) const;
    // While the post-processing runs: first positions by text, so that the
    // three plain lookups answer without a scan.
    const ResultIndex* Lookups = nullptr;

    // ---- after the walk -------------------------------------------------------------------
    void ProcessSearchData();
    // Its phases, in order, and the lists' update after them.
    void MarkFiles();
    void CopyReferences();
    void SortReferences();
    void LinkReferences();
    void FinalizeFiles();
    void ShowProcessedLists();
    void SearchExceptions();

private:
    // Builds the panes once.
    void MakePanes();
    // The list font's metrics and the column positions.
    void MeasureColumns();
    // The colours of an owner-drawn line: a flag colour as its background,
    // or the selection's colours on a selected line.
    void SetLineColors(TDC& dc, const DRAWITEMSTRUCT& draw, const COLORREF* flagColor);

    DECLARE_EVENT_TABLE(quelbinWindow);
};
