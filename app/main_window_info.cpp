// Information for the selected file: the Information on Executable dialog
// on a copy of its record.
#include "app/main_window.h"

#include "dialogs/info_on_executable.h"

#include <memory>

void quelbinWindow::CmShowInfo()
{
    const int selected = FileList->GetSelIndex();
    const VexFileInformation* file = selected >= 0 ? Result.FileAt(static_cast<uint32_t>(selected)) : nullptr;
    if (!file)
        return;
    auto copy = std::make_unique<VexFileInformation>(*file);
    InfoOnExecutable(this, copy.get()).Execute();
}
