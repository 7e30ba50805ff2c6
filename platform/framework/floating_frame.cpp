// The floating frame: its layout, its look and its drag by the caption.
#include "platform/framework/floating_frame.h"

#include "platform/framework/gdi.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

DEFINE_EVENT_TABLE(TFloatingFrame, TFrameWindow)
    EV_WM_GETMINMAXINFO,
END_EVENT_TABLE;

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool shrinkToClient,
                               int captionHeight, bool popupPalette, TModule* module)
    : TFrameWindow(parent, title, clientWnd, shrinkToClient, module), ShrinksToClient(shrinkToClient),
      CaptionPercent(captionHeight), PopupPalette(popupPalette)
{
    Attr.Style = WS_POPUP | WS_BORDER;
    if (shrinkToClient)
        ShrinkToClient();
}

QWidget* TFloatingFrame::CreateWidget(QWidget* parentWidget)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (PopupPalette)
        flags |= Qt::WindowStaysOnTopHint;
    return new framework::WindowWidget(this, parentWidget, flags);
}

int TFloatingFrame::GetCaptionHeight() const
{
    return std::max(1, GetSystemMetrics(SM_CYCAPTION) * CaptionPercent / 100);
}

TRect TFloatingFrame::GetCaptionRect() const
{
    const TRect client = GetClientRect();
    return TRect(BorderWidth, BorderWidth, std::max<int>(BorderWidth, client.right - BorderWidth),
                 BorderWidth + GetCaptionHeight());
}

void TFloatingFrame::EvGetMinMaxInfo(MINMAXINFO& info)
{
    // As small as its client asks.
    info.ptMinTrackSize = {1, 1};
}

void TFloatingFrame::ShrinkToClient()
{
    TWindow* client = GetClientWindow();
    if (!client)
        return;
    const int w = std::max(0, static_cast<int>(client->Attr.W)) + 2 * BorderWidth;
    const int h = std::max(0, static_cast<int>(client->Attr.H)) + GetCaptionHeight() + 2 * BorderWidth;
    if (!HWindow) {
        Attr.W = w;
        Attr.H = h;
        return;
    }
    const TRect now = GetWindowRect();
    if (now.Width() != w || now.Height() != h)
        SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFloatingFrame::Layout()
{
    if (!HWindow)
        return;
    TWindow* client = GetClientWindow();
    if (!client)
        return;
    const int top = BorderWidth + GetCaptionHeight();
    if (ShrinksToClient) {
        client->MoveWindow(BorderWidth, top, client->Attr.W, client->Attr.H, true);
        ShrinkToClient();
        return;
    }
    const TRect area = GetClientRect();
    client->MoveWindow(BorderWidth, top, std::max<int>(0, area.Width() - 2 * BorderWidth),
                       std::max<int>(0, area.Height() - top - BorderWidth), true);
}

void TFloatingFrame::Paint(TDC& dc, bool, TRect&)
{
    QPainter* painter = dc.GetHDC()->Painter;
    if (!painter)
        return;
    const TRect client = GetClientRect();
    const TRect caption = GetCaptionRect();
    painter->fillRect(caption.left, caption.top, caption.Width(), caption.Height(),
                      framework::QtColor(GetSysColor(COLOR_ACTIVECAPTION)));
    painter->setPen(framework::QtColor(GetSysColor(COLOR_WINDOWFRAME)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(0, 0, client.Width() - 1, client.Height() - 1);
}

bool TFloatingFrame::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        if (e->button() != Qt::LeftButton || at.y() >= GetCaptionRect().bottom)
            break;
        const QPoint global = e->globalPosition().toPoint();
        Dragging = true;
        DragStart = TPoint(global.x(), global.y());
        FrameStart = GetWindowRect().TopLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!Dragging || !(e->buttons() & Qt::LeftButton))
            break;
        const QPoint global = e->globalPosition().toPoint();
        SetWindowPos(nullptr, FrameStart.x + global.x() - DragStart.x, FrameStart.y + global.y() - DragStart.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!Dragging || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        Dragging = false;
        return true;
    default:
        break;
    }
    return TFrameWindow::WidgetEvent(event);
}
