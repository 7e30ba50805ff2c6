// The simple controls: TControl, the base of every control, TStatic and the
// push button TButton. A control made with the resource-id constructor
// takes its place, text and style from its dialog's resource when the
// dialog is created.
#pragma once

#include "platform/framework/window.h"

struct DRAWITEMSTRUCT;

class TControl : public TWindow {
public:
    // A visible child with a group mark and a tab stop.
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    // An owner-drawn control that is sent WM_DRAWITEM draws itself: by the
    // record's action, the entire item, its focus or its selection.
    virtual void ODADrawEntire(DRAWITEMSTRUCT&) {}
    virtual void ODAFocus(DRAWITEMSTRUCT&) {}
    virtual void ODASelect(DRAWITEMSTRUCT&) {}

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// An SS_ICON static shows the icon its text numbers ("1001" or "#1001"),
// at its top left, and takes the icon's size; a frame (SS_BLACKFRAME,
// SS_GRAYFRAME, SS_WHITEFRAME) draws its outline over what it surrounds.
class TStatic : public TControl {
public:
    // Left-aligned text, no tab stop. textLimit is the size of the text's
    // buffer in a dialog transfer, the NUL included (0: no limit).
    TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit = 0,
            TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    void SetText(const char* text) { SetWindowText(text); }
    int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
    int GetTextLen() const { return GetWindowTextLength(); }
    void Clear() { SetWindowText(""); }

    UINT TextLimit;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void ApplyColors() override;
    int CtlColorType() const override { return CTLCOLOR_STATIC; }
};

// An owner-drawn button (BS_OWNERDRAW) has its parent draw it with
// WM_DRAWITEM: the entire button, or its selection when it was pressed or
// let go.
class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
            TModule* module = nullptr);
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    bool IsDefault() const { return (Attr.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }
    // What a click does: WM_COMMAND (id, BN_CLICKED) to the parent.
    void Clicked();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void SyncText() override;
    int CtlColorType() const override { return CTLCOLOR_BTN; }
    void ApplyColors() override;
};
