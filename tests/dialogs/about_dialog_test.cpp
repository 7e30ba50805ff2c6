// The About box opened by its command from the frame: its version line in
// place of the template's, its place centred on the frame, its icon, the
// button-face colour behind it and its texts, and OK closing it.
#include "tests/app/program_home.h"
#include "tests/dialogs/button_clicks.h"
#include "tests/support/modal_dialog.h"

#include "app/application.h"
#include "app/frame.h"
#include "dialogs/about_dialog.h"
#include "platform/framework/resource_data.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, ItsCommandShowsTheVersionLineCentredOnTheFrameOnTheFaceColourAndOkClosesIt)
{
    fixtures::ProgramHome home;
    quelbinApp app;
    app.nCmdShow = SW_SHOWNORMAL;
    app.InitInstance();
    app.PumpWaitingMessages();
    SDIDecFrame& frame = *app.Frame;
    frame.MoveWindow(40, 30, 700, 500);
    app.PumpWaitingMessages();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    {
        modal_dialog::WhenShown step([&](TDialog& opened) {
            auto* shownAbout = dynamic_cast<quelbinAboutDlg*>(&opened);
            ASSERT_NE(shownAbout, nullptr);
            quelbinAboutDlg& about = *shownAbout;
            EXPECT_EQ(about.GetParent(), &frame);
            EXPECT_EQ(about.GetWindowText(), "About Quelbin");
            const TWindow* version = about.ChildWithId(22001);
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->GetWindowText(), "Version 2.00.0011");
            const TRect outer = frame.GetWindowRect();
            const TRect own = about.GetWindowRect();
            // Centred within the frame the dialog gets on the screen.
            EXPECT_NEAR(own.left + own.Width() / 2, outer.left + outer.Width() / 2, 2);
            EXPECT_NEAR(own.top + own.Height() / 2, outer.top + outer.Height() / 2, 2);
            EXPECT_EQ(about.GetCtlColors().Background, face);
            EXPECT_EQ(version->GetCtlColors().Background, face);
            EXPECT_EQ(version->GetCtlColors().TextBackground, face);
            // The icon is the program's, at its own size, at the template's place.
            const QPixmap icon = framework::LoadImagePixmap(ImageResource::Icon, 1001);
            ASSERT_FALSE(icon.isNull());
            const TWindow* shownIcon = nullptr;
            for (const TWindow* control : about.GetControls())
                if ((control->Attr.Style & SS_TYPEMASK) == SS_ICON)
                    shownIcon = control;
            ASSERT_NE(shownIcon, nullptr);
            EXPECT_EQ(shownIcon->Attr.W, icon.width());
            EXPECT_EQ(shownIcon->Attr.H, icon.height());
            const QImage drawn = shownIcon->GetHandle()->grab().toImage();
            const QImage expected = icon.toImage();
            int same = 0;
            int opaque = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (expected.pixelColor(x, y).alpha() == 255) {
                        ++opaque;
                        same += drawn.pixelColor(x, y).rgb() == expected.pixelColor(x, y).rgb();
                    }
            EXPECT_GT(opaque, 0);
            EXPECT_EQ(same, opaque);
            button_clicks::ClickControl(about, IDOK);
        });
        frame.PostMessage(WM_COMMAND, MAKEWPARAM(24376, 0), 0);
        app.PumpWaitingMessages();
        EXPECT_TRUE(step.Ran);
    }
    EXPECT_EQ(modal_dialog::ActiveDialog(), nullptr);
    frame.Destroy();
}

} // namespace
