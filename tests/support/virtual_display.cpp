#include "support/virtual_display.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace quorvex::test {

Process::Process(const QString& program, const QStringList& arguments, const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", display);
    setProcessEnvironment(environment);
    start(program, arguments);
}

Process::~Process() {
    terminate();
    waitForFinished();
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
