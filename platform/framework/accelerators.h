// Accelerator tables: a key with its shift states standing for a command.
#pragma once

#include "platform/framework/resource_data.h"
#include "platform/win/types.h"

// The command of a key-down message in a table: the key and exactly its
// Shift, Ctrl and Alt states must match. 0 when no entry matches.
WORD FindAccelerator(UINT tableId, const MSG& msg);

// When the message is a key-down of the table, sends WM_COMMAND (the
// command, notification 1) to the window and returns TRUE. A command that
// no one enables now is not sent, as for a greyed menu item, but the key is
// still taken.
BOOL TranslateAccelerator(HWND window, UINT tableId, const MSG& msg);
