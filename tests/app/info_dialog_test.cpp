// Information on Executable from the main window's command 222: the
// selected file's path, its long type text and its five version texts
// ("n/a" where the resource gives none), centred on the main window, Help
// at context 222, closed by the keys a person uses; nothing without a
// selected file.
#include "tests/app/main_window_test_support.h"

#include "dialogs/info_on_executable.h"
#include "platform/win/help.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/fixtures/version_builder.h"
#include "tests/platform/framework/window_system_keys.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using window_system_keys::Type;

std::string AsText(const fixtures::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The value statics of the dialog, top to bottom.
std::vector<std::string> Values(const TDialog& dialog)
{
    std::vector<std::string> values;
    for (const int id : {11306, 11302, 11301, 11303, 11304, 11305, 11307})
        values.push_back(dialog.ChildWithId(id)->GetWindowText());
    return values;
}

class InfoDialog : public main_window_test::MainWindowTest {
protected:
    // c:\apps\app.exe (NE with a version resource lacking product name and
    // comments) and c:\dos.exe (MZ, none), searched.
    void SetUp() override
    {
        fixtures::VersionInfo version;
        version.AddTranslation(0x0409, 0x04E4)
            .AddString("040904E4", "FileDescription", "The application")
            .AddString("040904E4", "CompanyName", "Quelbin Tests")
            .AddString("040904E4", "LegalCopyright", "(c) nobody");
        fixtures::NeBuilder ne;
        ne.AddModuleReference("KERNEL").SetVersion(version);
        home.Drive.AddFile('c', "apps/app.exe", AsText(ne.Build()));
        home.Drive.AddFile('c', "dos.exe", AsText(fixtures::MzBuilder().Build()));
        Start("EnableCancel=0\r\nStartDir=c:\\\r\n");
        window->Show(SW_SHOW);
        window->MoveWindow(40, 30, 900, 700);
        window->SendMessage(WM_COMMAND, 24341);
        QCoreApplication::processEvents();
        win::ClearHelpCalls();
    }

    int FileLine(const std::string& path) const
    {
        for (int i = 0; i < window->FileList->GetCount(); ++i)
            if (std::as_const(*window->Result.FileInformation())[i].PathText() == path)
                return i;
        ADD_FAILURE() << "no file " << path;
        return 0;
    }

    // The values the dialog shows for a line, closed with the given key.
    std::vector<std::string> Shown(int line, Qt::Key closeKey = Qt::Key_Escape)
    {
        window->FileList->SetSelIndex(line);
        std::vector<std::string> values;
        modal_dialog::WhenShown step([&](TDialog& dialog) {
            EXPECT_NE(dynamic_cast<InfoOnExecutable*>(&dialog), nullptr);
            values = Values(dialog);
            Type(closeKey);
        });
        window->SendMessage(WM_COMMAND, 222);
        EXPECT_TRUE(step.Ran);
        return values;
    }
};

} // namespace

TEST_F(InfoDialog, ShowsThePathTypeAndVersionTextsOfTheSelectedFile)
{
    EXPECT_EQ(Shown(FileLine("c:\\apps\\app.exe")),
              (std::vector<std::string>{"c:\\apps\\app.exe", "Windows 3.x 16 Bit Executable", "The application", "n/a",
                                        "Quelbin Tests", "(c) nobody", "n/a"}));
    // A DOS program in a root directory: the drive, one backslash, the name.
    EXPECT_EQ(Shown(FileLine("c:\\dos.exe"), Qt::Key_Return),
              (std::vector<std::string>{"c:\\dos.exe", "DOS Based Executable", "n/a", "n/a", "n/a", "n/a", "n/a"}));
}

TEST_F(InfoDialog, IsCentredOnTheMainWindowAndItsHelpStaysOpenAtContext222)
{
    window->FileList->SetSelIndex(0);
    TestBoxes boxes;
    boxes.Expect(IDOK, "quelbin.hlp");
    modal_dialog::WhenShown step([&](TDialog& dialog) {
        const TRect outer = window->GetWindowRect();
        const TRect own = dialog.GetWindowRect();
        // Placed at set-up, by the size it had before the window system
        // framed it.
        const TSize base = dialog.GetBaseUnits();
        const int width = MulDiv(257, base.cx, 4);
        const int height = MulDiv(119, base.cy, 8);
        EXPECT_EQ(own.left, outer.left + outer.Width() / 2 - width / 2);
        EXPECT_EQ(own.top, outer.top + outer.Height() / 2 - height / 2);
        Type(Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(dialog.IsWindow());
        Type(Qt::Key_Escape);
    });
    window->SendMessage(WM_COMMAND, 222);
    ASSERT_FALSE(win::HelpCalls().empty());
    EXPECT_EQ(win::HelpCalls().back().Command, HELP_CONTEXT);
    EXPECT_EQ(win::HelpCalls().back().Data, 222u);
    EXPECT_EQ(app->HelpUsed, 0);
}

TEST_F(InfoDialog, WithoutASelectedFileNothingOpens)
{
    window->FileList->SetSelIndex(-1);
    window->SendMessage(WM_COMMAND, 222);
    EXPECT_EQ(modal_dialog::ActiveDialog(), nullptr);
}
