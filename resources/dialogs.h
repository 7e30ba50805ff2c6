// The program's dialog templates, registered by number with the framework.
#pragma once

#include "platform/win/types.h"

// The progress and cancel dialog of long jobs.
inline constexpr UINT kCancelDialog = 12200;
inline constexpr int kCancelDialogMessage = 12201;

// Information on Executable and its value statics.
inline constexpr UINT kInfoDialog = 11300;
inline constexpr int kInfoDescription = 11301;
inline constexpr int kInfoType = 11302;
inline constexpr int kInfoProduct = 11303;
inline constexpr int kInfoCompany = 11304;
inline constexpr int kInfoCopyright = 11305;
inline constexpr int kInfoPath = 11306;
inline constexpr int kInfoComments = 11307;

// Registers every dialog template of the program; calling it again is harmless.
void RegisterDialogResources();
