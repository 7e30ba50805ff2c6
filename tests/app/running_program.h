// The program as its start-up runs it, for tests that work it with keys and
// clicks: the application made (which reads the settings), its frame shown
// and active, the keyboard's state fresh; and closed again after.
#pragma once

#include "app/application.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "platform/framework/keyboard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace fixtures {

inline void StartProgram(std::unique_ptr<quelbinApp>& app, quelbinWindow*& window)
{
    framework::ResetKeyboard();
    app = std::make_unique<quelbinApp>();
    app->nCmdShow = SW_SHOWNORMAL;
    app->InitInstance();
    window = dynamic_cast<quelbinWindow*>(app->Frame->GetClientWindow());
    ASSERT_NE(window, nullptr);
    // Offscreen, the shown frame is activated once the queue runs, and its
    // first focusable child takes the focus.
    app->PumpWaitingMessages();
    ASSERT_EQ(QApplication::activeWindow(), app->Frame->GetHandle());
}

inline void StopProgram(std::unique_ptr<quelbinApp>& app)
{
    if (app && app->Frame && app->Frame->IsWindow())
        app->Frame->Destroy();
    app.reset();
    framework::ResetKeyboard();
}

} // namespace fixtures
