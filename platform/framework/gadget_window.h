// Gadget windows: a bar of gadgets (buttons with bitmaps, separators) tiled
// in one direction. A button gadget posts its command to the frame when it
// is clicked; its enabled state comes from the command's enabler, asked
// whenever the bar is idle. TControlBar is the tool bar.
#pragma once

#include "platform/framework/event_table.h"
#include "platform/framework/gdi.h"
#include "platform/framework/window.h"

#include <memory>
#include <vector>

class QPainter;
class TGadgetWindow;

// The bars' font: the dialogs' face at a point size on the screen.
class TGadgetWindowFont : public TFont {
public:
    explicit TGadgetWindowFont(int pointSize = 10, bool bold = false);
};

class TGadget {
public:
    explicit TGadget(int id = 0);
    virtual ~TGadget() = default;
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int GetId() const { return Id; }
    TGadgetWindow* GetGadgetWindow() const { return Window; }
    // The place in the gadget window, set by its layout.
    const TRect& GetBounds() const { return Bounds; }
    bool GetEnabled() const { return Enabled; }
    virtual void SetEnabled(bool enabled);

    virtual TSize GetDesiredSize() const = 0;
    virtual void Paint(QPainter& painter) const = 0;
    // Asks the command's enabler (buttons only).
    virtual void CommandEnable() {}

    // The mouse, in the gadget window's coordinates.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void LButtonDown() {}
    virtual void LButtonUp(bool inside) { (void)inside; }

    // The gadget went into a window, or out of it; the layout gave it new
    // bounds.
    virtual void Inserted() {}
    virtual void Removed() {}
    virtual void BoundsChanged() {}

protected:
    void Invalidate();
    bool Enabled = true;

private:
    friend class TGadgetWindow;
    int Id;
    TRect Bounds;
    TGadgetWindow* Window = nullptr;
};

// Empty room between gadgets: size pixels along the bar.
class TSeparatorGadget : public TGadget {
public:
    explicit TSeparatorGadget(int size = 6);
    TSize GetDesiredSize() const override;
    void Paint(QPainter&) const override {}
    int GetSize() const { return Size; }

private:
    int Size;
};

class TButtonGadget : public TGadget {
public:
    enum TType { Command, Exclusive, NonExclusive };
    enum TState { Up, Down, Indeterminate };

    // The bitmap is the program's bitmap resource of that number.
    TButtonGadget(UINT bitmapId, int id, TType type = Command, bool enabled = false, TState state = Up,
                  bool repeat = false);

    UINT GetBitmapId() const { return BitmapId; }
    TType GetType() const { return Type; }
    TState GetButtonState() const { return State; }
    void SetButtonState(TState state);
    bool GetRepeat() const { return Repeat; }
    bool IsPressed() const { return Pressed; }

    TSize GetDesiredSize() const override;
    void Paint(QPainter& painter) const override;
    void CommandEnable() override;
    // What a click does: WM_COMMAND posted to the gadget window's parent.
    virtual void Activate();

    void MouseEnter() override;
    void MouseLeave() override;
    void LButtonDown() override;
    void LButtonUp(bool inside) override;

private:
    UINT BitmapId;
    TType Type;
    TState State;
    bool Repeat;
    bool Pressed = false;
};

// A gadget that hosts a child control: the control becomes a child of the
// gadget window it is inserted into, is created with that window (or at
// once when the window exists) and sits at the gadget's bounds; its
// window size is the gadget's desired size. The gadget owns the control.
class TControlGadget : public TGadget {
public:
    // The control: a window made with new, not yet created, with no parent
    // or any parent (it is moved to the gadget window).
    explicit TControlGadget(TWindow& control);
    ~TControlGadget() override;

    TWindow* GetControl() const { return Control; }

    TSize GetDesiredSize() const override;
    // The control paints itself.
    void Paint(QPainter&) const override {}
    void Inserted() override;
    void Removed() override;
    void BoundsChanged() override;

private:
    TWindow* Control;
    DWORD Style;   // the control's, as a child
};

// The enabler a button gadget is asked through.
class TButtonGadgetEnabler : public TCommandEnabler {
public:
    TButtonGadgetEnabler(TButtonGadget& gadget, HWND receiver)
        : TCommandEnabler(static_cast<UINT>(gadget.GetId()), receiver), Gadget(gadget)
    {
    }
    void Enable(bool enable = true) override;
    void SetCheck(int state) override;

private:
    TButtonGadget& Gadget;
};

class TGadgetWindow : public TWindow {
public:
    enum TTileDirection { Horizontal, Vertical };
    enum TPlacement { Before, After };
    // When a button shows its command's hint in the frame's status bar:
    // while pressed, from when the mouse enters it, or never.
    enum THintMode { PressHints, NoHints, EnterHints };

    // The window owns the font and the gadgets.
    explicit TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                           TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    ~TGadgetWindow() override;

    // The window takes the gadget (made with new). Without a sibling,
    // After puts it last and Before first.
    void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
    // Gives the gadget back to the caller, who then owns it.
    TGadget* Remove(TGadget& gadget);
    const std::vector<std::unique_ptr<TGadget>>& GetGadgets() const { return Gadgets; }
    TGadget* GadgetWithId(int id) const;
    unsigned NumGadgets() const { return static_cast<unsigned>(Gadgets.size()); }

    void SetHintMode(THintMode mode) { HintMode = mode; }
    THintMode GetHintMode() const { return HintMode; }
    TTileDirection GetDirection() const { return Direction; }
    const TFont* GetFont() const { return BarFont.get(); }

    // The gadgets' places and the bar's own height (or width).
    virtual void LayoutSession();
    // Asks every gadget's enabler.
    bool IdleAction(long idleCount) override;

    // The hint of a command in the parent frame's status bar (negative: none).
    void SetHintCommand(int id);

    // The bar's background: its face and a raised edge, light above and
    // shadow below.
    bool EvEraseBkgnd(HDC dc);

    // ---- the Qt side --------------------------------------------------------
    // The gadgets, on the erased background.
    void PaintGadgets(QPainter& painter) const;
    virtual void MouseMoved(const TPoint& point);
    virtual void MouseLeft();
    virtual void MousePressed(const TPoint& point);
    virtual void MouseReleased(const TPoint& point);
    virtual void MouseDoubleClicked(const TPoint&) {}

    // The gadget under a point of the window, and the one a press holds.
    TGadget* GadgetFromPoint(const TPoint& point) const { return GadgetAt(point); }
    TGadget* GetCapturedGadget() const { return Captured; }

    const char* GetClassName() override { return "TGadgetWindow"; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    // Room around the gadgets: left, top, right, bottom.
    TRect Margins{4, 2, 4, 2};

private:
    TGadget* GadgetAt(const TPoint& point) const;

    TTileDirection Direction;
    std::unique_ptr<TFont> BarFont;
    std::vector<std::unique_ptr<TGadget>> Gadgets;
    THintMode HintMode = PressHints;
    TGadget* Hovered = nullptr;
    TGadget* Captured = nullptr;

    DECLARE_EVENT_TABLE(TGadgetWindow);
};

// The tool bar: a gadget window of command buttons.
class TControlBar : public TGadgetWindow {
public:
    explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                         TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    const char* GetClassName() override { return "TControlBar"; }
};
