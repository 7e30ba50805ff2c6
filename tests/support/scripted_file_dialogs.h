// Scripted file dialogs whose failures are test failures: each dialog takes
// the next answer (a path, or a cancel), and the data it was opened with is
// kept for the test to look at. A dialog nobody expected is cancelled.
//
//     TestFileDialogs dialogs;
//     dialogs.Choose(framework::FileDialogKind::Save, "c:\\quelbin\\s.dlp");
#pragma once

#include "platform/framework/file_dialog.h"
#include "platform/win/types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

class TestFileDialogs {
public:
    struct Shown {
        framework::FileDialogKind Kind;
        TOpenSaveDialog::TData Data;   // as the dialog was opened
    };

    TestFileDialogs()
    {
        Previous = framework::SetFileDialogResponder(
            [this](framework::FileDialogKind kind, TOpenSaveDialog::TData& data) { return Answer(kind, data); });
    }
    ~TestFileDialogs()
    {
        if (Next < Script.size())
            ADD_FAILURE() << Script.size() - Next << " file dialog(s) expected but never shown";
        framework::SetFileDialogResponder(std::move(Previous));
    }
    TestFileDialogs(const TestFileDialogs&) = delete;
    TestFileDialogs& operator=(const TestFileDialogs&) = delete;

    // The next dialog, of this kind, returns this path.
    TestFileDialogs& Choose(framework::FileDialogKind kind, std::string path)
    {
        Script.push_back({kind, IDOK, std::move(path)});
        return *this;
    }
    TestFileDialogs& Cancel(framework::FileDialogKind kind)
    {
        Script.push_back({kind, IDCANCEL, {}});
        return *this;
    }

    const std::vector<Shown>& Dialogs() const { return Seen; }

private:
    struct Expectation {
        framework::FileDialogKind Kind;
        int Result;
        std::string Path;
    };

    int Answer(framework::FileDialogKind kind, TOpenSaveDialog::TData& data)
    {
        Seen.push_back({kind, data});
        if (Next >= Script.size()) {
            ADD_FAILURE() << "unexpected file dialog";
            return IDCANCEL;
        }
        const Expectation& e = Script[Next++];
        EXPECT_EQ(kind, e.Kind) << "file dialog " << Next;
        if (e.Result == IDOK)
            data.FileName = e.Path;
        return e.Result;
    }

    framework::FileDialogResponder Previous;
    std::vector<Expectation> Script;
    std::size_t Next = 0;
    std::vector<Shown> Seen;
};
