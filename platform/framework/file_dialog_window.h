// The classic file-open and file-save dialog (internal to the framework;
// the program reaches it through RunFileDialog): "File Name:" with its
// pattern, the files of the current directory that match it, "Directories:"
// with the folders of the current path and those below it, "List Files of
// Type:" from the filter, "Drives:" from the drive map, OK and Cancel. It
// works in DOS paths and moves the DOS layer's current directory as it goes.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/framework/file_dialog.h"

#include <vector>

class TComboBox;
class TEdit;
class TListBox;
class TStatic;

namespace framework {

// The control ids of the dialog's template.
inline constexpr int kFileNameEdit = 1152;
inline constexpr int kFileList = 1120;
inline constexpr int kDirectoryList = 1121;
inline constexpr int kCurrentDirectory = 1088;
inline constexpr int kFileTypeBox = 1136;
inline constexpr int kDriveBox = 1137;
// The templates of the two dialogs.
inline constexpr UINT kOpenDialogTemplate = 1536;
inline constexpr UINT kSaveDialogTemplate = 1537;

class TClassicFileDialog : public TDialog {
public:
    TClassicFileDialog(TWindow* parent, FileDialogKind kind, TOpenSaveDialog::TData& data);
    ~TClassicFileDialog() override;

    void SetupWindow() override;
    // The name typed or chosen: a pattern or a directory is moved to; a
    // file ends the dialog once the flags are met.
    void CmOk() override;

    // The directory the lists show, "c:\quelbin" ("c:\" at a root).
    const string& Directory() const { return CurrentDirectory; }

    void EvFileSelChange();
    void EvFileDblClk();
    void EvDirectoryDblClk();
    void EvTypeSelChange();
    void EvDriveSelChange();
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);

private:
    // Makes directory current and fills the lists for it; false when it
    // does not exist.
    bool MoveTo(const string& directory);
    void FillFiles();
    void FillDirectories();
    void FillDrives();
    // The patterns of the name field or the chosen type ("*.dlp;*.dls").
    std::vector<string> Patterns() const;
    // A file chosen: the checks of the flags, then the end.
    bool Accept(string path);

    FileDialogKind Kind;
    TOpenSaveDialog::TData& Data;
    std::vector<FilterEntry> Filters;
    string Pattern;
    string CurrentDirectory;
    // The full path of each line of the directory list.
    std::vector<string> DirectoryPaths;
    int StartDrive = 0;
    string StartDirectory;
    COLORREF FaceColor = 0;
    TBrush* FaceBrush = nullptr;

    TEdit* Name;
    TListBox* Files;
    TListBox* Directories;
    TStatic* Current;
    TComboBox* Types;
    TComboBox* Drives;

    DECLARE_EVENT_TABLE(TClassicFileDialog);
};

} // namespace framework
