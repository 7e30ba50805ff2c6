// The main window's usage-tree dialog for the file selected in its list.
#include "app/main_window.h"

#include "dialogs/usage_tree_dialog.h"

void quelbinWindow::CmShowTree()
{
    const int selected = FileList->GetSelIndex();
    if (selected < 0)
        return;
    ShowExecutableTree(this, static_cast<int16_t>(selected)).Execute();
}
