// The drive combo of Choose Directories under a person's hand at the X
// suite's display: a click on its arrow and Alt+Down drop its list, which
// the server maps and keeps mapped; a click on a drive chooses it and
// closes the list.
#include "tests/x11/frame_run.h"

#include "dialogs/choose_directories.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using x11::FrameRun;

using TheDriveListOfChooseDirectories = x11::DisplayTest;

std::vector<std::string> At(const QPoint& point)
{
    return {"mousemove", std::to_string(point.x()), std::to_string(point.y())};
}

bool ClickAt(const QPoint& point)
{
    return x11::Xdotool(At(point)) && x11::Xdotool({"click", "1"});
}

TComboBox* DriveComboOf(const TDialog& dialog)
{
    for (TWindow* child : dialog.GetChildren())
        if (auto* combo = dynamic_cast<TODComboBox*>(child))
            return combo;
    return nullptr;
}

// The dropped list's window as the server has it: mapped just below the
// root, the list shown to the program too.
bool Mapped(QWidget* list)
{
    const std::vector<unsigned long> mapped = x11::MappedTopWindows();
    return list->isVisible() && std::find(mapped.begin(), mapped.end(), list->winId()) != mapped.end();
}

// The list dropped and still dropped a while later, when the dialog has
// painted what the dropping changed.
bool StaysDropped(const TComboBox& box, QWidget* list)
{
    if (!x11::WaitFor([&] { return box.IsListShown() && Mapped(list); }))
        return false;
    x11::Settle(400);
    return box.IsListShown() && Mapped(list);
}

// A click on the dropped list's line of the drive, at its middle.
bool ClickDrive(const TComboBox& box, QComboBox& widget, const char* drive)
{
    const int index = box.FindString(drive, -1);
    if (index < 0)
        return false;
    QAbstractItemView* view = widget.view();
    const QRect line = view->visualRect(view->model()->index(index, 0));
    return ClickAt(view->viewport()->mapToGlobal(line.center()));
}

} // namespace

TEST_F(TheDriveListOfChooseDirectories, DropsUnderAClickOnTheArrowAndAltDownAndAClickedDriveIsChosen)
{
    fixtures::ProgramHome home;
    home.Drive.Map('d', home.Drive.MakeHostDir("d-drive"));
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    ASSERT_TRUE(x11::Xdotool(At(QPoint(client.left + 20, client.top + 20))));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));

    bool stepped = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = modal ? dynamic_cast<ChooseDirectories*>(TWindow::FromHandle(modal)) : nullptr;
        if (!dialog || !modal->isVisible() || !x11::IsFramed(modal->winId()))
            return;
        poll.stop();
        stepped = true;
        // Whatever fails, the dialog ends, so that the test never waits on it.
        struct Ender {
            ChooseDirectories* Dialog;
            ~Ender()
            {
                if (Dialog->IsWindow())
                    Dialog->EndDialog(IDCANCEL);
            }
        } ender{dialog};

        // The pointer over the dialog gives it the keys (twm's focus).
        const TRect frame = dialog->GetWindowRect();
        ASSERT_TRUE(x11::Xdotool(At(QPoint(frame.left + 10, frame.top + frame.Height() - 8))));
        ASSERT_TRUE(x11::WaitFor([&] { return modal->isActiveWindow(); }));

        TComboBox* box = DriveComboOf(*dialog);
        ASSERT_NE(box, nullptr);
        auto* widget = qobject_cast<QComboBox*>(box->GetHandle());
        ASSERT_NE(widget, nullptr);
        QWidget* list = widget->view()->window();
        ASSERT_GE(box->FindString("c:", -1), 0);
        ASSERT_GE(box->FindString("d:", -1), 0);

        // A click on the arrow, at the box's right end.
        const QPoint arrow = widget->mapToGlobal(QPoint(widget->width() - 6, widget->height() / 2));
        ASSERT_TRUE(ClickAt(arrow));
        EXPECT_TRUE(StaysDropped(*box, list)) << "a click on the arrow left the list closed";
        ASSERT_TRUE(box->IsListShown());

        ASSERT_TRUE(ClickDrive(*box, *widget, "d:"));
        EXPECT_TRUE(x11::WaitFor([&] { return !box->IsListShown() && !Mapped(list); }));
        EXPECT_EQ(box->GetSelIndex(), box->FindString("d:", -1));
        EXPECT_EQ(box->GetString(box->GetSelIndex()).substr(0, 2), "d:");

        // Alt+Down as typed: Alt goes down first, then the arrow key.
        ASSERT_TRUE(x11::WaitFor([&] { return QApplication::focusWidget() == widget; }));
        // The pointer rests on the dialog, away from where the list drops.
        ASSERT_TRUE(x11::Xdotool(At(QPoint(frame.left + 10, frame.top + frame.Height() - 8))));
        ASSERT_TRUE(x11::Xdotool({"keydown", "Alt_L"}));
        ASSERT_TRUE(x11::Xdotool({"key", "Down"}));
        ASSERT_TRUE(x11::Xdotool({"keyup", "Alt_L"}));
        EXPECT_TRUE(StaysDropped(*box, list)) << "Alt+Down left the list closed";
        ASSERT_TRUE(box->IsListShown());

        ASSERT_TRUE(ClickDrive(*box, *widget, "c:"));
        EXPECT_TRUE(x11::WaitFor([&] { return !box->IsListShown() && !Mapped(list); }));
        EXPECT_EQ(box->GetSelIndex(), box->FindString("c:", -1));
        EXPECT_TRUE(dialog->IsWindow());
    });
    poll.start();
    ASSERT_TRUE(x11::Xdotool({"key", "ctrl+d"}));
    ASSERT_TRUE(x11::WaitFor([&] { return stepped && !QApplication::activeModalWidget(); }, 20000));
}
