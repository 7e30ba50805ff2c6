// The classic file dialogs as a person uses them: typing a name, choosing
// a directory, a type and a file with the mouse and the keys, the checks of
// the flags, and the one function that scripted answers stand in for.
#include "platform/framework/file_dialog.h"
#include "platform/framework/file_dialog_window.h"

#include "platform/dos/dos.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "tests/app/list_clicks.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using framework::FileDialogKind;
using framework::TClassicFileDialog;
using Texts = std::vector<std::string>;

const char* const kFilter = "Packed Searches (*.dlp)|*.dlp|DLL Searches (*.dls)|*.dls|"
                            "All Searches (*.dlp;*.dls)|*.dlp;*.dls|";

template <class Control>
Control& Item(TClassicFileDialog& dialog, int id)
{
    auto* control = dynamic_cast<Control*>(dialog.ChildWithId(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

Texts Lines(const TListBox& list)
{
    Texts lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

void Key(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Types a text into the name field as keys, after selecting what it holds,
// then Enter.
void TypeName(TClassicFileDialog& dialog, const char* typed)
{
    QWidget* field = Item<TEdit>(dialog, framework::kFileNameEdit).GetHandle();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    Key(field, Qt::Key_Return);
}

class FileDialogs : public testing::Test {
protected:
    FileDialogs()
    {
        drive.AddFile('c', "data/a.dlp", "P");
        drive.AddFile('c', "data/b.dls", "H");
        drive.AddFile('c', "data/notes.txt", "");
        drive.AddFile('c', "data/sub/c.dlp", "P");
        drive.AddDirectory('c', "other");
        data.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        data.Filter = kFilter;
        data.FilterIndex = 1;
        data.InitialDir = "c:\\data";
        data.DefExt = "dlp";
    }

    // Runs the dialog with steps that a person takes while it is open; a
    // dialog the steps left open is cancelled.
    int Run(FileDialogKind kind, const std::function<void(TClassicFileDialog&)>& steps)
    {
        TClassicFileDialog dialog(nullptr, kind, data);
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            steps(dialog);
            QTimer::singleShot(0, &context, [&] {
                if (dialog.IsModal())
                    dialog.EndDialog(IDCANCEL);
            });
        });
        return dialog.Execute();
    }

    fixtures::TempDrive drive{"c"};
    TOpenSaveDialog::TData data;
    TestBoxes boxes;
};

TEST_F(FileDialogs, OpenListsTheDirectoryAndFollowsTheTypeTheFoldersAndTheTypedName)
{
    const int result = Run(FileDialogKind::Open, [&](TClassicFileDialog& dialog) {
        TListBox& files = Item<TListBox>(dialog, framework::kFileList);
        TListBox& folders = Item<TListBox>(dialog, framework::kDirectoryList);
        TComboBox& types = Item<TComboBox>(dialog, framework::kFileTypeBox);
        TEdit& name = Item<TEdit>(dialog, framework::kFileNameEdit);
        EXPECT_EQ(dialog.GetCaption(), std::string("Open"));
        EXPECT_EQ(name.GetText(), "*.dlp");
        EXPECT_EQ(Lines(files), (Texts{"a.dlp"}));
        EXPECT_EQ(Lines(folders), (Texts{"c:\\", "  data", "    sub"}));
        EXPECT_EQ(folders.GetSelIndex(), 1);
        EXPECT_EQ(Item<TStatic>(dialog, framework::kCurrentDirectory).GetWindowText(), "c:\\data");
        EXPECT_EQ(Item<TComboBox>(dialog, framework::kDriveBox).GetString(
                      Item<TComboBox>(dialog, framework::kDriveBox).GetSelIndex()),
                  "c:");

        // The last type: both kinds of search.
        Key(types.GetHandle(), Qt::Key_Down);
        Key(types.GetHandle(), Qt::Key_Down);
        EXPECT_EQ(name.GetText(), "*.dlp;*.dls");
        EXPECT_EQ(Lines(files), (Texts{"a.dlp", "b.dls"}));

        // Into sub, then up to the root, then a pattern typed with its directory.
        list_clicks::DoubleClick(folders, 2);
        EXPECT_EQ(dialog.Directory(), "c:\\data\\sub");
        EXPECT_EQ(Lines(files), (Texts{"c.dlp"}));
        list_clicks::DoubleClick(folders, 0);
        EXPECT_EQ(dialog.Directory(), "c:\\");
        EXPECT_EQ(Lines(folders), (Texts{"c:\\", "  data", "  other"}));
        TypeName(dialog, "data\\*.txt");
        EXPECT_EQ(dialog.Directory(), "c:\\data");
        EXPECT_EQ(Lines(files), (Texts{"notes.txt"}));

        // A file that is not there is refused; a click on one, then OK.
        boxes.Expect(IDOK, "c:\\data\\gone.dlp\nThe file cannot be found.");
        TypeName(dialog, "gone");
        EXPECT_TRUE(dialog.IsModal());
        TypeName(dialog, "*.dl?");
        list_clicks::Click(files, 1);
        EXPECT_EQ(name.GetText(), "b.dls");
        Key(name.GetHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.FileName, "c:\\data\\b.dls");
    EXPECT_EQ(data.FilterIndex, 3);
}

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    struct Case {
        const char* typed;
        int answer;   // to the question, 0 for none
        const char* chosen;
    };
    const Case cases[] = {
        {"new", 0, "c:\\data\\new.dlp"},
        {"new.dls", 0, "c:\\data\\new.dls"},
        {"C:\\OTHER\\Up", 0, "c:\\other\\up.dlp"},
        {"a", IDYES, "c:\\data\\a.dlp"},
        {"a", IDNO, ""},
        {"c:\\nowhere\\x", 0, ""},
    };
    for (const Case& c : cases) {
        data.FileName.clear();
        if (c.answer)
            boxes.Expect(c.answer, "c:\\data\\a.dlp already exists.");
        if (std::string(c.typed).find("nowhere") != std::string::npos)
            boxes.Expect(IDOK, "The path cannot be found.");
        const int result = Run(FileDialogKind::Save, [&](TClassicFileDialog& dialog) {
            EXPECT_EQ(dialog.GetCaption(), std::string("Save As"));
            TypeName(dialog, c.typed);
        });
        EXPECT_EQ(result, *c.chosen ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(data.FileName, c.chosen) << c.typed;
    }
}

TEST_F(FileDialogs, AResponderAnswersInPlaceOfTheDialog)
{
    std::vector<FileDialogKind> asked;
    const framework::FileDialogResponder previous =
        framework::SetFileDialogResponder([&](FileDialogKind kind, TOpenSaveDialog::TData& d) {
            asked.push_back(kind);
            d.FileName = "c:\\data\\a.dlp";
            return kind == FileDialogKind::Open ? IDOK : IDCANCEL;
        });
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDCANCEL);
    framework::SetFileDialogResponder(previous);
    EXPECT_EQ(asked, (std::vector<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save}));

    const std::vector<framework::FilterEntry> entries = framework::SplitFilter(kFilter);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].Description, "All Searches (*.dlp;*.dls)");
    EXPECT_EQ(entries[2].Patterns, "*.dlp;*.dls");
}

} // namespace
