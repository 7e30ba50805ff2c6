// The Trashcan Maintenance dialog: its rows read from the log, their
// drawing and headings, Restore, Delete, Purge, Information and Done.
#include "dialogs/trashcan_maint.h"

#include "app/application.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/info_on_executable.h"
#include "engine/helpers.h"
#include "engine/records.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/framework/mouse.h"
#include "platform/text/date.h"
#include "platform/win/cursor.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

#include <vector>

namespace {

constexpr UINT kHelpContext = 212;

int Box(const string& text, UINT style)
{
    return ShowMessage(text.c_str(), "", static_cast<uint16_t>(style), 0);
}

string Loaded(uint16_t id)
{
    return win::LoadStringText(id);
}

TDate Today()
{
    const win::Date today = win::Today();
    return TDate(today.Day, today.Month, today.Year);
}

} // namespace

DEFINE_EVENT_TABLE(TrashcanMaint, TDialog)
    EV_WM_CTLCOLOR,
    EV_COMMAND(IDOK, CmDone),
    EV_COMMAND(998, CmHelp),
    EV_COMMAND(kTrashcanDelete, CmDelete),
    EV_COMMAND(kTrashcanPurge, CmPurge),
    EV_COMMAND(kTrashcanRestore, CmRestore),
    EV_LBN_DBLCLK(kTrashcanList, EvFileDblClk),
    EV_WM_DRAWITEM,
    EV_WM_MEASUREITEM,
END_EVENT_TABLE;

const char* TrashcanMaint::StatusWord(uint16_t status)
{
    static const char* const kWords[] = {"Ok", "n/a", "Del", "Rstr", "Purg"};
    return status < std::size(kWords) ? kWords[status] : "";
}

TrashcanMaint::TrashcanMaint(TWindow* parent, UINT resId, TModule* module) : TDialog(parent, resId, module)
{
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
    FilesLabel = new TStatic(this, kTrashcanFilesLabel);
    ArchiveList = new TListBox(this, kTrashcanList);
    LogLines = new TStringArray(10, 0, 10);
}

TrashcanMaint::~TrashcanMaint()
{
    if (IsWindow())
        TDialog::Destroy(IDOK);
    delete LogLines;
    delete FaceBrush;
}

TrashcanPlace TrashcanMaint::Place() const
{
    const quelbinApp* app = quelbinApp::Current();
    return app ? TrashcanPlace{app->TrashcanDir, app->TrashcanLog} : TrashcanPlace{};
}

void TrashcanMaint::Destroy(int retValue)
{
    if (retValue == IDCANCEL)
        return;
    TDialog::Destroy(retValue);
}

// ---- set-up ------------------------------------------------------------------------------

void TrashcanMaint::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    if (const quelbinApp* app = quelbinApp::Current(); app && app->ListFont) {
        const auto font = reinterpret_cast<WPARAM>(app->ListFont->GetHandle());
        SendMessage(WM_SETFONT, font, 1);
        FilesLabel->SendMessage(WM_SETFONT, font, 1);
        ArchiveList->SendMessage(WM_SETFONT, font, 1);
    }
    MeasureColumns();
    ReadLog();
    POINT origin{0, 0};
    if (FilesLabel->GetHandle() && GetHandle()) {
        ClientToScreen(FilesLabel->GetHandle(), origin);
        ScreenToClient(GetHandle(), origin);
    }
    HeaderX = static_cast<int16_t>(origin.x + GetSystemMetrics(SM_CXBORDER));
    HeaderY = static_cast<int16_t>(origin.y);
}

void TrashcanMaint::ReadLog()
{
    const TrashcanPlace place = Place();
    for (const string& line : ReadTrashcanLog(place.LogPath)) {
        const TrashcanLogFields fields = TrashcanLogFields::Split(line);
        // A name that is no bare file name would lead outside the
        // trashcan: such a line counts as a missing copy.
        const string copy = fields.CopyPath(place);
        uint16_t status = Available;
        if (copy.empty() || !FileExists(copy.c_str())) {
            status = Missing;
            LogChanged = 1;
        }
        const int row = ArchiveList->AddString(fields.FileName.c_str());
        ArchiveList->SetItemData(row, ArchiveItemData(static_cast<int>(LogLines->GetItemsInContainer()), status));
        LogLines->Add(line);
    }
}

