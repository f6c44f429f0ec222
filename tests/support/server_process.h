#pragma once

#include <chrono>
#include <cstdint>

#include <QProcess>

#include "support/qt_application.h"
#include "support/scratch_folder.h"

namespace quorvex::test {

/// The server program, run on a scratch folder. A test program that uses it must depend on the
/// target quorvex-server.
struct ServerProcess {
    ~ServerProcess();

    void Start(QStringList arguments);
    /// Returns once it listens, with its port; 0 asks for a free one.
    std::uint16_t StartListening(std::uint16_t port);
    /// Kills the program with SIGKILL, as a crash would, and starts it again on the same folder
    /// and port. Clients must reconnect.
    void KillAndRestart(std::uint16_t port);
    /// From now on, each sync of a file by the program waits that long first. A failing sync
    /// fails once, and the next is sound again. Only for a program started with `slowDisk`.
    void SlowSyncs(std::chrono::milliseconds wait, bool failing = false);
    /// From now on, each change of a file's or a folder's mode waits that long first. Only for a
    /// program started with `slowDisk`.
    void SlowModeChanges(std::chrono::milliseconds wait);

    /// Whether the programs started from now on have a disk that `SlowSyncs` and
    /// `SlowModeChanges` control.
    bool slowDisk = false;
    /// Whether the programs started from now on run as the other user of `other_user.h`, who
    /// must be able to reach the data folder.
    bool asOtherUser = false;

    QtApplication application;
    ScratchFolder folder;
    /// Where the program's disk is told how to behave.
    ScratchFolder controls;
    QProcess process;
    /// Given to every start, after the data folder.
    QStringList options;
};

}  // namespace quorvex::test
