// The numbers of the string table's texts, named once for every layer; the
// texts themselves are in resources/string_table.cpp. A hint is numbered
// like its command and carries the command's name.
#pragma once

#include <cstdint>

namespace ids {

// ---- hints of the menu items and tool-bar buttons -----------------------
// A popup's hint is numbered one below its first item.
inline constexpr uint16_t kSearchAllFixedDrives = 211;
inline constexpr uint16_t kTrashcanMaintenance = 212;
inline constexpr uint16_t kDisplayMenu = 220;
inline constexpr uint16_t kUsageTree = 221;
inline constexpr uint16_t kFileInformation = 222;
inline constexpr uint16_t kShowColors = 223;
inline constexpr uint16_t kShowInformation = 224;
inline constexpr uint16_t kShowControlBar = 225;
inline constexpr uint16_t kShowTrashcan = 226;
inline constexpr uint16_t kOptionsMenu = 230;
inline constexpr uint16_t kExceptionOptions = 231;
inline constexpr uint16_t kReportOption = 232;

inline constexpr uint16_t kExit = 24310;
inline constexpr uint16_t kFileMenu = 24331;
inline constexpr uint16_t kOpenSearch = 24332;
inline constexpr uint16_t kSaveSearch = 24333;
inline constexpr uint16_t kExportSearch = 24334;
inline constexpr uint16_t kPrint = 24337;
inline constexpr uint16_t kPrintSetup = 24338;
inline constexpr uint16_t kStartSearch = 24341;
inline constexpr uint16_t kChooseDirectories = 24342;
inline constexpr uint16_t kChooseDrives = 24343;
inline constexpr uint16_t kHelpMenu = 24370;
inline constexpr uint16_t kHelpIndex = 24371;
inline constexpr uint16_t kHelpKeyboard = 24372;
inline constexpr uint16_t kHelpCommands = 24373;
inline constexpr uint16_t kHelpUsingHelp = 24375;
inline constexpr uint16_t kHelpAbout = 24376;
inline constexpr uint16_t kHelpSearch = 24377;
inline constexpr uint16_t kHelpIntroduction = 24378;

// ---- descriptions of the exception kinds --------------------------------
inline constexpr uint16_t kDuplicateFilename = 1600;
inline constexpr uint16_t kReferencedNotFound = 1601;
inline constexpr uint16_t kFoundNotReferenced = 1602;
inline constexpr uint16_t kPointerIrregularities = 1603;

// ---- defaults of the list settings and of the trashcan directory ---------
inline constexpr uint16_t kDefaultExecutables = 1616;
inline constexpr uint16_t kDefaultConfigurations = 1617;
inline constexpr uint16_t kDefaultExtensionsInConfig = 1618;
inline constexpr uint16_t kDefaultInternal = 1619;
inline constexpr uint16_t kDefaultTrashcan = 1620;

// ---- key names of the settings file ---------------------------------------
inline constexpr uint16_t kKeyStartDir = 1632;
inline constexpr uint16_t kKeyPrintFont = 1633;
inline constexpr uint16_t kKeyPrintSize = 1634;
inline constexpr uint16_t kKeyScreenFont = 1635;
inline constexpr uint16_t kKeyScreenSize = 1636;
inline constexpr uint16_t kKeyEnableCancel = 1637;
inline constexpr uint16_t kKeyExecutableFiles = 1638;
inline constexpr uint16_t kKeyConfigurationFiles = 1639;
inline constexpr uint16_t kKeyExtensionsInConfig = 1640;
inline constexpr uint16_t kKeyInternalReference = 1641;
inline constexpr uint16_t kKeyDuplicateColor = 1642;
inline constexpr uint16_t kKeyNotReferencedColor = 1643;
inline constexpr uint16_t kKeyNotFoundColor = 1644;
inline constexpr uint16_t kKeyConfigDefineColor = 1645;
inline constexpr uint16_t kKeyEnable3D = 1646;
inline constexpr uint16_t kKeyEnableColors = 1647;
inline constexpr uint16_t kKeyScreenLocation = 1648;
inline constexpr uint16_t kKeyShowInformation = 1649;
inline constexpr uint16_t kKeyShowControl = 1650;
inline constexpr uint16_t kKeyExceptionDuplicate = 1651;
inline constexpr uint16_t kKeyExceptionFoundNotRef = 1652;
inline constexpr uint16_t kKeyExceptionRefNotFound = 1653;
inline constexpr uint16_t kKeyExceptionConfiguration = 1654;
inline constexpr uint16_t kKeyExceptionIrregularities = 1655;
inline constexpr uint16_t kKeyReportOption = 1656;
inline constexpr uint16_t kKeyDeletedColor = 1657;
inline constexpr uint16_t kKeyTrashcanDir = 1658;
inline constexpr uint16_t kKeyShowTrashcan = 1659;
inline constexpr uint16_t kKeyTrashcanPurge = 1660;
inline constexpr uint16_t kKeyPrintLeftMargin = 1661;

// ---- progress of loading a packed search file (one count each) -----------
inline constexpr uint16_t kLoadingFiles = 31296;
inline constexpr uint16_t kLoadingDLLs = 31297;
inline constexpr uint16_t kLoadingSortedDLLs = 31298;
inline constexpr uint16_t kLoadingDLLKeys = 31299;
inline constexpr uint16_t kLoadingINIConfiguration = 31300;
inline constexpr uint16_t kLoadingDLLConfiguration = 31301;

// ---- progress of the post-processing (one count each) ---------------------
inline constexpr uint16_t kProcessingFiles = 31360;
inline constexpr uint16_t kSortingDLLs = 31361;
inline constexpr uint16_t kLinkingDLLs = 31362;
inline constexpr uint16_t kFinalizingReferences = 31363;
inline constexpr uint16_t kDuplicatingDLLs = 31364;

// ---- search files: file-dialog filter, version, open and save -------------
inline constexpr uint16_t kSearchFileFilter = 31409;
inline constexpr uint16_t kVersionText = 31410;
inline constexpr uint16_t kInvalidHeaderRecords = 31411;
inline constexpr uint16_t kOpenCompleted = 31412;
inline constexpr uint16_t kInvalidLine = 31413;
inline constexpr uint16_t kOpenCanceled = 31414;
inline constexpr uint16_t kNothingToSave = 31415;
inline constexpr uint16_t kSaveCompleted = 31416;

// ---- search and exception-search status texts, exception lines -----------
inline constexpr uint16_t kNothingToSearch = 31417;
inline constexpr uint16_t kSearchCompleted = 31418;
inline constexpr uint16_t kSearchCancelled = 31419;
inline constexpr uint16_t kSearchingExceptions = 31420;
inline constexpr uint16_t kExceptionSearchCompleted = 31421;
inline constexpr uint16_t kDefinedInLine = 31422;
inline constexpr uint16_t kUsedForLine = 31423;

// ---- usage tree, printing and report titles -------------------------------
inline constexpr uint16_t kUsageTreeTitle = 31424;
inline constexpr uint16_t kAskExplodeLevels = 31425;
inline constexpr uint16_t kQuelbin = 31426;
inline constexpr uint16_t kAskExplodeLines = 31428;
inline constexpr uint16_t kSearchDirectoryLine = 31429;
inline constexpr uint16_t kDLLInformationTitle = 31430;
inline constexpr uint16_t kNothingToPrint = 31431;
inline constexpr uint16_t kFileReportTitle = 31432;
inline constexpr uint16_t kFileWithDLLsReportTitle = 31433;
inline constexpr uint16_t kDLLsInUseTitle = 31434;
inline constexpr uint16_t kDLLsWithCallersTitle = 31435;
inline constexpr uint16_t kExceptionsTitle = 31436;
inline constexpr uint16_t kExceptionColumn = 31437;
inline constexpr uint16_t kCallersColumn = 31438;
inline constexpr uint16_t kContinued = 31439;
inline constexpr uint16_t kPageFooter = 31440;
inline constexpr uint16_t kAskNewSearch = 31441;

// ---- archiving, file moves, run-time error detail and the trashcan --------
inline constexpr uint16_t kCannotCreateTrashcan = 31442;
inline constexpr uint16_t kAlreadyDeleted = 31443;
inline constexpr uint16_t kSameDiskRename = 31444;
inline constexpr uint16_t kInputFileRead = 31445;
inline constexpr uint16_t kOutputFileWrite = 31446;
inline constexpr uint16_t kSetOutputFileStatus = 31447;
inline constexpr uint16_t kLengthsDiffer = 31448;
inline constexpr uint16_t kDeleteInputFile = 31449;
inline constexpr uint16_t kGetInputFileStatus = 31450;
inline constexpr uint16_t kOpenInputFile = 31451;
inline constexpr uint16_t kErrorDetail = 31452;
inline constexpr uint16_t kAskDeleteArchived = 31453;
inline constexpr uint16_t kNotInTrashcan = 31454;
inline constexpr uint16_t kAskPurgeAll = 31455;
inline constexpr uint16_t kAskPurgeOne = 31456;
inline constexpr uint16_t kAskRestore = 31457;
inline constexpr uint16_t kAskUpdateLog = 31458;
inline constexpr uint16_t kAskDeleteDestination = 31459;
inline constexpr uint16_t kDeleteOutputFile = 31460;
inline constexpr uint16_t kAskArchive = 31461;
inline constexpr uint16_t kNothingToArchive = 31462;
// The steps named when the trashcan log cannot be written or deleting an
// archived copy fails.
inline constexpr uint16_t kTrashcanLogNotWritten = 31463;
inline constexpr uint16_t kDeleteArchivedCopy = 31464;
// Filled with the 8.3 name, then the long name.
inline constexpr uint16_t kRenameByHand = 31465;

// ---- opening a search, the file-list limit, the question at exit ----------
inline constexpr uint16_t kInvalidPackedFile = 31466;
inline constexpr uint16_t kFileListFull = 31467;
inline constexpr uint16_t kAskQuitUnsaved = 31468;
// The result's 16-bit limits, filled with the three of them.
inline constexpr uint16_t kResultFull = 31469;
// The step named when the settings file cannot be written.
inline constexpr uint16_t kWriteSettingsFile = 31470;

// ---- the trashcan log's rewrite and the restore's destination -------------
inline constexpr uint16_t kTrashcanLogNotUpdated = 31471;
// Filled with the former path.
inline constexpr uint16_t kCannotRestoreThere = 31472;

// ---- saving a search that cannot be written -------------------------------
inline constexpr uint16_t kSaveFailed = 31480;
// Filled with the most characters the start directories may have.
inline constexpr uint16_t kStartDirTooLong = 31481;

} // namespace ids
