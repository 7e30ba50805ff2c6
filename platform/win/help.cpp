// WinHelp: recorded, and a help document beside the program opened if any.
#include "platform/win/help.h"

#include "platform/win/system.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace {

// Logs each WinHelp call in a list shared with HelpCalls and ClearHelpCalls, then, unless the
// command is HELP_QUIT, tries to open an HTML page named after the help file. DocumentFor works
// out the page's path and returns an empty string if no such file exists, and then the call is
// only logged.
std::vector<win::HelpCall>& Log()
{
    static std::vector<win::HelpCall> calls;
    return calls;
}

// The document that stands for a help file: its name with ".html", beside
// the program.
QString DocumentFor(const string& helpFile)
{
    string name = helpFile;
    if (const auto slash = name.find_last_of("\\/:"); slash != string::npos)
        name.erase(0, slash + 1);
    // The folder is already gone, so a dot in a folder name cannot cut the name short.
    // "C:\APP.1\Guide.HLP" becomes "Guide" and then "guide.html".
    if (const auto dot = name.find_last_of('.'); dot != string::npos)
        name.erase(dot);
    if (name.empty())
        return {};
    const QString path = QString::fromStdString(win::ProgramHostDirectory() + "/" + text::ToLower(name) + ".html");
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, std::uintptr_t data)
{
    win::HelpCall call;
    call.Owner = owner;
    call.File = helpFile ? helpFile : "";
    call.Command = command;
    call.Data = data;
    // Only for these two commands is data read as a pointer. The text is copied, so the record
    // does not depend on the caller's buffer.
    if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data)
        call.Key = reinterpret_cast<const char*>(data);
    Log().push_back(call);

    if (command != HELP_QUIT) {
        const QString document = DocumentFor(call.File);
        if (!document.isEmpty()) {
            QUrl url = QUrl::fromLocalFile(document);
            // Context number 12 opens the page at "#12".
            if (command == HELP_CONTEXT)
                url.setFragment(QString::number(data));
            QDesktopServices::openUrl(url);
        }
    }
    return TRUE;
}

namespace win {

const std::vector<HelpCall>& HelpCalls()
{
    return Log();
}

void ClearHelpCalls()
{
    Log().clear();
}

} // namespace win
