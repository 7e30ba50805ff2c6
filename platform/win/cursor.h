// Cursors: the system's (arrow, wait, ...) and the program's own, and the
// current cursor, shown over every window of the program as Qt's override
// cursor while it is not the arrow.
#pragma once

#include "platform/win/types.h"

class QCursor;

inline constexpr UINT IDC_ARROW = 32512;
inline constexpr UINT IDC_IBEAM = 32513;
inline constexpr UINT IDC_WAIT = 32514;
inline constexpr UINT IDC_CROSS = 32515;
inline constexpr UINT IDC_UPARROW = 32516;
inline constexpr UINT IDC_SIZEALL = 32646;
inline constexpr UINT IDC_NO = 32648;

// With a null instance one of the IDC_ system cursors; with an instance a
// cursor the program's resources registered under that number. Null when
// there is none.
HCURSOR LoadCursor(HINSTANCE instance, UINT id);
// Makes a cursor current and returns the one it replaces. Null hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The program's cursors live as long as the program; nothing is freed.
BOOL DestroyCursor(HCURSOR cursor);

namespace win {

// The wait cursor for as long as the object lives; the cursor before it
// comes back after.
class WaitCursor {
public:
    WaitCursor() : Previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(Previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR Previous;
};

// Registers a cursor of the program's resources.
void RegisterCursor(UINT id, const QCursor& cursor);
// The number a cursor was loaded by (IDC_WAIT, a resource number), 0 for null.
UINT CursorId(HCURSOR cursor);
// Whether the cursor is one of the system's rather than the program's.
bool IsSystemCursor(HCURSOR cursor);
const QCursor* CursorShape(HCURSOR cursor);

} // namespace win
