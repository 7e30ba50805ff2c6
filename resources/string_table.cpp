// The string table. Texts are Windows-1252; keep the entries sorted by Id.
#include "resources/string_table.h"

#include "ids/string_ids.h"

#include <algorithm>
#include <iterator>

const StringTableEntry kStringTable[] = {
    // Hints of the menu items and tool-bar buttons, numbered like their
    // commands: status text, then after a newline the tooltip text. A popup's
    // hint is numbered one below its first item.
    {ids::kSearchAllFixedDrives, "Search all Fixed Hard Disk Drives on Your Computer\nSearch All Fixed Drives"},
    {ids::kTrashcanMaintenance, "Perform Trashcan maintenance"},
    {ids::kDisplayMenu, "Screen formating and display operations"},
    {ids::kUsageTree, "Show the DLL useage tree for this Executable\nUsage Tree"},
    {ids::kFileInformation, "Look at the Executable File Information\nLook at Info"},
    {ids::kShowColors, "Enable/Disable showing the exceptions in color in the Filename List"},
    {ids::kShowInformation, "Enable/Disable showing the detailed internal information for Filename"},
    {ids::kShowControlBar, "Enable/Disable showing the Control Bar at top and Status Bar at Bottom of Window"},
    {ids::kShowTrashcan, "Enable/Disable showing the Trashcan Button on main Window"},
    {ids::kOptionsMenu, "Option operations"},
    {ids::kExceptionOptions, "Select the options to use for Exception Reporting"},
    {ids::kReportOption, "Specify the Report you want printed"},

    // Descriptions of the exception kinds in the list and the report.
    {ids::kDuplicateFilename, "Duplicate Filename"},
    {ids::kReferencedNotFound, "DLL Referenced But Executable Can Not Be Found"},
    {ids::kFoundNotReferenced, "DLL Found But Does Not Appear To Be Referenced"},
    {ids::kPointerIrregularities, "Pointer Irregularities found in Executable"},

    // Defaults of the list settings and of the trashcan directory.
    {ids::kDefaultExecutables, "dll,exe,drv,vbx,386,scr,com"},
    {ids::kDefaultConfigurations, "ini,cfg"},
    {ids::kDefaultExtensionsInConfig, "dll,exe,drv,vbx,386,scr"},
    {ids::kDefaultInternal, "display,gdi,kernel,keyboard,shell,user"},
    {ids::kDefaultTrashcan, "trashcan"},

    // Key names of the settings file.
    {ids::kKeyStartDir, "StartDir"},
    {ids::kKeyPrintFont, "PrintFont"},
    {ids::kKeyPrintSize, "PrintSize"},
    {ids::kKeyScreenFont, "ScreenFont"},
    {ids::kKeyScreenSize, "ScreenSize"},
    {ids::kKeyEnableCancel, "EnableCancel"},
    {ids::kKeyExecutableFiles, "ExecutableFiles"},
    {ids::kKeyConfigurationFiles, "ConfigurationFiles"},
    {ids::kKeyExtensionsInConfig, "ExtensionsInConfig"},
    {ids::kKeyInternalReference, "InternalReference"},
    {ids::kKeyDuplicateColor, "DuplicateColor"},
    {ids::kKeyNotReferencedColor, "NotReferencedColor"},
    {ids::kKeyNotFoundColor, "NotFoundColor"},
    {ids::kKeyConfigDefineColor, "ConfigDefineColor"},
    {ids::kKeyEnable3D, "Enable3D"},
    {ids::kKeyEnableColors, "EnableColors"},
    {ids::kKeyScreenLocation, "ScreenLocation"},
    {ids::kKeyShowInformation, "ShowInformation"},
    {ids::kKeyShowControl, "ShowControl"},
    {ids::kKeyExceptionDuplicate, "ExceptionDuplicate"},
    {ids::kKeyExceptionFoundNotRef, "ExceptionFoundNotRef"},
    {ids::kKeyExceptionRefNotFound, "ExceptionRefNotFound"},
    {ids::kKeyExceptionConfiguration, "ExceptionConfiguration"},
    {ids::kKeyExceptionIrregularities, "ExceptionIrregularities"},
    {ids::kKeyReportOption, "ReportOption"},
    {ids::kKeyDeletedColor, "DeletedColor"},
    {ids::kKeyTrashcanDir, "TrashcanDir"},
    {ids::kKeyShowTrashcan, "ShowTrashcan"},
    {ids::kKeyTrashcanPurge, "TrashcanPurge"},
    {ids::kKeyPrintLeftMargin, "PrintLeftMargin"},

    // Hints of the File and Help menus and the tool bar.
    {ids::kExit, "Quits quelbin"},
    {ids::kFileMenu, "File/document operations"},
    {ids::kOpenSearch, "Opens a previously saved DLL Search\nOpen Old Search"},
    {ids::kSaveSearch, "Saves the current DLL search information\nSave Search Information"},
    {ids::kExportSearch, "Exports the current DLL search information\nExport Search Information"},
    {ids::kPrint, "Print Search Information\nPrint"},
    {ids::kPrintSetup, "Setup print characteristics\nPrint Setup"},
    {ids::kStartSearch, "Start a new search for DLL information\nStart Search"},
    {ids::kChooseDirectories, "Choose directories to use as search starting locations\nChoose Directories"},
    {ids::kChooseDrives, "Choose multiple disk drives to include in the search\nChoose Drives"},
    {ids::kHelpMenu, "Access online help"},
    {ids::kHelpIndex, "Help table of contents\nHelp"},
    {ids::kHelpKeyboard, "Help with using the Keyboard in Quelbin"},
    {ids::kHelpCommands, "Commands available for Quelbin"},
    {ids::kHelpUsingHelp, "Help on using online Help"},
    {ids::kHelpAbout, "About the Quelbin application"},
    {ids::kHelpSearch, "Search for specific Help topics"},
    {ids::kHelpIntroduction, "Introduction to Quelbin"},

    // Progress of loading a packed search file (one count each).
    {ids::kLoadingFiles, "Loading File Information:  %li"},
    {ids::kLoadingDLLs, "Loading DLL Information:  %li"},
    {ids::kLoadingSortedDLLs, "Loading Sorted DLL Information:  %li"},
    {ids::kLoadingDLLKeys, "Loading DLL Key Information:  %li"},
    {ids::kLoadingINIConfiguration, "Loading INI Configuration Information:  %li"},
    {ids::kLoadingDLLConfiguration, "Loading DLL Configuration Information:  %li"},

    // Progress of the post-processing (one count each).
    {ids::kProcessingFiles, "Processing Executable File:  %li"},
    {ids::kSortingDLLs, "Sorting DLL Information:  %li"},
    {ids::kLinkingDLLs, "Linking DLL's to EXE's:  %li"},
    {ids::kFinalizingReferences, "Finalizing References to EXE's:  %li"},
    {ids::kDuplicatingDLLs, "Duplicating DLL Information:  %li"},

    // Search files: file-dialog filter, version, open and save.
    {ids::kSearchFileFilter, "Packed Searches (*.dlp)|*.dlp|DLL Searches (*.dls)|*.dls|All Searches (*.dlp;*.dls)|*.dlp;*.dls|"},
    {ids::kVersionText, "2.00"},
    {ids::kInvalidHeaderRecords, "Invalid Save File Header Records."},
    {ids::kOpenCompleted, "Open Completed. Information saved on %s is %li days old."},
    {ids::kInvalidLine, "Invalid line: %i"},
    {ids::kOpenCanceled, "Open Canceled."},
    {ids::kNothingToSave, "Nothing to save yet."},
    {ids::kSaveCompleted, "Save of Information Completed"},

    // Search and exception-search status texts, exception lines.
    {ids::kNothingToSearch, "Nothing to search for yet."},
    {ids::kSearchCompleted, "Search Completed."},
    {ids::kSearchCancelled, "Search Cancelled."},
    {ids::kSearchingExceptions, "Searching for Exceptions."},
    {ids::kExceptionSearchCompleted, "Exception Search Completed."},
    {ids::kDefinedInLine, "%s\tDefined in  %s  [%s]  as  %s"},
    {ids::kUsedForLine, "%s\tBeing used for  %s  as defined in  %s  [%s]"},

    // Usage tree, printing and report titles.
    {ids::kUsageTreeTitle, "Executable DLL Usage Tree"},
    {ids::kAskExplodeLevels, "We have exploded out to %i levels.\nContinue exploding this DLL item more levels?"},
    {ids::kQuelbin, "Quelbin"},
    {ids::kAskExplodeLines, "We have exploded to %i lines.  Continue?"},
    {ids::kSearchDirectoryLine, "Search Directory:  %s"},
    {ids::kDLLInformationTitle, "Executable DLL Information"},
    {ids::kNothingToPrint, "Nothing to Print yet."},
    {ids::kFileReportTitle, "Executable File Information"},
    {ids::kFileWithDLLsReportTitle, "Executable File Information with DLL's"},
    {ids::kDLLsInUseTitle, "DLL's In Use"},
    {ids::kDLLsWithCallersTitle, "DLL's In Use With Calling Executables"},
    {ids::kExceptionsTitle, "Search Exceptions"},
    {ids::kExceptionColumn, "Information or Description of Exception"},
    {ids::kCallersColumn, "Executables Using this DLL"},
    {ids::kContinued, "(continued)"},
    {ids::kPageFooter, "%s       %s: %s       %s       Page: %i"},
    {ids::kAskNewSearch, "Would you like to start a new search?"},

    // Archiving, file moves, run-time error detail and the trashcan.
    {ids::kCannotCreateTrashcan, "Can not create the trashcan directory"},
    {ids::kAlreadyDeleted, "%s\n\nis already deleted."},
    {ids::kSameDiskRename, "Same disk rename error"},
    {ids::kInputFileRead, "Input file read"},
    {ids::kOutputFileWrite, "Output file write"},
    {ids::kSetOutputFileStatus, "Set output file status"},
    {ids::kLengthsDiffer, "Lengths do not match.\nIn:  %i\nOut:  %i"},
    {ids::kDeleteInputFile, "Delete input file"},
    {ids::kGetInputFileStatus, "Get input file status"},
    {ids::kOpenInputFile, "Open input file"},
    {ids::kErrorDetail, "Error: %i\n%s\n%s\n%s"},
    {ids::kAskDeleteArchived, "Do you really want to delete original file archived on %s\n\n%s\n\nAfter delete, file can not be restored."},
    {ids::kNotInTrashcan, "%s\n\nis not available in the trashcan directory."},
    {ids::kAskPurgeAll, "All files archived over %i days ago (%s) will be purged?"},
    {ids::kAskPurgeOne, "%s\n\nwas archived %li days ago (%s).\n\nDo you want it purged?"},
    {ids::kAskRestore, "Do you really want to restore original archived file:\n\n%s"},
    {ids::kAskUpdateLog, "Do you wish to update the Archive Log file?"},
    {ids::kAskDeleteDestination, "File already exists in destination directory. Delete it?"},
    {ids::kDeleteOutputFile, "Delete output file"},
    {ids::kAskArchive, "Do you really want to archive:\n\n%s"},
    {ids::kNothingToArchive, "Nothing selected to archive."},
    {ids::kTrashcanLogNotWritten, "Write trashcan log; the file was not archived"},
    {ids::kDeleteArchivedCopy, "Delete archived file"},
    // Filled with the 8.3 name, then the long name.
    {ids::kRenameByHand, "The file was not restored to its' original long filename.\nYou must manually rename:\n\"%s\"\nto:\n\"%s\""},

    // Opening a search, the file-list limit, the question at exit.
    {ids::kInvalidPackedFile, "Invalid Packed File Format."},
    {ids::kFileListFull, "Quelbin can only display the first %i executables."},
    {ids::kAskQuitUnsaved, "Search information has changed. Do you really want to quit the application without saving the search information?"},
    // The result's 16-bit limits, filled with the three of them.
    {ids::kResultFull, "The search can hold only %u executables, %u module references and %u configuration entries.\n"
            "It ends with what it has recorded."},
    // The step named when the settings file cannot be written.
    {ids::kWriteSettingsFile, "Write settings file"},
    // The trashcan log's rewrite and the restore's destination.
    {ids::kTrashcanLogNotUpdated, "Update the Archive Log file; the log stays as it was"},
    {ids::kCannotRestoreThere, "%s\n\nis not on a drive Quelbin knows. The file stays in the trashcan."},
    // Saving a search that cannot be written.
    {ids::kSaveFailed, "Save of Information Failed"},
    {ids::kStartDirTooLong, "The start directories are too long to be saved: a search file holds at most %i "
                            "characters of them. Choose fewer start directories."},
};

const std::size_t kStringTableSize = std::size(kStringTable);

const char* FindStringTableText(unsigned id)
{
    const StringTableEntry* end = kStringTable + kStringTableSize;
    const StringTableEntry* at = std::lower_bound(
        kStringTable, end, id,
        [](const StringTableEntry& e, unsigned key) { return e.Id < key; });
    return (at != end && at->Id == id) ? at->Text : nullptr;
}
