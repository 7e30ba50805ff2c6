// The Display menu's toggles: their check marks show the settings.
#include "app/application.h"
#include "app/frame.h"
#include "platform/framework/menu.h"
#include "tests/app/program_home.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Marks {
    bool Colors, Information, Trashcan;
    bool operator==(const Marks&) const = default;
};

Marks MarksWith(const std::string& settings)
{
    fixtures::ProgramHome home;
    home.WriteIni("[Quelbin]\r\n" + settings);
    quelbinApp app;
    app.InitInstance();
    SDIDecFrame& frame = *app.Frame;
    frame.UpdateMenuPopup(1);
    TMenu& menu = *frame.GetMenu();
    const auto checked = [&](UINT id) { return (menu.GetMenuState(id) & MF_CHECKED) != 0; };
    const Marks marks{checked(223), checked(224), checked(226)};
    for (UINT id : {223u, 224u, 226u})
        EXPECT_EQ(menu.GetMenuState(id) & MF_GRAYED, 0u) << id;   // the commands stay enabled
    frame.Destroy();
    return marks;
}

} // namespace

TEST(DisplayMenu, TheTogglesCheckMarksFollowTheSettings)
{
    struct Case { const char* settings; Marks marks; };
    const Case cases[] = {
        {"EnableColors=0\r\nShowInformation=0\r\nShowTrashcan=0\r\n", {false, false, false}},
        {"EnableColors=1\r\nShowInformation=0\r\nShowTrashcan=1\r\n", {true, false, true}},
        {"EnableColors=0\r\nShowInformation=1\r\nShowTrashcan=0\r\n", {false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarksWith(c.settings), c.marks) << c.settings;
}
