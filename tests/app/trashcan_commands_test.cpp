// The main window's trashcan commands with real mouse events: the
// trashcan button's click on the selected file line, a file line dragged
// onto the button, and Trashcan Maintenance with the new search it offers.
#include "app/main_window.h"
#include "dialogs/trashcan_maint.h"
#include "engine/records.h"
#include "ids/string_ids.h"
#include "platform/framework/mouse.h"
#include "platform/win/cursor.h"
#include "platform/win/system.h"
#include "tests/app/list_clicks.h"
#include "tests/fixtures/exe_builder.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/scripted_boxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void ClickWidget(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

QPoint CentreOf(const TWindow* w)
{
    QWidget* client = w->GetHandle();
    if (auto* view = qobject_cast<QAbstractItemView*>(client))
        client = view->viewport();
    return client->mapToGlobal(client->rect().center());
}

// A press on a list line, a move and a release, as Qt gives them to the
// list that holds the button.
void Drag(TListBox& list, int line, QPoint to)
{
    QWidget* client = qobject_cast<QAbstractItemView*>(list.GetHandle())->viewport();
    const QPoint from = list_clicks::LineCentre(list, line);
    auto send = [client](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(client->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(client, &event);
    };
    send(QEvent::MouseButtonPress, client->mapToGlobal(from), Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class TrashcanCommands : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        win::FixToday({2027, 1, 5});
        for (const char* name : {"app.exe", "lib.dll"}) {
            const fixtures::Bytes bytes = fixtures::NeBuilder().Build();
            home.Drive.AddFile('c', std::string("win/") + name, std::string(bytes.begin(), bytes.end()));
        }
        Start("ShowTrashcan=1\r\nEnableCancel=0\r\nStartDir=c:\\win\r\n");
        window->Show(SW_SHOW);
        window->MoveWindow(0, 0, 700, 500);
        window->SendMessage(WM_COMMAND, ids::kStartSearch);
        app->SearchChanged = 0;
        window->SetSearchDirectoryText(*window->StartDirectories);
        ASSERT_EQ(window->FileList->GetCount(), 2);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        win::UnfixToday();
        main_window_test::MainWindowTest::TearDown();
    }

    bool Archived(int index) const { return (window->Result.FileAt(static_cast<uint32_t>(index))->Flags & ffArchived) != 0; }
    bool InTrashcan(const std::string& name) const { return fs::exists(home.Drive.Host('c', "quelbin/trashcan/" + name)); }
};

TEST_F(TrashcanCommands, TheButtonArchivesTheSelectedLineAndTheCaptionShowsTheChange)
{
    {
        TestBoxes boxes;
        boxes.Expect(IDOK, "Nothing selected to archive.");
        ClickWidget(window->TrashcanButton->GetHandle());
    }
    EXPECT_FALSE(InTrashcan("app.exe"));
    list_clicks::Click(*window->FileList, 1);
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "Do you really want to archive:\n\nc:\\win\\lib.dll");
        ClickWidget(window->TrashcanButton->GetHandle());
    }
    EXPECT_TRUE(Archived(1));
    EXPECT_FALSE(Archived(0));
    EXPECT_TRUE(InTrashcan("lib.dll"));
    EXPECT_EQ(app->SearchChanged, 1);
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\win]");
}

TEST_F(TrashcanCommands, AFileLineDraggedOntoTheButtonIsArchivedAndOtherDropsAreNot)
{
    // From the DLL list (another group) nothing arrives; a drop from
    // another window is passed over.
    Drag(*window->DLLList, 0, CentreOf(window->TrashcanButton));
    TDropInfo stranger{window->DLLList, window->TrashcanButton, 0};
    window->TrashcanButton->SendMessage(WM_DROP, 0, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_FALSE(InTrashcan("app.exe"));

    // While a job runs the drop is refused: the guard holds sent messages too.
    app->BeginJob();
    Drag(*window->FileList, 0, CentreOf(window->TrashcanButton));
    app->EndJob();
    EXPECT_FALSE(InTrashcan("app.exe"));

    TestBoxes boxes;
    boxes.Expect(IDYES, "c:\\win\\app.exe");
    Drag(*window->FileList, 0, CentreOf(window->TrashcanButton));
    EXPECT_TRUE(Archived(0));
    EXPECT_TRUE(InTrashcan("app.exe"));
}

TEST_F(TrashcanCommands, MaintenanceOffersANewSearchOnlyAfterAChange)
{
    auto runMaintenance = [this] {
        QObject context;
        QTimer::singleShot(0, &context, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->text() == "D&one")
                    ClickWidget(button);
        });
        window->SendMessage(WM_COMMAND, ids::kTrashcanMaintenance, 0);
        QCoreApplication::processEvents();
    };
    bar.Texts.clear();
    runMaintenance();   // nothing changed: no question, no search
    EXPECT_TRUE(bar.Texts.empty());

    home.Drive.AddFile('c', "quelbin/trashcan/trashcan.log", "gone.dll,gone.dll,c:\\win, 4-Jan-27\r\n");
    TestBoxes boxes;
    boxes.Expect(IDNO, "update the Archive Log").Expect(IDYES, "Would you like to start a new search?");
    runMaintenance();
    // The search ran from the posted command.
    ASSERT_FALSE(bar.Texts.empty());
    EXPECT_EQ(bar.Texts.back(), app->LoadString(ids::kSearchCompleted));
}

} // namespace
