// Accelerator lookup and translation.
#include "platform/framework/accelerators.h"

#include "platform/framework/keyboard.h"
#include "platform/framework/window.h"

// Turns key-down messages into commands: a search matches the key and shift states, then the
// translator asks the target window's enabler before sending. A result of 0 means no match, so an
// entry holding command 0 is never sent.
WORD FindAccelerator(UINT tableId, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return 0;
    const AcceleratorResource* table = framework::FindAccelerators(tableId);
    if (!table)
        return 0;
    // GetKeyState sets the high bit while a key is down, so the value is negative; the toggle bit
    // alone leaves it non-negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (std::size_t i = 0; i < table->Count; ++i) {
        const AcceleratorEntry& e = table->Entries[i];
        if (e.Key != msg.wParam)
            continue;
        if (((e.Flags & FSHIFT) != 0) == shift && ((e.Flags & FCONTROL) != 0) == control &&
            ((e.Flags & FALT) != 0) == alt)
            return e.Command;
    }
    return 0;
}

BOOL TranslateAccelerator(HWND window, UINT tableId, const MSG& msg)
{
    const WORD command = FindAccelerator(tableId, msg);
    if (!command)
        return FALSE;
    TWindow* target = TWindow::FromHandle(window);
    if (!target)
        return FALSE;
    TCommandEnabler enabler(command, window);
    target->EvCommandEnable(enabler);
    if (enabler.IsEnabled())
        target->HandleMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return TRUE;
}
