// WinHelp: recorded, and a help document beside the program opened; a box
// says so when there is none.
#include "platform/win/help.h"

#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <utility>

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

string FileNameOf(const string& helpFile)
{
    string name = helpFile;
    if (const auto slash = name.find_last_of("\\/:"); slash != string::npos)
        name.erase(0, slash + 1);
    return name;
}

win::HelpOpener& Opener()
{
    static win::HelpOpener opener;
    return opener;
}

bool Open(const QUrl& url)
{
    if (Opener())
        return Opener()(url.toString(QUrl::FullyEncoded).toStdString());
    return QDesktopServices::openUrl(url);
}

// The document that stands for a help file: its name with ".html", beside
// the program.
QString DocumentFor(const string& helpFile)
{
    string name = FileNameOf(helpFile);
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
    if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data)
        call.Key = reinterpret_cast<const char*>(data);
    Log().push_back(call);

    if (command == HELP_QUIT)
        return TRUE;
    const QString document = DocumentFor(call.File);
    if (!document.isEmpty()) {
        QUrl url = QUrl::fromLocalFile(document);
        if (command == HELP_CONTEXT)
            url.setFragment(QString::number(data));
        if (Open(url))
            return TRUE;
    }
    const string name = FileNameOf(call.File);
    const string text = (document.isEmpty() ? "Cannot find the help file " : "Cannot open the help file ") +
                        (name.empty() ? string("(none)") : name) + ".";
    MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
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

HelpOpener SetHelpOpener(HelpOpener opener)
{
    HelpOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

} // namespace win
