// Quelbin's entry point.
#include "app/application.h"
#include "platform/framework/application.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts without a display; say it in one line instead.
bool DisplayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "quelbin: no display found (DISPLAY is not set); start it from a desktop session, "
                     "or under a virtual display: xvfb-run -a ./scripts/run (Debian package xvfb)\n");
        return 1;
    }
    return RunProgramMain(argc, argv, ProgramMain);
}
