// The file-open and file-save dialogs: the classic dialogs of the platform,
// built by the framework from its own templates over the DOS layer, on a
// TOpenSaveDialog::TData. Every dialog goes through RunFileDialog, which
// shows the dialog or, while a responder is installed, asks the responder
// instead (tests script their answers so).
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <cstdint>
#include <functional>
#include <vector>

class TWindow;

// ---- the flags of a file dialog -------------------------------------------------------
inline constexpr uint32_t OFN_READONLY = 0x0001;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x0004;
inline constexpr uint32_t OFN_NOCHANGEDIR = 0x0008;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x0800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

class TOpenSaveDialog {
public:
    // What a file dialog starts from and what it gives back.
    struct TData {
        uint32_t Flags = 0;
        // Pairs of a description and its patterns ("Packed Searches
        // (*.dlp)|*.dlp|..."), each part ended by "|".
        string Filter;
        // The pair shown first, from 1; the one chosen on the way out.
        int FilterIndex = 1;
        // Where the dialog starts; "" for the current directory.
        string InitialDir;
        // Added to a name typed without an extension; "" for none.
        string DefExt;
        // In: a name or pattern to start with. Out: the full DOS path chosen.
        string FileName;
    };
};

namespace framework {

enum class FileDialogKind { Open, Save };

// The description and patterns of each pair of a filter.
struct FilterEntry {
    string Description;
    string Patterns;
};
std::vector<FilterEntry> SplitFilter(const string& filter);

// Answers a file dialog in place of a person: IDOK with data.FileName (and
// the filter index) set, or IDCANCEL.
using FileDialogResponder = std::function<int(FileDialogKind kind, TOpenSaveDialog::TData& data)>;
// Installs a responder (an empty one brings the real dialogs back) and
// returns the one it replaces.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

} // namespace framework

// Runs the dialog modally on data; IDOK with data.FileName the full DOS path
// chosen (lower case, as the DOS layer names it), or IDCANCEL.
int RunFileDialog(TWindow* parent, framework::FileDialogKind kind, TOpenSaveDialog::TData& data);

// The two dialogs as the program makes them: a local, then Execute.
class TFileOpenDialog {
public:
    TFileOpenDialog(TWindow* parent, TOpenSaveDialog::TData& data) : Parent(parent), Data(data) {}
    int Execute() { return RunFileDialog(Parent, framework::FileDialogKind::Open, Data); }

private:
    TWindow* Parent;
    TOpenSaveDialog::TData& Data;
};

class TFileSaveDialog {
public:
    TFileSaveDialog(TWindow* parent, TOpenSaveDialog::TData& data) : Parent(parent), Data(data) {}
    int Execute() { return RunFileDialog(Parent, framework::FileDialogKind::Save, Data); }

private:
    TWindow* Parent;
    TOpenSaveDialog::TData& Data;
};
