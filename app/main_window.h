// quelbinWindow: the main window. It owns the current search result, the
// start directories and the cancel flag, and shows the result in its lists
// and panes. The engine works on the result through the settings, progress
// and lists the window gives it (engine/search_host.h); the window's
// members of the same names as the engine's operations hand over to it.
#pragma once

#include "app/drag_button.h"
#include "app/drag_list_box.h"
#include "app/result_lines.h"
#include "app/usage_tree.h"
#include "engine/search_engine.h"
#include "engine/search_host.h"
#include "engine/search_result.h"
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
class TBitmap;

class quelbinWindow : public TWindow, public SearchProgress, public ResultView {
public:
    explicit quelbinWindow(TWindow* parent = nullptr);
    ~quelbinWindow() override;

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    const char* GetClassName() override { return "QuelbinWindow"; }
    void SetupWindow() override;

    // The application object the window belongs to.
    quelbinApp& App() const;

    // ---- the result --------------------------------------------------------
    // The six arrays, the module-name extensions and the result's flags.
    SearchResult Result;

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
    // The start directories in their three forms at once: the list
    // (StartDirectories), its joined text (SearchDirectoryText, in the
    // caption) and quelbinApp::StartDir; returns the text. The list is
    // taken as given, or split from a comma list and lower-cased as the
    // setting is read. The settings file is written by whoever stores them.
    string SetStartDirectories(const TStringArray& directories);
    string SetStartDirectories(const string& commaList);
    // "Quelbin", a blank, "*" while the search is changed, "[text]".
    void UpdateCaption(const string& text);

