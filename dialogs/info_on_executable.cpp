// Information on Executable: the path, type and version texts of one file.
#include "dialogs/info_on_executable.h"

#include "dialogs/dialog_conventions.h"
#include "engine/file_rc_information.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

DEFINE_EVENT_TABLE(InfoOnExecutable, TDialog)
    EV_WM_CTLCOLOR,
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

InfoOnExecutable::InfoOnExecutable(TWindow* parent, VexFileInformation* fileRecord, UINT resId, TModule* module)
    : TDialog(parent, resId, module), FileRecord(fileRecord)
{
    DescriptionText = new TStatic(this, kInfoDescription);
    TypeText = new TStatic(this, kInfoType);
    ProductText = new TStatic(this, kInfoProduct);
    CompanyText = new TStatic(this, kInfoCompany);
    CopyrightText = new TStatic(this, kInfoCopyright);
    PathText = new TStatic(this, kInfoPath);
    CommentsText = new TStatic(this, kInfoComments);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

InfoOnExecutable::~InfoOnExecutable()
{
    Destroy();
    delete FaceBrush;
}

void InfoOnExecutable::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    if (!FileRecord)
        return;
    const FileRCInformation info(string(FileRecord->DirectoryView()).c_str(),
                                 string(FileRecord->FileNameView()).c_str());
    PathText->SetText(info.FilePath.c_str());
    TypeText->SetText(FileRecord->TypeDescription().c_str());
    DescriptionText->SetText(info.FileDescription);
    ProductText->SetText(info.ProductName);
    CompanyText->SetText(info.CompanyName);
    CopyrightText->SetText(info.LegalCopyright);
    CommentsText->SetText(info.Comments);
}

HBRUSH InfoOnExecutable::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (HBRUSH brush = dialog_conventions::FaceColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

void InfoOnExecutable::CmHelp()
{
    dialog_conventions::ShowHelp(*this, 222);
}
