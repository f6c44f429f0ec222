#include "server/host/assembled_server.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QThread>

#include "server/games/downtime.h"

namespace quorvex::server {

namespace {

constexpr int kMostWorkers = 4;

}  // namespace

AssembledServer::AssembledServer(const Settings& settings, ListenSettings listenSettings)
    : core_(settings, std::bind_front(&AssembledServer::RunOn, this, std::ref(workers_)),
            std::bind_front(&AssembledServer::RunOn, this, std::ref(diskWorker_)),
            [this](std::function<void()> work) {
                QMetaObject::invokeMethod(&home_, std::move(work), Qt::QueuedConnection);
            }),
      listener_(core_, std::move(listenSettings)) {
    // One core stays free for everybody else's requests.
    workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMostWorkers));
    // One flush of the disk at a time, as `Core` has it.
    diskWorker_.setMaxThreadCount(1);
    QObject::connect(&runningTimer_, &QTimer::timeout, &home_, [this] { core_.NoteRunning(); });
    runningTimer_.start(Downtime::kNoteInterval);
}

AssembledServer::~AssembledServer() {
    // Slow work that has not begun is dropped; the rest ends before the core does.
    workers_.clear();
}

void AssembledServer::OnHalt(Core::HaltHandler halted) {
    core_.OnHalt([this, halted = std::move(halted)](const std::string& failure) {
        listener_.Close();
        halted(failure);
    });
}

void AssembledServer::Stop(std::function<void()> stopped) {
    QMetaObject::invokeMethod(
        &home_,
        [this, stopped = std::move(stopped)] {
            runningTimer_.stop();
            // The connections' last replies have waited for the disk; what is left is the work
            // of those that had gone already, and the note of the stop.
            listener_.Stop([this, stopped] { core_.Stop(stopped); });
        },
        Qt::QueuedConnection);
}

void AssembledServer::RunOn(QThreadPool& pool, std::function<void()> work,
                            std::function<void()> then) {
    pool.start([this, work = std::move(work), then = std::move(then)] {
        work();
        QMetaObject::invokeMethod(&home_, then, Qt::QueuedConnection);
    });
}

}  // namespace quorvex::server