void TrashcanMaint::MeasureColumns()
{
    TScreenDC dc;
    if (const quelbinApp* app = quelbinApp::Current(); app && app->ListFont)
        dc.SelectObject(*app->ListFont);
    dc.GetTextMetrics(ListMetrics);
    auto width = [&dc](const char* text) { return dc.GetTextExtent(text, -1).cx; };
    ColumnX[0] = 1;
    ColumnX[1] = static_cast<int16_t>(ColumnX[0] + width("wwwwwwww.com"));
    ColumnX[2] = static_cast<int16_t>(ColumnX[1] + width("Purg") + ListMetrics.tmAveCharWidth);
    ColumnX[3] = static_cast<int16_t>(ColumnX[2] + width("00-Www-00"));
}

void TrashcanMaint::EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
{
    MeasureColumns();
    measure.itemHeight = static_cast<UINT>(ListMetrics.tmHeight);
}

HBRUSH TrashcanMaint::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    switch (ctlType) {
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
        ::SetBkColor(dc, FaceColor);
        return *FaceBrush;
    case CTLCOLOR_DLG:
        return *FaceBrush;
    default:
        return TDialog::EvCtlColor(dc, child, ctlType);
    }
}

// ---- rows ----------------------------------------------------------------------------------

uint16_t TrashcanMaint::RowStatus(int row) const
{
    return static_cast<uint16_t>(ArchiveList->GetItemData(row) >> 16);
}

int TrashcanMaint::RowLine(int row) const
{
    return static_cast<int>(ArchiveList->GetItemData(row) & 0xFFFF);
}

void TrashcanMaint::SetRowStatus(int row, uint16_t status)
{
    ArchiveList->SetItemData(row, ArchiveItemData(RowLine(row), status));
    LogChanged = 1;
}

