// The file dialogs' one way in: a responder while one is installed, else
// the classic dialog itself (file_dialog_window.cpp).
#include "platform/framework/file_dialog.h"

#include "platform/framework/file_dialog_window.h"

#include <utility>

namespace framework {

namespace {

FileDialogResponder& Responder()
{
    static FileDialogResponder responder;
    return responder;
}

} // namespace

std::vector<FilterEntry> SplitFilter(const string& filter)
{
    std::vector<FilterEntry> entries;
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t bar = filter.find('|', at);
        if (bar == string::npos)
            break;
        const std::size_t next = filter.find('|', bar + 1);
        const string patterns = filter.substr(bar + 1, next == string::npos ? string::npos : next - bar - 1);
        entries.push_back({filter.substr(at, bar - at), patterns});
        if (next == string::npos)
            break;
        at = next + 1;
    }
    return entries;
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

} // namespace framework

int RunFileDialog(TWindow* parent, framework::FileDialogKind kind, TOpenSaveDialog::TData& data)
{
    // A copy: a responder may replace itself while it answers.
    if (const framework::FileDialogResponder responder = framework::Responder())
        return responder(kind, data);
    framework::TClassicFileDialog dialog(parent, kind, data);
    return dialog.Execute() == IDOK ? IDOK : IDCANCEL;
}
