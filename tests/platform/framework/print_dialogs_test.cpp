// The classic Print and Print Setup dialogs as a person uses them: the
// range, the copies and the PDF output's file name in Print, Setup from
// Print, and the printer, orientation and paper in Print Setup.
#include "platform/framework/application.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/print_dialogs.h"
#include "platform/framework/printer.h"
#include "platform/win/system.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/support/modal_dialog.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

QWidget* Widget(TDialog& dialog, int id)
{
    TWindow* control = dialog.ChildWithId(id);
    return control ? control->GetHandle() : nullptr;
}

void Click(TDialog& dialog, int id)
{
    QTest::mouseClick(Widget(dialog, id), Qt::LeftButton);
}

// Selects the field's text and types over it.
void Type(TDialog& dialog, int id, const char* text)
{
    QWidget* field = Widget(dialog, id);
    QTest::mouseDClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

struct Owned {
    Owned() : app("PrintDialogs"), owner(nullptr, "Owner") { owner.Create(); }
    TApplication app;
    TWindow owner;
};

} // namespace

TEST(PrintDialog, APersonChoosesPagesCopiesAndTheFileThePdfOutputGoesTo)
{
    Owned o;
    fixtures::TempDrive drive;
    drive.AddDirectory('c', "out");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    std::vector<TOpenSaveDialog::TData> asked;
    framework::SetFileDialogResponder([&](framework::FileDialogKind kind, TOpenSaveDialog::TData& data) {
        EXPECT_EQ(kind, framework::FileDialogKind::Save);
        asked.push_back(data);
        data.FileName = "c:\\out\\report.pdf";
        return IDOK;
    });
    framework::PrintDialogCall call;
    call.Owner = o.owner.GetHandle();
    call.MaxPage = 12;
    call.ToPage = 12;
    int shownFrom = 0;
    std::string printerShown;
    modal_dialog::WhenShown shown([&](TDialog& dialog) {
        EXPECT_STREQ(dialog.GetCaption(), "Print");
        printerShown = dialog.ChildWithId(framework::kPrintPrinterName)->GetWindowText();
        shownFrom = std::atoi(dialog.ChildWithId(framework::kPrintFrom)->GetWindowText().c_str());
        Click(dialog, framework::kPrintPages);
        Type(dialog, framework::kPrintFrom, "2");
        Type(dialog, framework::kPrintTo, "30");   // past the last page: refused
        Click(dialog, IDOK);
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(dialog.GetHandle()->isVisible());
        Type(dialog, framework::kPrintTo, "5");
        Type(dialog, framework::kPrintCopies, "3");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(framework::RunPrintDialog(call, printer), IDOK);
    framework::SetFileDialogResponder({});
    EXPECT_EQ(printerShown, "PDF file");
    EXPECT_EQ(shownFrom, 1);
    EXPECT_FALSE(call.AllPages);
    EXPECT_EQ(call.FromPage, 2);
    EXPECT_EQ(call.ToPage, 5);
    EXPECT_EQ(call.Copies, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].DefExt, "pdf");
    EXPECT_NE(asked[0].Flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(printer.outputFileName().toStdString(), drive.Host('c', "out/report.pdf"));
}

TEST(PrintDialog, CancelLeavesTheCallAndCancelInTheFileDialogKeepsPrintOpen)
{
    Owned o;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    framework::PrintDialogCall call;
    call.Owner = o.owner.GetHandle();
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            Click(dialog, framework::kPrintPages);
            Type(dialog, framework::kPrintCopies, "4");
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(framework::RunPrintDialog(call, printer), IDCANCEL);
    }
    EXPECT_TRUE(call.AllPages);
    EXPECT_EQ(call.Copies, 1);

    int asked = 0;
    framework::SetFileDialogResponder([&](framework::FileDialogKind, TOpenSaveDialog::TData&) {
        ++asked;
        return IDCANCEL;
    });
    modal_dialog::WhenShown shown([&](TDialog& dialog) {
        Click(dialog, IDOK);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(dialog.GetHandle()->isVisible());   // no file, no print yet
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(framework::RunPrintDialog(call, printer), IDCANCEL);
    framework::SetFileDialogResponder({});
    EXPECT_TRUE(printer.outputFileName().isEmpty());
}

TEST(PrintSetupDialog, APersonChoosesOrientationAndPaperAndSetupIsReachedFromPrint)
{
    Owned o;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    framework::PrintDialogCall call;
    call.Setup = true;
    call.Owner = o.owner.GetHandle();
    modal_dialog::WhenShown shown([&](TDialog& dialog) {
        EXPECT_STREQ(dialog.GetCaption(), "Print Setup");
        auto& printers = dynamic_cast<TComboBox&>(*dialog.ChildWithId(framework::kSetupPrinters));
        EXPECT_EQ(printers.GetString(printers.GetSelIndex()), "PDF file");
        EXPECT_NE(dialog.ChildWithId(framework::kSetupDefaultName)->GetWindowText().find("PDF file"),
                  std::string::npos);
        auto& papers = dynamic_cast<TComboBox&>(*dialog.ChildWithId(framework::kSetupPaper));
        EXPECT_EQ(papers.GetString(papers.GetSelIndex()).rfind("Letter", 0), 0u);
        Click(dialog, framework::kSetupLandscape);
        papers.UserSelected(papers.FindString("A4", -1));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(framework::RunPrintDialog(call, printer), IDOK);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);

    // Setup in Print opens the set-up dialog on the same printer.
    framework::PrintDialogCall print;
    print.Owner = o.owner.GetHandle();
    modal_dialog::WhenShown printShown([&](TDialog& dialog) {
        modal_dialog::WhenShown setupShown([&](TDialog& setup) {
            EXPECT_STREQ(setup.GetCaption(), "Print Setup");
            Click(setup, framework::kSetupPortrait);
            Click(setup, IDOK);
        });
        Click(dialog, framework::kPrintSetupButton);
        EXPECT_TRUE(setupShown.Ran);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(framework::RunPrintDialog(print, printer), IDCANCEL);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}
