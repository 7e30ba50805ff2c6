// The main window's print and option commands as a person uses them: the
// option dialogs answered by clicks on their buttons, Print through Report
// Printing Options and the print dialog to a PDF file, and the display
// toggles with their settings and check marks.
#include "tests/app/main_window_test_support.h"

#include "dialogs/option_dialogs.h"
#include "platform/framework/menu.h"
#include "platform/framework/printer.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/pdf_text.h"
#include "tests/support/result_records.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A press and a release of the left button at a control's centre.
void Click(TDialog& dialog, int id)
{
    QWidget* widget = dialog.ChildWithId(id)->GetHandle();
    ASSERT_NE(widget, nullptr) << id;
    const QPoint at = widget->rect().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

bool Marked(const TDialog& dialog, int id)
{
    return dynamic_cast<TCheckBox&>(*dialog.ChildWithId(id)).GetCheck() == BF_CHECKED;
}

std::vector<bool> Marks(const TDialog& dialog, int first, int count)
{
    std::vector<bool> marks;
    for (int id = first; id < first + count; ++id)
        marks.push_back(Marked(dialog, id));
    return marks;
}

class PrintCommands : public main_window_test::MainWindowTest {
protected:
    void Load(const std::string& settings = "")
    {
        Start(settings + "EnableCancel=0\r\nStartDir=c:\\work\r\n");
        window->Show(SW_SHOW);
        window->MoveWindow(40, 30, 800, 600);
    }
    // A result of two files, one referencing the other and a DLL not found.
    void Searched()
    {
        window->ResetSearchData();
        ASSERT_TRUE(support::AddFileRecord(window->Result, "c:\\work\\app.exe", {"shared", "missing"}));
        ASSERT_TRUE(support::AddFileRecord(window->Result, "c:\\work\\shared.dll"));
        window->ProcessSearchData();
    }
    void Command(UINT id) { window->SendMessage(WM_COMMAND, id); }
    bool IniHas(const std::string& line) const
    {
        return home.IniExists() && home.ReadIni().find(line + "\r\n") != std::string::npos;
    }
    // What the menu item shows, as the frame asks the window before the menu opens.
    UINT MenuState(UINT id)
    {
        TCommandEnabler enabler(id, window->GetHandle());
        window->EvCommandEnable(enabler);
        return (enabler.IsEnabled() ? 0u : MF_GRAYED) | (enabler.GetCheck() == TCommandEnabler::Checked ? MF_CHECKED : 0u);
    }
};

} // namespace

TEST_F(PrintCommands, ReportOptionsShowTheChosenReportAndOkStoresANewChoiceOnly)
{
    Load("ReportOption=3\r\n");
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            EXPECT_STREQ(dialog.GetCaption(), "Report Printing Options");
            EXPECT_EQ(Marks(dialog, 11101, 6), (std::vector<bool>{false, false, false, true, false, false}));
            Click(dialog, 11105);   // "Print &Exception List"
            EXPECT_EQ(Marks(dialog, 11101, 6), (std::vector<bool>{false, false, false, false, true, false}));
            Click(dialog, IDOK);
        });
        Command(232);
    }
    EXPECT_EQ(app->ReportOption, 4);
    EXPECT_EQ(window->ReportAccepted, 1);
    EXPECT_TRUE(IniHas("ReportOption=4"));

    // OK on the report already chosen writes nothing, and is accepted.
    home.WriteIni("[Quelbin]\r\n");
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) { Click(dialog, IDOK); });
        Command(232);
    }
    EXPECT_EQ(window->ReportAccepted, 1);
    EXPECT_FALSE(IniHas("ReportOption=4"));

    // Cancel after a change changes nothing.
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            Click(dialog, 11101);
            Click(dialog, IDCANCEL);
        });
        Command(232);
    }
    EXPECT_EQ(app->ReportOption, 4);
    EXPECT_EQ(window->ReportAccepted, 0);
}

TEST_F(PrintCommands, OptionDialogsGiveBackTheirBuffersOnOkOnly)
{
    Load();
    struct Case {
        const char* What;
        std::vector<uint16_t> Before;
        std::function<void(TDialog&)> Person;
        std::vector<uint16_t> After;
        bool Report;
    };
    const std::vector<Case> cases = {
        {"exceptions: clear the second, OK", {1, 1, 1, 1, 1},
         [](TDialog& d) {
             Click(d, 11202);
             Click(d, IDOK);
         },
         {1, 0, 1, 1, 1}, false},
        {"exceptions: changes, then Cancel", {1, 0, 1, 0, 1},
         [](TDialog& d) {
             Click(d, 11201);
             Click(d, 11202);
             Click(d, IDCANCEL);
         },
         {1, 0, 1, 0, 1}, false},
        {"reports: none chosen, OK", {0, 0, 0, 0, 0, 0}, [](TDialog& d) { Click(d, IDOK); }, {0, 0, 0, 0, 0, 0}, true},
        {"reports: the tree, OK", {1, 0, 0, 0, 0, 0},
         [](TDialog& d) {
             Click(d, 11106);
             Click(d, IDOK);
         },
         {0, 0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<uint16_t> buffer = c.Before;
        std::vector<bool> shownMarks;
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            shownMarks = Marks(dialog, c.Report ? 11101 : 11201, static_cast<int>(buffer.size()));
            c.Person(dialog);
        });
        if (c.Report)
            ReportPrintingOptions(window.get(), buffer.data()).Execute();
        else
            ExceptionReportingOptions(window.get(), buffer.data()).Execute();
        std::vector<bool> expectedMarks;
        for (uint16_t word : c.Before)
            expectedMarks.push_back(word == 1);
        EXPECT_EQ(shownMarks, expectedMarks);
        EXPECT_EQ(buffer, c.After);
    }
}

