#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "protocol/server_body.h"
#include "server/command/command.h"
#include "server/serve/resends.h"
#include "server/wire/peer.h"

namespace quorvex::server {

class Context;
class Downtime;

/// Runs `work`, which does not throw, on any thread, and afterwards `then` on the server's own.
using Offload = std::function<void(std::function<void()> work, std::function<void()> then)>;

/// The offload of a server without threads.
void RunAtOnce(const std::function<void()>& work, const std::function<void()>& then);

/// Finds a command's handler, checks who sent it, and runs it in a transaction.
class Dispatcher {
public:
    Dispatcher(Context& context, Offload offload);

    /// Calls `done` once, when the command's work in its transaction has ended: before returning,
    /// unless the handler has slow work to do. `Core` holds the reply until the disk keeps it.
    void Run(const CommandBody& command, const Peer& peer, OutcomeHandler done);

private:
    struct Job;
    /// One address's slow work: how much of it is offloaded now, and what waits its turn.
    struct AddressWork {
        int running = 0;
        std::deque<std::shared_ptr<Job>> waiting;
    };

    void Step(const std::shared_ptr<Job>& job, const Handler& handler);
    Outcome Handle(Job& job, const Handler& handler);
    void Defer(const std::shared_ptr<Job>& job);
    void StartSlowWork(const std::shared_ptr<Job>& job);
    /// In a transaction of its own, outside any command's: the next commit takes it along.
    void RunAlone(const std::function<void()>& work);

    Context& context_;
    Offload offload_;
    Resends resends_;
    Downtime& downtime_;
    int deferred_ = 0;
    /// Of each address that has slow work.
    std::map<std::string, AddressWork> slowWork_;
};

}  // namespace quorvex::server
