// ScopedJob: one long command's job (a search, the exception search after
// its options, opening or saving a search) from its start to its end.
// While it lives the job guard is held, so the commands that would disturb
// the result are refused and closing waits; the cancel flag starts cleared
// and the cancel dialog is open when "EnableCancel" is set. Its end closes
// the dialog and gives the guard back, however the command leaves.
//
//     {
//         const ScopedJob job(*this, "Saving: search.dlp");
//         ... the job, which may return or throw ...
//     }
#pragma once

class CancelProcessingDlg;
class quelbinWindow;

class ScopedJob {
public:
    // text: the dialog's top line, or null for none.
    explicit ScopedJob(quelbinWindow& window, const char* text = nullptr);
    ~ScopedJob();
    ScopedJob(const ScopedJob&) = delete;
    ScopedJob& operator=(const ScopedJob&) = delete;

    // The job was cancelled, through the dialog or by itself.
    bool Cancelled() const;

private:
    quelbinWindow& Window;
    // The dialog of a job this one runs inside, given back at the end.
    CancelProcessingDlg* Outer;
};
