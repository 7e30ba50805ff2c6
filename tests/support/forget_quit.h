// A quit that a test's program asked for (its main window went) would end
// every later event loop of the test program at once, the next test's
// dialogs and boxes among them: after each test it is forgotten, by a loop
// of the application's own that ends at once.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace support {

class ForgetQuitAfterEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (!QCoreApplication::instance())
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace support
