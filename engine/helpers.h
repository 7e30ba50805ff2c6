// Helpers every part of the program shares: in-place text edits, the comma
// list splitter, file existence, message boxes with the run-time error
// detail, a file move that renames or copies across drives, and raw reads
// and writes that report their own failure.
#pragma once

#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

// Leading and trailing blanks (spaces only) removed in place.
char* TrimBlanks(char* text);
// Every c removed in place.
char* StripChar(char* text, char c);
// Non-zero when the file exists; a bare name is also looked for where the
// system looks for modules (the Windows and system directories, the
// program's directory). A directory is not a file.
int FileExists(const char* path);
// Splits a comma list into list (emptied first); double quotes group text
// holding commas. Returns the number of items.
int SplitCommaList(const char* text, TStringArray& list, int lowerCase);

// The shared message box, caption "Quelbin"; with withErrno and a run-time
// error number set, the text is the error detail
// "Error: %i\n%s\n%s\n%s" (number, file name, text, error text).
int ShowMessage(const char* text, const string& fileName, uint16_t boxType, int withErrno);
int ShowMessageId(uint16_t textId, const string& fileName, uint16_t boxType, int withErrno);

// Moves a file; 1 moved, 0 failed (a box has been shown).
int MoveFileTo(const string& source, const string& destination);

// One raw read or write; -1 becomes 0 and shows box textId (when not 0).
int ReadOrComplain(int handle, const string& fileName, void* buffer, uint16_t count, uint16_t textId);
int WriteOrComplain(int handle, const string& fileName, const void* buffer, uint16_t count, uint16_t textId);
