// The main frame: its first place from the settings, its minimum size and
// the place saved at its clean-up.
#include "app/frame.h"

#include "app/application.h"
#include "app/main_window.h"
#include "platform/framework/desktop.h"

#include <cstdint>

namespace {

// The saved rectangle meets the desktop and is no smaller than the frame
// may be made.
bool Reachable(const ScreenPlacement& place, const TRect& desktop)
{
    if (place.Width < SDIDecFrame::MinimumWidth || place.Height < SDIDecFrame::MinimumHeight)
        return false;
    const int right = place.X + place.Width;
    const int bottom = place.Y + place.Height;
    return place.X < desktop.right && right > desktop.left && place.Y < desktop.bottom && bottom > desktop.top;
}

} // namespace

DEFINE_EVENT_TABLE(SDIDecFrame, TDecoratedFrame)
    EV_WM_GETMINMAXINFO,
END_EVENT_TABLE;

SDIDecFrame::SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                         TModule* module)
    : TDecoratedFrame(parent, title, clientWnd ? clientWnd : new quelbinWindow(nullptr), trackMenuSelection, module)
{
    auto* app = dynamic_cast<quelbinApp*>(GetModule());
    if (!app)
        return;
    ScreenPlacement& place = app->ScreenLocation;
    const TRect desktop = framework::DesktopRect();
    // Only the width tells whether a place was saved; a saved place the
    // user could not see or reach is taken as none.
    if (place.Width == 0 || !Reachable(place, desktop)) {
        place.Width = DefaultWidth;
        place.Height = DefaultHeight;
        place.X = static_cast<int16_t>(static_cast<int16_t>(desktop.Width() - DefaultWidth) / 2);
        place.Y = static_cast<int16_t>(static_cast<int16_t>(desktop.Height() - DefaultHeight) / 2);
    }
    if (place.Maximized)
        app->nCmdShow = SW_SHOWMAXIMIZED;
    Attr.X = place.X;
    Attr.Y = place.Y;
    Attr.W = place.Width;
    Attr.H = place.Height;
}

SDIDecFrame::~SDIDecFrame()
{
    if (IsWindow())
        Destroy();
}

void SDIDecFrame::SetupWindow()
{
    TDecoratedFrame::SetupWindow();
}

void SDIDecFrame::EvGetMinMaxInfo(MINMAXINFO& info)
{
    TDecoratedFrame::EvGetMinMaxInfo(info);
    info.ptMinTrackSize.x = MinimumWidth;
    info.ptMinTrackSize.y = MinimumHeight;
}

void SDIDecFrame::CleanupWindow()
{
    if (auto* app = dynamic_cast<quelbinApp*>(GetModule())) {
        const DWORD style = GetStyle();
        const int16_t maximized = (style & WS_MAXIMIZE) ? 1 : 0;
        // A minimized frame saves where it will come back to, never its icon.
        const TRect r = (style & WS_MINIMIZE) ? GetRestoredRect() : GetWindowRect();
        const auto x = static_cast<int16_t>(r.left);
        const auto y = static_cast<int16_t>(r.top);
        const auto w = static_cast<int16_t>(r.Width());
        const auto h = static_cast<int16_t>(r.Height());
        ScreenPlacement& place = app->ScreenLocation;
        if (x != place.X || y != place.Y || w != place.Width || h != place.Height || maximized != place.Maximized) {
            // A maximized frame keeps the last normal rectangle.
            if (!maximized) {
                place.X = x;
                place.Y = y;
                place.Width = w;
                place.Height = h;
            }
            place.Maximized = maximized;
            app->WriteScreenLocation();
        }
    }
    TDecoratedFrame::CleanupWindow();
}
