// The program on a temporary drive with its application object and a
// main window, made as the frame makes it but on its own, for the tests of
// the main window.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "platform/framework/message_bar.h"
#include "tests/app/program_home.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace main_window_test {

// A status bar that keeps every text it is given.
class RecordingBar : public TTipStatusBar {
public:
    std::vector<std::string> Texts;
    void SetText(const char* text) override
    {
        Texts.emplace_back(text ? text : "");
        TTipStatusBar::SetText(text);
    }
};

// A pane's place in the window.
struct Box {
    int X, Y, W, H;
    bool operator==(const Box&) const = default;
    int Right() const { return X + W; }
    int Bottom() const { return Y + H; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << '(' << b.X << ',' << b.Y << ' ' << b.W << 'x' << b.H << ')';
}

inline Box BoxOf(const TWindow* w)
{
    return {w->Attr.X, w->Attr.Y, w->Attr.W, w->Attr.H};
}

class MainWindowTest : public testing::Test {
protected:
    // The application reads the settings given (INI lines of [Quelbin]).
    void Start(const std::string& settings = "", bool create = true)
    {
        home.WriteIni("[Quelbin]\r\n" + settings);
        app = std::make_unique<quelbinApp>();
        app->StatusBar = &bar;
        window = std::make_unique<quelbinWindow>();
        if (create) {
            app->SetMainWindow(window.get());
            ASSERT_TRUE(window->Create());
        }
    }

    void TearDown() override
    {
        if (app)
            app->SetMainWindow(nullptr);
        window.reset();
        if (app)
            app->StatusBar = nullptr;
        app.reset();
    }

    fixtures::ProgramHome home;
    RecordingBar bar;
    std::unique_ptr<quelbinApp> app;
    std::unique_ptr<quelbinWindow> window;
};

} // namespace main_window_test