    // ---- list drawing -------------------------------------------------------------------
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measure);
    void DrawFileItem(DRAWITEMSTRUCT& draw);
    void DrawReferencingItem(DRAWITEMSTRUCT& draw);
    void DrawExceptionItem(DRAWITEMSTRUCT& draw);
    // One usage-tree line of the given list: its node bitmap and text,
    // indented by its level, and the lines that connect it to its parent.
    void DrawTreeItem(DRAWITEMSTRUCT& draw, TListBox& list);

    // ---- the usage tree, in this window's tree or another list ---------------------------------
    // The tree logic on this window's result.
    DLLUsageTree UsageTreeOf() const;
    // Inserts the children of line (of the given level) for the file's
    // module references.
    void FillDLLUsage(const VexFileInformation& file, uint8_t level, int line, TListBox& list);
    // Opens or closes one line.
    void ToggleTreeItem(int line, TListBox& list);

    // ---- the lists' double clicks ---------------------------------------------------------
    // The usage tree and the information pane of the selected file.
    void ShowSelectedFile();
    void EvTreeDblClk();
    // The files that reference the selected DLL.
    void ShowReferencingExes();
    void EvReferencingDblClk();
    void EvExceptionDblClk();
    // Select a line from code, scrolled to the top of its list, and show
    // what a double-click on it shows; an index past the list is ignored.
    void SelectFileLine(int index);
    void SelectDLLLine(int index);

    // ---- print, the option dialogs and the display toggles -------------------------------------
    // Report Printing Options first; then the report chosen, on the
    // application's printer through its print dialog.
    void CmPrint();
    // Enabled while the printer can print.
    void CePrint(TCommandEnabler& enabler);
    // ReportAccepted tells whether it ended with OK.
    void CmReportOptions();
    // The exception search runs again on OK when there is a result.
    void CmExceptionOptions();
    // Each toggles its setting, writes it at once and shows the change.
    void CmToggleColors();
    void CmToggleInformation();
    void CmToggleTrashcan();
    void CeToggleColors(TCommandEnabler& enabler);
    void CeToggleInformation(TCommandEnabler& enabler);
    void CeToggleTrashcan(TCommandEnabler& enabler);

    // ---- window commands ----------------------------------------------------------------
    // Information on Executable for the selected file; nothing without one.
    void CmShowInfo();
    // ---- the selected file's usage-tree dialog and report -------------------------------------
    void CmShowTree();
    // Print's report kind 5: the usage tree as UsageTree shows it, of the
    // first file when none is selected (which then shows as selected).
    void PrintUsageTree();

    // ---- search and start-directory commands ----------------------------------------------
    void CmStartSearch();
    void CmAllFixedDrives();
    // The two dialogs on the start directories; after OK the directories
    // are stored and a new search is offered.
    void CmChooseDirectories();
    void CmChooseDrives();
    // IDYES or IDNO.
    int AskNewSearch();
    // The start directories as the list holds them into all three forms and
    // the settings file.
    void StoreStartDirectories();
    // A file line dropped on the trashcan button.
    LRESULT EvDrop(WPARAM wParam, LPARAM lParam);

    // ---- search files ---------------------------------------------------------------
    void CmOpenSearch();
    void CmSaveSearch();
    void CmExportSearch();
    // Save and Export after their filter and extension: the file dialog,
    // then the file in the form its name asks for.
    void SaveSearch();
    // ---- the trashcan ---------------------------------------------------------------------
    // The click of the trashcan button: the selected file line is archived.
    void CmTrashcanButton();
    void CmTrashcanMaint();
    // Archives the file of the line Index (its FileInformation index), and
    // shows it marked with the caption's change mark.
    void ArchiveFile(TDropInfo* info);

    // ---- the panes' texts ---------------------------------------------------------
    void ClearLists();
    void ClearInformation();
    void ClearCounts();

    // ---- progress and cancel ----------------------------------------------------------
    void ShowProgress(uint16_t textId, int32_t count);
    // The job guard and the cancel dialog of one job; a long command holds
    // them through a ScopedJob (app/scoped_job.h), not by hand.
    CancelProcessingDlg* OpenCancelDialog(const char* text);
    void CloseCancelDialog(CancelProcessingDlg* dialog);

    // ---- the engine on this window's result -------------------------------------------------
    // The settings as they stand now, with the Windows directory.
    SearchSettings EngineSettings() const;
    SearchEngine Engine();

    void ResetSearchData() { Engine().ResetSearchData(); }
    void DoSearch(TStringArray& startDirectories) { Engine().DoSearch(startDirectories); }
    void SearchDirectories(TStringArray& directories) { Engine().SearchDirectories(directories); }
    void SearchDirectory(const string& directory) { Engine().SearchDirectory(directory); }
    void RecordInternalModule(const string& moduleName) { Engine().RecordInternalModule(moduleName); }
    void ReadExecutable(const string& path, const string& extension) { Engine().ReadExecutable(path, extension); }
    void SetDLLName(VexDLLsInFile& reference, const char* name, int length)
    {
        Result.SetDLLName(reference, name, length);
    }
    void ReadConfigurationFile(const string& path) { Engine().ReadConfigurationFile(path); }
    void ProcessSearchData() { Engine().ProcessSearchData(); }
    void SearchExceptions() { Engine().SearchExceptions(); }

    // Lookups over the result: an index, or SearchResult::None.
    uint16_t FindFile(std::string_view fileName) const { return Result.FindFile(fileName); }
    uint16_t FindConfigurationByKey(std::string_view key) const { return Result.FindConfigurationByKey(key); }
    uint16_t FindConfigurationByDLL(std::string_view dllFile) const { return Result.FindConfigurationByDLL(dllFile); }
    uint16_t FindFileByConfigKey(std::string_view moduleName) const;
    uint16_t FindFileByExecutableExtension(std::string_view name) const;
    uint16_t FindDLLKey(std::string_view dllText) const { return Result.FindDLLKey(dllText); }
    string DLLName(const VexDLLsInFile& reference, int16_t withDefault) const
    {
        return Result.DLLName(reference, withDefault);
    }

    // ---- what the engine asks of the window ------------------------------------------------
    void ShowStatus(const string& text) override;
    void PumpWaitingMessages() override;
    bool CancelRequested() const override { return CancelFlag != 0; }
    void RequestCancel() override { CancelFlag = 1; }
    void IdleStep() override;
    void ClearResult() override;
    ResultLines& FileLines() override { return FileListLines; }
    ResultLines& DLLLines() override { return DLLListLines; }
    ResultLines& ExceptionLines() override { return ExceptionListLines; }

private:
    ListBoxLines FileListLines;
    ListBoxLines DLLListLines;
    ListBoxLines ExceptionListLines;

    // Builds the panes once.
    void MakePanes();
    // The list font's metrics and the column positions.
    void MeasureColumns();
    // The colours of an owner-drawn line: a flag colour as its background,
    // or the selection's colours on a selected line.
    void SetLineColors(TDC& dc, const DRAWITEMSTRUCT& draw, const COLORREF* flagColor);
    // The version texts of a file into the information pane.
    void ShowFileInformation(const VexFileInformation& file);

    DECLARE_EVENT_TABLE(quelbinWindow);
};