void TrashcanMaint::EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw)
{
    if (ctrlId != static_cast<UINT>(kTrashcanList) || draw.itemID < 0)
        return;
    TDC dc(draw.hDC);
    const TRect line(draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
    if (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const TrashcanLogFields fields =
            TrashcanLogFields::Split((*LogLines)[RowLine(draw.itemID)]);
        const COLORREF text = dc.GetTextColor();
        const COLORREF back = dc.GetBkColor();
        if (draw.itemState & ODS_SELECTED) {
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        }
        dc.ExtTextOut(ColumnX[0], line.top, ETO_OPAQUE, &line, fields.FileName.c_str(),
                      static_cast<int>(fields.FileName.size()));
        dc.TextOut(ColumnX[1], line.top, StatusWord(RowStatus(draw.itemID)), -1);
        dc.TextOut(ColumnX[2], line.top, fields.Date.c_str(), static_cast<int>(fields.Date.size()));
        dc.TextOut(ColumnX[3], line.top, fields.Directory.c_str(), static_cast<int>(fields.Directory.size()));
        dc.SetTextColor(text);
        dc.SetBkColor(back);
    }
    if ((draw.itemAction & ODA_FOCUS) || (draw.itemState & ODS_FOCUS))
        dc.DrawFocusRect(line);
}

void TrashcanMaint::Paint(TDC& dc, bool erase, TRect& rect)
{
    TDialog::Paint(dc, erase, rect);
    const COLORREF text = dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF back = dc.SetBkColor(FaceColor);
    if (const quelbinApp* app = quelbinApp::Current(); app && app->ListFont)
        dc.SelectObject(*app->ListFont);
    dc.TextOut(HeaderX + ColumnX[1], HeaderY, "Stat", -1);
    dc.TextOut(HeaderX + ColumnX[2], HeaderY, "Archived", -1);
    dc.TextOut(HeaderX + ColumnX[3], HeaderY, "Original Path", -1);
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.RestoreFont();
}

// ---- the commands ----------------------------------------------------------------------------

bool TrashcanMaint::AvailableSelection(int& row, TrashcanLogFields& fields)
{
    row = ArchiveList->GetSelIndex();
    if (row < 0)
        return false;
    fields = TrashcanLogFields::Split((*LogLines)[RowLine(row)]);
    if (RowStatus(row) != Available) {
        Box(text::Format(Loaded(ids::kNotInTrashcan).c_str(), fields.FormerPath().c_str()), MB_OK);
        return false;
    }
    return true;
}

bool TrashcanMaint::DeleteCopy(const TrashcanLogFields& fields)
{
    const string copy = fields.CopyPath(Place());
    if (copy.empty())
        return false;
    if (dos::Delete(copy) == 0 || !dos::Exists(copy))
        return true;
    ShowMessageId(ids::kDeleteArchivedCopy, copy, MB_OK, 1);
    return false;
}

void TrashcanMaint::CmRestore()
{
    int row = 0;
    TrashcanLogFields fields;
    if (!AvailableSelection(row, fields))
        return;
    const string former = fields.FormerPath();
    // The former place comes from the log: only a directory on a drive the
    // program knows, and a bare name in it, are a place to move a file to.
    if (!IsKnownDosDirectory(fields.Directory) || !IsBareFileName(fields.FileName)) {
        Box(text::Format(Loaded(ids::kCannotRestoreThere).c_str(), former.c_str()), MB_OK);
        return;
    }
    if (Box(text::Format(Loaded(ids::kAskRestore).c_str(), former.c_str()), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    if (!MoveFileTo(fields.CopyPath(Place()), former))
        return;
    if (fields.HasLongName())
        Box(text::Format(Loaded(ids::kRenameByHand).c_str(), fields.FileName.c_str(), fields.LongName.c_str()),
            MB_OK);
    SetRowStatus(row, Restored);
    ArchiveList->Invalidate(true);
}

void TrashcanMaint::CmDelete()
{
    int row = 0;
    TrashcanLogFields fields;
    if (!AvailableSelection(row, fields))
        return;
    const string question =
        text::Format(Loaded(ids::kAskDeleteArchived).c_str(), fields.Date.c_str(), fields.FormerPath().c_str());
    if (Box(question, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const win::WaitCursor wait;
    if (DeleteCopy(fields)) {
        SetRowStatus(row, Deleted);
        ArchiveList->Invalidate(true);
    }
}

void TrashcanMaint::CmPurge()
{
    const quelbinApp* app = quelbinApp::Current();
    const int days = app ? app->TrashcanPurge : 120;
    const TDate today = Today();
    const TDate cutoff = DaysBefore(today, days);
    const string question = text::Format(Loaded(ids::kAskPurgeAll).c_str(), days, cutoff.AsString().c_str());
    if (Box(question, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const win::WaitCursor wait;
    for (int row = 0; row < ArchiveList->GetCount(); ++row) {
        if (RowStatus(row) != Available)
            continue;
        const TrashcanLogFields fields = TrashcanLogFields::Split((*LogLines)[RowLine(row)]);
        // A date that cannot be read is the value 0, older than any cutoff.
        const TDate archived = ReadArchiveDate(fields.Date, today);
        if (archived.DayNumber() >= cutoff.DayNumber())
            continue;
        const string ask = text::Format(Loaded(ids::kAskPurgeOne).c_str(), fields.FormerPath().c_str(),
                                        static_cast<long>(today.DayNumber() - archived.DayNumber()),
                                        archived.AsString().c_str());
        if (Box(ask, MB_YESNO) == IDYES && DeleteCopy(fields))
            SetRowStatus(row, Purged);
    }
    if (LogChanged)
        ArchiveList->Invalidate(true);
}

void TrashcanMaint::EvFileDblClk()
{
    const int row = ArchiveList->GetSelIndex();
    if (row < 0)
        return;
    const TrashcanLogFields fields = TrashcanLogFields::Split((*LogLines)[RowLine(row)]);
    const string copy = fields.CopyPath(Place());
    if (copy.empty())
        return;
    VexFileInformation file;
    text::CopyToField(file.Path, 80, copy);
    file.SplitPath();
    InfoOnExecutable(this, &file).Execute();
}

void TrashcanMaint::CmHelp()
{
    dialog_conventions::ShowHelp(*this, kHelpContext);
}

void TrashcanMaint::CmDone()
{
    if (!LogChanged) {
        TDialog::Destroy(IDNO);
        return;
    }
    if (Box(Loaded(ids::kAskUpdateLog), MB_YESNO) == IDYES) {
        const win::WaitCursor wait;
        std::vector<string> kept;
        for (int row = 0; row < ArchiveList->GetCount(); ++row)
            if (RowStatus(row) == Available)
                kept.push_back((*LogLines)[RowLine(row)]);
        string failed;
        if (!RewriteTrashcanLog(Place().LogPath, kept, failed))
            ShowMessageId(ids::kTrashcanLogNotUpdated, failed, MB_OK, 1);
    }
    TDialog::Destroy(IDOK);
}
