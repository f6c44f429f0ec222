/*
 * Runs the server program as a child process on a scratch folder. `Start` builds the arguments and
 * the environment from the public fields at each launch, so a changed field counts from the next
 * start. `SlowSyncs` and `SlowModeChanges` instead write control files that the preloaded library
 * reads at each call, so they act on a running program.
 */
#include "support/server_process.h"

#include <gmock/gmock.h>

#include "support/other_user.h"

namespace quorvex::test {

namespace {

/// A copy of the program that the other user can reach, wherever the build is.
QString OtherUsersProgram() {
    // Both statics are made at the first call and shared by later ones. The folder comes first
    // because the copy is put into it.
    static const ScratchFolder folder;
    static const std::filesystem::path copy = [] {
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
        const std::filesystem::path program = folder.Path() / "quorvex-server";
        std::filesystem::copy_file(QUORVEX_SERVER_PROGRAM, program);
        return program;
    }();
    return QString::fromStdString(copy);
}

}  // namespace

ServerProcess::~ServerProcess() {
    // The program must be gone before the members, and with them its folders, are destroyed.
    process.kill();
    process.waitForFinished();
}

void ServerProcess::Start(QStringList arguments) {
    arguments =
        QStringList{"--data-dir=" + QString::fromStdString(folder.Path())} + options + arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString program = QUORVEX_SERVER_PROGRAM;
    if (asOtherUser) {
        program = OtherUsersProgram();
        // The leak checker's list of leaks to overlook may be out of the other user's reach.
        environment.remove("LSAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        // Runs in the child before the program is loaded, so the test itself keeps its own user.
        process.setChildProcessModifier(BecomeOtherUserOrExit);
    }
    if (slowDisk) {
        environment.insert("LD_PRELOAD", QUORVEX_SLOW_DISK);
        environment.insert("QUORVEX_SLOW_DISK", QString::fromStdString(controls.Path() / "syncs"));
        environment.insert("QUORVEX_SLOW_MODE_CHANGES",
                           QString::fromStdString(controls.Path() / "mode_changes"));
        // The address sanitizer's library wants to come first, and the disk's leaks nothing.
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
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
    // The old program must have ended before `process` can start another, and before the port is
    // free again. `port` has to be the real one: 0 would fail the comparison below.
    process.waitForFinished();
    ASSERT_EQ(StartListening(port), port);
}

void ServerProcess::SlowSyncs(std::chrono::milliseconds wait, bool failing) {
    // A wait of 250 ms that fails is written as "250 1". The library deletes the file when it
    // fails the sync, which ends the waiting too.
    WriteFile(controls.Path() / "syncs",
              std::to_string(wait.count()) + (failing ? " 1\n" : " 0\n"));
}

void ServerProcess::SlowModeChanges(std::chrono::milliseconds wait) {
    WriteFile(controls.Path() / "mode_changes", std::to_string(wait.count()) + "\n");
}

}  // namespace quorvex::test
