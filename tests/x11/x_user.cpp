// xdotool and waiting, with the Qt event loop running meanwhile.
#include "tests/x11/x_user.h"

#include "tests/x11/x_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace x11 {

bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(5);
    }
}

void Settle(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

bool Xdotool(const std::vector<std::string>& args)
{
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(Session::DisplayName()));
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForStarted(3000))
        return false;
    const bool ended = WaitFor([&] { return tool.state() == QProcess::NotRunning; }, 8000);
    if (!ended) {
        tool.kill();
        tool.waitForFinished(1000);
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace x11
