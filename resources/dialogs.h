// The program's dialog templates, registered by number with the framework.
#pragma once

#include "platform/win/types.h"

// The progress and cancel dialog of long jobs.
inline constexpr UINT kCancelDialog = 12200;
inline constexpr int kCancelDialogMessage = 12201;

// Registers every dialog template of the program; calling it again is harmless.
void RegisterDialogResources();