TEST_F(PrintCommands, ExceptionOptionsStoreChangedKindsAndSearchTheExceptionsAgain)
{
    Load();
    // Before any search: only the settings.
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            EXPECT_STREQ(dialog.GetCaption(), "Exception Reporting Options");
            EXPECT_EQ(Marks(dialog, 11201, 5), (std::vector<bool>(5, true)));
            // The boxes stand on the button face, like the dialog.
            for (int id : {11201, 11205}) {
                const QImage box = dialog.ChildWithId(id)->GetHandle()->grab().toImage();
                const QColor far = box.pixelColor(box.width() - 2, box.height() / 2);
                EXPECT_EQ(RGB(far.red(), far.green(), far.blue()), GetSysColor(COLOR_BTNFACE)) << id;
            }
            Click(dialog, 11205);
            Click(dialog, IDOK);
        });
        Command(231);
    }
    EXPECT_EQ(app->ExceptionIrregularities, 0);
    EXPECT_TRUE(IniHas("ExceptionIrregularities=0"));
    EXPECT_FALSE(IniHas("ExceptionDuplicate=1"));   // unchanged kinds are not written

    Searched();
    const int before = window->ExceptionList->GetCount();
    ASSERT_GT(before, 0);   // "missing" is referenced but not found
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            Click(dialog, 11203);   // "DLL Referenced but &Not Found"
            Click(dialog, IDOK);
        });
        Command(231);
    }
    EXPECT_EQ(app->ExceptionRefNotFound, 0);
    EXPECT_LT(window->ExceptionList->GetCount(), before);
    EXPECT_EQ(app->JobRunning, 0);
}

TEST_F(PrintCommands, PrintAsksForTheReportThenPrintsItThroughThePrintDialog)
{
    Load("ReportOption=0\r\n");
    {
        TestBoxes boxes;
        boxes.Expect(IDOK, "Nothing to Print yet.");
        Command(24337);   // no result: not even the options
    }
    Searched();
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    std::vector<framework::PrintDialogCall> calls;
    framework::SetPrintDialogResponder([&](framework::PrintDialogCall& call, QPrinter& printer) {
        calls.push_back(call);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return IDOK;
    });
    {
        // Cancel in the options: nothing printed.
        modal_dialog::WhenShown shown([&](TDialog& dialog) { Click(dialog, IDCANCEL); });
        Command(24337);
    }
    EXPECT_TRUE(calls.empty());
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            Click(dialog, 11102);   // files with their DLL's
            Click(dialog, IDOK);
        });
        Command(24337);
    }
    framework::SetPrintDialogResponder({});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Setup);
    EXPECT_EQ(calls[0].Owner, window->GetHandle());
    EXPECT_EQ(app->ReportOption, 1);
    const auto pages = support::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Executable File Information with DLL's"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("missing"), std::string::npos) << pages[0];
    EXPECT_EQ(MenuState(24337) & MF_GRAYED, 0u);

    // Kind 5: the usage tree of the first file, which becomes the selected one.
    window->FileList->SetSelIndex(-1);
    framework::SetPrintDialogResponder([&](framework::PrintDialogCall&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return IDOK;
    });
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            Click(dialog, 11106);   // the usage tree
            Click(dialog, IDOK);
        });
        Command(24337);
    }
    framework::SetPrintDialogResponder({});
    EXPECT_EQ(app->ReportOption, 5);
    EXPECT_EQ(window->FileList->GetSelIndex(), 0);
    const auto treePages = support::PdfPages(pdf);
    ASSERT_EQ(treePages.size(), 1u);
    EXPECT_NE(treePages[0].find("Executable DLL Usage Tree"), std::string::npos) << treePages[0];
}

TEST_F(PrintCommands, TogglesFlipTheirSettingsAndTheirCheckMarksFollow)
{
    Load("EnableColors=0\r\nShowInformation=1\r\nShowTrashcan=0\r\n");
    struct Case {
        UINT Command;
        int16_t quelbinApp::*Field;
        const char* Key;
    };
    const Case cases[] = {
        {223, &quelbinApp::EnableColors, "EnableColors"},
        {224, &quelbinApp::ShowInformation, "ShowInformation"},
        {226, &quelbinApp::ShowTrashcan, "ShowTrashcan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const int16_t start = (*app).*c.Field;
        EXPECT_EQ((MenuState(c.Command) & MF_CHECKED) != 0, start != 0);
        for (int round = 1; round <= 2; ++round) {
            Command(c.Command);
            const int16_t now = (*app).*c.Field;
            EXPECT_EQ(now, round == 1 ? !start : start);
            EXPECT_TRUE(IniHas(std::string(c.Key) + "=" + std::to_string(now)));
            EXPECT_EQ((MenuState(c.Command) & MF_CHECKED) != 0, now != 0);
            EXPECT_EQ(MenuState(c.Command) & MF_GRAYED, 0u);
        }
    }
    // The trashcan button comes and goes with its setting.
    Command(226);
    EXPECT_TRUE(window->TrashcanButton->IsWindowVisible());
    Command(226);
    EXPECT_FALSE(window->TrashcanButton->IsWindowVisible());

    // Turning the details off empties them; on again they stay empty.
    window->InfoValue[0]->SetText("something");
    Command(224);
    EXPECT_STREQ(window->InfoValue[0]->GetWindowText().c_str(), "");
    Command(224);
    EXPECT_STREQ(window->InfoValue[0]->GetWindowText().c_str(), "");
}
