// quelbinApp's main window: the frame with icon, menu 200, accelerators 200,
// the tool bar and the status bar.
#include "app/application.h"

#include "app/frame.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/message_bar.h"
#include "resources/accelerators.h"
#include "resources/bitmaps.h"
#include "resources/menus.h"

namespace {

constexpr UINT kMenu = 200;
constexpr UINT kAccelerators = 200;
constexpr UINT kIcon = 1001;
constexpr int kSeparatorWidth = 10;

// The tool bar's buttons from the left; 0 is a separator.
constexpr int kButtons[] = {24332, 24333, 0, 24341, 24342, 24343, 211, 0, 221, 222, 0, 24337, 0, 24371};

void RegisterResources()
{
    framework::RegisterMenu(kMenu200);
    framework::RegisterAccelerators(kAccelerators200);
    for (std::size_t i = 0; i < kImageCount; ++i)
        framework::RegisterImage(kImages[i]);
}

} // namespace

void quelbinApp::InitMainWindow()
{
    RegisterResources();
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        nCmdShow = SW_SHOWNORMAL;
    // Making the frame may ask for maximized, after the line above.
    Frame = new SDIDecFrame(nullptr, "Quelbin", nullptr, true);
    Frame->SetIcon(this, kIcon);
    Frame->AssignMenu(kMenu);
    Frame->AccelTable = kAccelerators;

    CreateControlBar();

    StatusBar = new TTipStatusBar(ToolTip, Frame, TStatusBar::Recessed,
                               TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock |
                                   TStatusBar::Overtype,
                               new TGadgetWindowFont);
    if (ShowControl)
        Frame->Insert(*StatusBar, TDecoratedFrame::Bottom);
    else
        StatusBar->Attr.Style &= ~WS_VISIBLE;   // built, but neither shown nor laid out

    delete SetMainWindow(Frame);
    Frame->SetMenuDescr(TMenuDescr(kMenu));
    Frame->EnableKBHandler();
}

void quelbinApp::CreateControlBar()
{
    ControlBar = new TTipControlBar(ToolTip, Frame, TGadgetWindow::Horizontal, new TGadgetWindowFont);
    for (const int id : kButtons) {
        if (id)
            ControlBar->Insert(*new TButtonGadget(static_cast<UINT>(id), id, TButtonGadget::Command, false,
                                                  TButtonGadget::Up, false));
        else
            ControlBar->Insert(*new TSeparatorGadget(kSeparatorWidth));
    }
    ControlBar->SetHintMode(TGadgetWindow::EnterHints);
    if (ShowControl)
        Frame->Insert(*ControlBar, TDecoratedFrame::Top);
    else
        ControlBar->Attr.Style &= ~WS_VISIBLE;
}
