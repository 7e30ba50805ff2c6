// The classic Print and Print Setup dialogs, built from the framework's own
// templates and drawn like every other dialog. RunPrintDialog shows them
// when no responder answers; they change the call (range, copies) and the
// printer (device or PDF file, orientation, paper) as a person chooses.
//
// The PDF output's file name is asked when Print is accepted, through the
// file-save dialog.
#pragma once

#include "platform/framework/printer.h"

namespace framework {

inline constexpr UINT kPrintDialogTemplate = 1538;
inline constexpr UINT kPrintSetupTemplate = 1539;

// Control ids, the platform's.
inline constexpr int kPrintPrinterName = 1088;   // Print: the printer's name
inline constexpr int kPrintAll = 1056;
inline constexpr int kPrintPages = 1058;
inline constexpr int kPrintFrom = 1152;
inline constexpr int kPrintTo = 1153;
inline constexpr int kPrintCopies = 1154;
inline constexpr int kPrintSetupButton = 1024;
inline constexpr int kSetupDefault = 1056;       // Print Setup: the default printer
inline constexpr int kSetupSpecific = 1057;
inline constexpr int kSetupDefaultName = 1088;
inline constexpr int kSetupPrinters = 1136;
inline constexpr int kSetupPortrait = 1080;
inline constexpr int kSetupLandscape = 1081;
inline constexpr int kSetupPaper = 1137;

// The name the PDF output shows in the dialogs.
inline constexpr const char* kPdfPrinterName = "PDF file";

// The dialogs themselves (RunPrintDialog calls them without a responder).
int ShowPrintSetupDialog(PrintDialogCall& call, QPrinter& printer);
int ShowPrintDialog(PrintDialogCall& call, QPrinter& printer);

} // namespace framework
