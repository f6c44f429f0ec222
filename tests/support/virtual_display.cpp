#include "support/virtual_display.h"

#include <csignal>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quorvex::test {

Process::Process(const QString& program, const QStringList& arguments, const QString& display,
                 const QProcessEnvironment& environment) {
    QProcessEnvironment changed = environment;
    changed.remove("QT_QPA_PLATFORM");
    changed.remove("WAYLAND_DISPLAY");
    changed.insert("DISPLAY", display);
    setProcessEnvironment(changed);
    // A group of its own, so that a child that it forked and never waited for ends with it.
    setChildProcessModifier([] { setpgid(0, 0); });
    start(program, arguments);
    group_ = processId();
}

Process::~Process() {
    if (state() == NotRunning || group_ <= 0) {
        return;
    }
    // Sent right as the program ends, before its number could be a new group's.
    const auto group = static_cast<pid_t>(-group_);
    ::kill(group, SIGTERM);
    waitForFinished();
    ::kill(group, SIGKILL);
}

int Process::ExitCode() {
    return waitForFinished() && exitStatus() == NormalExit ? exitCode() : -1;
}

VirtualDisplay::VirtualDisplay()
    : server_("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-noreset", "-nolisten",
                       "tcp", "-fbdir", folder_.Path().c_str()}),
      dump_(folder_.Path() / "Xvfb_screen0") {
    while (!server_.canReadLine() && server_.waitForReadyRead()) {
    }
    name_ = ":" + server_.readLine().trimmed();

    // The file is a window dump, which ends with the pixels.
    constexpr qint64 kBytes = 1280 * 800 * 4;
    const uchar* pixels =
        dump_.open(QFile::ReadOnly) ? dump_.map(dump_.size() - kBytes, kBytes) : nullptr;
    if (pixels == nullptr) {
        throw std::runtime_error("Xvfb did not start");
    }
    screen_ = QImage(pixels, 1280, 800, QImage::Format_RGB32);
}

void VirtualDisplay::Click(ui::Point point) const {
    Process xdotool("xdotool",
                    {"mousemove", QString::number(qRound(point.x)),
                     QString::number(qRound(point.y)), "click", "1"},
                    name_);
    EXPECT_EQ(xdotool.ExitCode(), 0);
}

}  // namespace quorvex::test
