// What the engine needs from the program around it: the settings it reads,
// progress and cancel, and the lists it fills. The engine declares these and
// the main window implements them, so the engine holds no window and a test
// can stand in for the window with a few lines.
#pragma once

#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

// Which exception kinds the exception search lists (non-zero: listed).
struct ExceptionKinds {
    int16_t Duplicate = 0;
    int16_t FoundNotRef = 0;
    int16_t RefNotFound = 0;
    int16_t Configuration = 0;
    int16_t Irregularities = 0;
};

// The settings a search reads, as they stand when an engine job starts.
// The lists belong to whoever made the settings and must outlive the job.
struct SearchSettings {
    const TStringArray* ExecutableFiles = nullptr;
    const TStringArray* ConfigurationFiles = nullptr;
    const TStringArray* ExtensionsInConfig = nullptr;
    const TStringArray* InternalReference = nullptr;
    // Skipped by the walk, with everything under it.
    string TrashcanDir;
    // Lower case; its win.ini and system.ini are recorded apart.
    string WindowsDirectory;
    // The readers put each file's last-access date back.
    int16_t OnWindows95 = 0;
    ExceptionKinds Exceptions;
};

// Progress and cancel of a long job.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // Replaces the status line's text.
    virtual void ShowStatus(const string& text) = 0;
    // Lets the waiting messages run; a cancel may come in meanwhile.
    virtual void PumpWaitingMessages() = 0;
    // The user, or the job itself, asked the running job to stop.
    virtual bool CancelRequested() const = 0;
    // The job stops itself: a failure that makes the rest of its work
    // pointless (a write that failed, a file of the wrong form) ends it as a
    // cancel would, and the command that ran it sees a cancelled job.
    virtual void RequestCancel() = 0;
    // The tool bar's idle step, once for every file of the walk.
    virtual void IdleStep() = 0;
};

// One list of lines that the engine fills, each line a text and its data.
class ResultLines {
public:
    virtual ~ResultLines() = default;
    virtual void Clear() = 0;
    // The new line's index, negative when the list takes no more lines.
    virtual int Add(const string& text, uint32_t data) = 0;
    virtual int Count() const = 0;
    // A sorted list puts each new line after the lines of its text (case
    // ignored), so the index Add gives need not be the last; any other
    // list appends.
    virtual bool IsSorted() const = 0;
    // Not redrawn while it is filled.
    virtual void Hold() = 0;
    // Drawn again, with its count of lines shown.
    virtual void Show() = 0;
};

// The lists that show a result.
class ResultView {
public:
    virtual ~ResultView() = default;
    // Every list of the result, the file details and the counts emptied.
    virtual void ClearResult() = 0;
    // A line per file (the file's index is the line's), a line per distinct
    // DLL name, and the exceptions with their ExceptionItemData.
    virtual ResultLines& FileLines() = 0;
    virtual ResultLines& DLLLines() = 0;
    virtual ResultLines& ExceptionLines() = 0;
};
