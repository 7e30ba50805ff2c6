// The module, the application object, its message loop and the look.
#include "platform/framework/application.h"

#include "platform/framework/bitmap_font.h"
#include "platform/framework/gdi.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/printer.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window.h"
#include "platform/win/cursor.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include <ctime>

namespace {

// A clock read without a system call (the kernel's coarse tick, a few
// milliseconds apart). Never 0.
long CoarseMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return 1 + static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Ties the program's application object to Qt: construction registers it as the current one, sets
// the palette and style, and installs the keyboard filter and idle hook. Run then creates the main
// window and hands control to Qt's event loop, whose result becomes the exit status passed to
// TermInstance. The look and the hook need a Qt application to exist first, which RunProgramMain
// sees to before calling the program. The idle hook finds its window through the current
// application pointer, so the destructor clears that pointer.
TApplication*& CurrentApplication()
{
    static TApplication* current = nullptr;
    return current;
}

// Qt's colour roles from the system colours.
QPalette ClassicPalette()
{
    using framework::QtColor;
    QPalette palette;
    palette.setColor(QPalette::Window, QtColor(GetSysColor(COLOR_BTNFACE)));
    palette.setColor(QPalette::WindowText, QtColor(GetSysColor(COLOR_WINDOWTEXT)));
    palette.setColor(QPalette::Base, QtColor(GetSysColor(COLOR_WINDOW)));
    palette.setColor(QPalette::AlternateBase, QtColor(GetSysColor(COLOR_WINDOW)));
    palette.setColor(QPalette::Text, QtColor(GetSysColor(COLOR_WINDOWTEXT)));
    palette.setColor(QPalette::Button, QtColor(GetSysColor(COLOR_BTNFACE)));
    palette.setColor(QPalette::ButtonText, QtColor(GetSysColor(COLOR_BTNTEXT)));
    palette.setColor(QPalette::Light, QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    palette.setColor(QPalette::Midlight, QtColor(GetSysColor(COLOR_BTNFACE)));
    palette.setColor(QPalette::Mid, QtColor(GetSysColor(COLOR_BTNSHADOW)));
    palette.setColor(QPalette::Dark, QtColor(GetSysColor(COLOR_BTNSHADOW)));
    palette.setColor(QPalette::Shadow, QtColor(GetSysColor(COLOR_WINDOWFRAME)));
    palette.setColor(QPalette::Highlight, QtColor(GetSysColor(COLOR_HIGHLIGHT)));
    palette.setColor(QPalette::HighlightedText, QtColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QtColor(GetSysColor(COLOR_GRAYTEXT)));
    palette.setColor(QPalette::Disabled, QPalette::Text, QtColor(GetSysColor(COLOR_GRAYTEXT)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QtColor(GetSysColor(COLOR_GRAYTEXT)));
    // A greyed item stays grey under the highlight.
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, QtColor(GetSysColor(COLOR_GRAYTEXT)));
    return palette;
}

// Qt's Windows style, whose menus keep the System font whatever font the
// window they belong to has.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if ((qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) && !widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(framework::SystemFont()->Font);
    }
    using QProxyStyle::polish;
};

void SetLook()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(ClassicPalette());
    QApplication::setQuitOnLastWindowClosed(false);
    framework::EnsurePlatformFonts();
    // A window given no font shows the System font, as do the message boxes;
    // Qt's own dialogs show the dialogs' font.
    const QFont& system = framework::SystemFont()->Font;
    QApplication::setFont(system);
    QApplication::setFont(system, "QMessageBox");
    static const TFont* dialogFont = new TFont("MS Sans Serif", -MulDiv(8, framework::ScreenLogPixelsY(), 72));
    QApplication::setFont(dialogFont->GetQFont(), "QDialog");
}

// Before the loop waits, the main window's idle actions run (the tool bar
// asks its commands' enablers there).
void InstallIdleHook()
{
    // The pointer turns null when the Qt application deletes the hook, so a later application can
    // install a new one; until then it prevents a second connection.
    static QPointer<QObject> hook;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (hook || !dispatcher || !QCoreApplication::instance())
        return;
    hook = new QObject(QCoreApplication::instance());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, hook, [] {
        // The count runs on for the whole process and does not restart at 0 with each idle period.
        static long idleCount = 0;
        if (TApplication* app = TApplication::Current())
            if (TWindow* main = app->GetMainWindow(); main && main->IsWindow())
                main->IdleAction(idleCount++);
    });
}

} // namespace

