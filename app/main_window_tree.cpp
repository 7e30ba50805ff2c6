// The main window's usage-tree dialog for the file selected in its list,
// and the usage-tree report of its own tree.
#include "app/main_window.h"

#include "app/application.h"
#include "dialogs/usage_tree_dialog.h"
#include "ids/string_ids.h"
#include "platform/framework/printer.h"
#include "print/tree_printout.h"

void quelbinWindow::CmShowTree()
{
    const int selected = FileList->GetSelIndex();
    if (selected < 0)
        return;
    ShowExecutableTree(this, static_cast<int16_t>(selected)).Execute();
}

void quelbinWindow::PrintUsageTree()
{
    if (FileList->GetSelIndex() < 0) {
        if (FileList->SetSelIndex(0) < 0)
            return;
        ShowSelectedFile();
    }
    quelbinApp& app = App();
    TreePrintOut printout(app.LoadString(ids::kUsageTreeTitle).c_str(), this, UsageTree);
    printout.SetBanding(true);
    app.PrinterOnDemand().Print(this, printout, true);
}
