// The string table. Texts are Windows-1252; keep the entries sorted by Id.
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

const StringTableEntry kStringTable[] = {
    // Hints of the menu items and tool-bar buttons, numbered like their
    // commands: status text, then after a newline the tooltip text. A popup's
    // hint is numbered one below its first item.
    {211, "Search all Fixed Hard Disk Drives on Your Computer\nSearch All Fixed Drives"},
    {212, "Perform Trashcan maintenance"},
    {220, "Screen formating and display operations"},
    {221, "Show the DLL useage tree for this Executable\nUsage Tree"},
    {222, "Look at the Executable File Information\nLook at Info"},
    {223, "Enable/Disable showing the exceptions in color in the Filename List"},
    {224, "Enable/Disable showing the detailed internal information for Filename"},
    {225, "Enable/Disable showing the Control Bar at top and Status Bar at Bottom of Window"},
    {226, "Enable/Disable showing the Trashcan Button on main Window"},
    {230, "Option operations"},
    {231, "Select the options to use for Exception Reporting"},
    {232, "Specify the Report you want printed"},

    // Descriptions of the exception kinds in the list and the report.
    {1600, "Duplicate Filename"},
    {1601, "DLL Referenced But Executable Can Not Be Found"},
    {1602, "DLL Found But Does Not Appear To Be Referenced"},
    {1603, "Pointer Irregularities found in Executable"},

    // Defaults of the list settings and of the trashcan directory.
    {1616, "dll,exe,drv,vbx,386,scr,com"},
    {1617, "ini,cfg"},
    {1618, "dll,exe,drv,vbx,386,scr"},
    {1619, "display,gdi,kernel,keyboard,shell,user"},
    {1620, "trashcan"},

    // Key names of the settings file.
    {1632, "StartDir"},
    {1633, "PrintFont"},
    {1634, "PrintSize"},
    {1635, "ScreenFont"},
    {1636, "ScreenSize"},
    {1637, "EnableCancel"},
    {1638, "ExecutableFiles"},
    {1639, "ConfigurationFiles"},
    {1640, "ExtensionsInConfig"},
    {1641, "InternalReference"},
    {1642, "DuplicateColor"},
    {1643, "NotReferencedColor"},
    {1644, "NotFoundColor"},
    {1645, "ConfigDefineColor"},
    {1646, "Enable3D"},
    {1647, "EnableColors"},
    {1648, "ScreenLocation"},
    {1649, "ShowInformation"},
    {1650, "ShowControl"},
    {1651, "ExceptionDuplicate"},
    {1652, "ExceptionFoundNotRef"},
    {1653, "ExceptionRefNotFound"},
    {1654, "ExceptionConfiguration"},
    {1655, "ExceptionIrregularities"},
    {1656, "ReportOption"},
    {1657, "DeletedColor"},
    {1658, "TrashcanDir"},
    {1659, "ShowTrashcan"},
    {1660, "TrashcanPurge"},
    {1661, "PrintLeftMargin"},

    // Hints of the File and Help menus and the tool bar.
    {24310, "Quits quelbin"},
    {24331, "File/document operations"},
    {24332, "Opens a previously saved DLL Search\nOpen Old Search"},
    {24333, "Saves the current DLL search information\nSave Search Information"},
    {24334, "Exports the current DLL search information\nExport Search Information"},
    {24337, "Print Search Information\nPrint"},
    {24338, "Setup print characteristics\nPrint Setup"},
    {24341, "Start a new search for DLL information\nStart Search"},
    {24342, "Choose directories to use as search starting locations\nChoose Directories"},
    {24343, "Choose multiple disk drives to include in the search\nChoose Drives"},
    {24370, "Access online help"},
    {24371, "Help table of contents\nHelp"},
    {24372, "Help with using the Keyboard in Quelbin"},
    {24373, "Commands available for Quelbin"},
    {24375, "Help on using online Help"},
    {24376, "About the Quelbin application"},
    {24377, "Search for specific Help topics"},
    {24378, "Introduction to Quelbin"},

    // Progress of loading a packed search file (one count each).
    {31296, "Loading File Information:  %li"},
    {31297, "Loading DLL Information:  %li"},
    {31298, "Loading Sorted DLL Information:  %li"},
    {31299, "Loading DLL Key Information:  %li"},
    {31300, "Loading INI Configuration Information:  %li"},
    {31301, "Loading DLL Configuration Information:  %li"},

    // Progress of the post-processing (one count each).
    {31360, "Processing Executable File:  %li"},
    {31361, "Sorting DLL Information:  %li"},
    {31362, "Linking DLL's to EXE's:  %li"},
    {31363, "Finalizing References to EXE's:  %li"},
    {31364, "Duplicating DLL Information:  %li"},

    // Search files: file-dialog filter, version, open and save.
    {31409, "Packed Searches (*.dlp)|*.dlp|DLL Searches (*.dls)|*.dls|All Searches (*.dlp;*.dls)|*.dlp;*.dls|"},
    {31410, "2.00"},
    {31411, "Invalid Save File Header Records."},
    {31412, "Open Completed. Information saved on %s is %li days old."},
    {31413, "Invalid line: %i"},
    {31414, "Open Canceled."},
    {31415, "Nothing to save yet."},
    {31416, "Save of Information Completed"},

    // Search and exception-search status texts, exception lines.
    {31417, "Nothing to search for yet."},
    {31418, "Search Completed."},
    {31419, "Search Cancelled."},
    {31420, "Searching for Exceptions."},
    {31421, "Exception Search Completed."},
    {31422, "%s\tDefined in  %s  [%s]  as  %s"},
    {31423, "%s\tBeing used for  %s  as defined in  %s  [%s]"},

    // Usage tree, printing and report titles.
    {31424, "Executable DLL Usage Tree"},
    {31425, "We have exploded out to %i levels.\nContinue exploding this DLL item more levels?"},
    {31426, "Quelbin"},
    {31428, "We have exploded to %i lines.  Continue?"},
    {31429, "Search Directory:  %s"},
    {31430, "Executable DLL Information"},
    {31431, "Nothing to Print yet."},
    {31432, "Executable File Information"},
    {31433, "Executable File Information with DLL's"},
    {31434, "DLL's In Use"},
    {31435, "DLL's In Use With Calling Executables"},
    {31436, "Search Exceptions"},
    {31437, "Information or Description of Exception"},
    {31438, "Executables Using this DLL"},
    {31439, "(continued)"},
    {31440, "%s       %s: %s       %s       Page: %i"},
    {31441, "Would you like to start a new search?"},

    // Archiving, file moves, run-time error detail and the trashcan.
    {31442, "Can not create the trashcan directory"},
    {31443, "%s\n\nis already deleted."},
    {31444, "Same disk rename error"},
    {31445, "Input file read"},
    {31446, "Output file write"},
    {31447, "Set output file status"},
    {31448, "Lengths do not match.\nIn:  %i\nOut:  %i"},
    {31449, "Delete input file"},
    {31450, "Get input file status"},
    {31451, "Open input file"},
    {31452, "Error: %i\n%s\n%s\n%s"},
    {31453, "Do you really want to delete original file archived on %s\n\n%s\n\nAfter delete, file can not be restored."},
    {31454, "%s\n\nis not available in the trashcan directory."},
    {31455, "All files archived over %i days ago (%s) will be purged?"},
    {31456, "%s\n\nwas archived %li days ago (%s).\n\nDo you want it purged?"},
    {31457, "Do you really want to restore original archived file:\n\n%s"},
    {31458, "Do you wish to update the Archive Log file?"},
    {31459, "File already exists in destination directory. Delete it?"},
    {31460, "Delete output file"},
    {31461, "Do you really want to archive:\n\n%s"},
    {31462, "Nothing selected to archive."},
    // Filled with the 8.3 name, then the long name.
    {31465, "The file was not restored to its' original long filename.\nYou must manually rename:\n\"%s\"\nto:\n\"%s\""},

    // Opening a search, the file-list limit, the question at exit.
    {31466, "Invalid Packed File Format."},
    {31467, "Quelbin can only display the first %i executables."},
    {31468, "Search information has changed. Do you really want to quit the application without saving the search information?"},
    // The result's 16-bit limits, filled with the three of them.
    {31469, "The search can hold only %u executables, %u module references and %u configuration entries.\n"
            "It ends with what it has recorded."},
    // The step named when the settings file cannot be written.
    {31470, "Write settings file"},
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