// ---- TModule ---------------------------------------------------------------------

TModule::TModule(const char* name, HINSTANCE instance)
    : Name(name ? name : win::ProgramName()), Instance(instance ? instance : win::ProgramInstance())
{
}

int TModule::LoadString(UINT id, char* buffer, int size) const
{
    return ::LoadString(Instance, id, buffer, size);
}

string TModule::LoadString(UINT id) const
{
    return win::LoadStringText(id);
}

HCURSOR TModule::LoadCursor(UINT id) const
{
    return ::LoadCursor(Instance, id);
}

int TModule::GetModuleFileName(char* buffer, int size) const
{
    return ::GetModuleFileName(Instance, buffer, size);
}

// ---- TApplication ------------------------------------------------------------------

DEFINE_EVENT_TABLE(TApplication, TEventHandler)
END_EVENT_TABLE;

TApplication::TApplication(const char* name) : TModule(name), nCmdShow(SW_SHOWNORMAL), Lock(GetName())
{
    // Used as a flag that another instance runs: any non-null value makes Run skip
    // InitApplication.
    if (Lock.OtherInstance())
        hPrevInstance = GetInstance();
    CurrentApplication() = this;
    SetLook();
    framework::InstallKeyboardFilter();
    InstallIdleHook();
}

TApplication::~TApplication()
{
    // The window is destroyed while the application is still current and still owns it; only then
    // is the object itself deleted.
    if (MainWindow && MainWindow->IsWindow())
        MainWindow->Destroy();
    MainWindow.reset();
    framework::DeletePrintersOf(this);
    // A newer application may have registered itself since, and its pointer must stay.
    if (CurrentApplication() == this)
        CurrentApplication() = nullptr;
}

TApplication* TApplication::Current()
{
    return CurrentApplication();
}

int TApplication::Run()
{
    if (!hPrevInstance)
        InitApplication();
    InitInstance();
    // Without a created main window the loop is never entered, as nothing would be there to end
    // it.
    if (!MainWindow || !MainWindow->IsWindow())
        return TermInstance(Status);
    Status = MessageLoop();
    return TermInstance(Status);
}

void TApplication::InitInstance()
{
    InitMainWindow();
    if (MainWindow && MainWindow->Create())
        MainWindow->Show(nCmdShow);
}

bool TApplication::CanClose()
{
    return !MainWindow || MainWindow->CanClose();
}

bool TApplication::ProcessAppMsg(MSG& msg)
{
    return MainWindow && MainWindow->IsWindow() && MainWindow->PreProcessMsg(msg);
}

bool TApplication::CommandAllowed(TWindow&, UINT, UINT, HWND)
{
    return true;
}

int TApplication::MessageLoop()
{
    if (!QCoreApplication::instance())
        return Status;
    const int result = QCoreApplication::exec();
    // Windows whose deletion waited for the loop go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

bool TApplication::PumpWaitingMessages()
{
    if (!QCoreApplication::instance())
        return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    LastFullPump = CoarseMilliseconds();
    return true;
}

bool TApplication::PumpJobMessages()
{
    if (!QCoreApplication::instance())
        return false;
    if (LastFullPump == 0 || CoarseMilliseconds() - LastFullPump >= PumpSlice)
        return PumpWaitingMessages();
    QCoreApplication::sendPostedEvents();
    return true;
}

TWindow* TApplication::SetMainWindow(TWindow* window)
{
    // Ownership of the old window passes to the caller, who gets null if there was none; the new
    // one belongs to the application.
    TWindow* previous = MainWindow.release();
    MainWindow.reset(window);
    return previous;
}

int RunProgramMain(int argc, char** argv, int (*programMain)(int argc, char** argv))
{
    // Qt allows one application object per process, so an existing one is reused.
    if (QCoreApplication::instance())
        return programMain(argc, argv);
    // Being local, it outlives everything programMain creates on its own stack.
    QApplication qt(argc, argv);
    return programMain(argc, argv);
}
