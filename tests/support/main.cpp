// The test programs' main: headless Qt with a private runtime directory.
#include "tests/support/test_program.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Honour a deliberate choice of platform; otherwise stay off any display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const support::RuntimeDir runtimeDir;

    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    support::GuardTests();
    return RUN_ALL_TESTS();
}
