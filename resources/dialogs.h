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

// Choose Directories and its controls.
inline constexpr UINT kChooseDirectoriesDialog = 12300;
inline constexpr int kDirectoryTree = 12301;
inline constexpr int kDriveCombo = 12302;
inline constexpr int kSearchList = 12303;
inline constexpr int kDirectoryBuffer = 12304;
inline constexpr int kAddDirectory = 12305;
inline constexpr int kDeleteDirectory = 12306;

// Choose Multiple Drives and its controls.
inline constexpr UINT kChooseDrivesDialog = 12100;
inline constexpr int kAddDrive = 12101;
inline constexpr int kRemoveDrive = 12102;
inline constexpr int kDriveList = 12103;
inline constexpr int kSelectedDrives = 12104;
// Trashcan Maintenance.
inline constexpr UINT kTrashcanMaintDialog = 11500;
inline constexpr int kTrashcanList = 11501;
inline constexpr int kTrashcanRestore = 11502;
inline constexpr int kTrashcanDelete = 11503;
inline constexpr int kTrashcanPurge = 11504;
inline constexpr int kTrashcanFilesLabel = 11505;

// The option dialogs: Report Printing Options (a radio button per report
// kind) and Exception Reporting Options (a check box per exception kind).
inline constexpr UINT kReportOptionsDialog = 11100;
inline constexpr int kReportOptionFirst = 11101;   // to 11106, report kinds 0 to 5
inline constexpr UINT kExceptionOptionsDialog = 11200;
inline constexpr int kExceptionOptionFirst = 11201;   // to 11205
// The Executable Usage Tree dialog and its controls.
inline constexpr UINT kUsageTreeDialog = 11400;
inline constexpr int kUsageTreeList = 11401;
inline constexpr int kUsageTreePrint = 11402;
inline constexpr int kUsageTreeExplode = 11403;
inline constexpr int kUsageTreeCount = 11404;

// The About box and its version line.
inline constexpr UINT kAboutDialog = 22000;
inline constexpr int kAboutVersion = 22001;

// Registers every dialog template of the program; calling it again is harmless.
void RegisterDialogResources();
