#include "support/server_process.h"

#include <gmock/gmock.h>

namespace quorvex::test {

ServerProcess::~ServerProcess() {
    process.kill();
    process.waitForFinished();
}

void ServerProcess::Start(QStringList arguments) {
    arguments =
        QStringList{"--data-dir=" + QString::fromStdString(folder.Path())} + options + arguments;
    if (slowDisk) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QUORVEX_SLOW_DISK);
        environment.insert("QUORVEX_SLOW_DISK", QString::fromStdString(controls.Path() / "syncs"));
        environment.insert("QUORVEX_SLOW_MODE_CHANGES",
                           QString::fromStdString(controls.Path() / "mode_changes"));
        // The address sanitizer's library wants to come first, and the disk's leaks nothing.
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        process.setProcessEnvironment(environment);
    }
    process.start(QUORVEX_SERVER_PROGRAM, arguments);
}

std::uint16_t ServerProcess::StartListening(std::uint16_t port) {
    Start({"--listen", "127.0.0.1:" + QString::number(port)});
    process.waitForReadyRead();
    const QByteArray line = process.readLine();
    EXPECT_THAT(line.toStdString(), testing::MatchesRegex("listening on 127.0.0.1:[0-9]+\n"));
    return line.split(':').last().trimmed().toUShort();
}

void ServerProcess::KillAndRestart(std::uint16_t port) {
    process.kill();
    process.waitForFinished();
    ASSERT_EQ(StartListening(port), port);
}

void ServerProcess::SlowSyncs(std::chrono::milliseconds wait, bool failing) {
    WriteFile(controls.Path() / "syncs",
              std::to_string(wait.count()) + (failing ? " 1\n" : " 0\n"));
}

void ServerProcess::SlowModeChanges(std::chrono::milliseconds wait) {
    WriteFile(controls.Path() / "mode_changes", std::to_string(wait.count()) + "\n");
}

}  // namespace quorvex::test
