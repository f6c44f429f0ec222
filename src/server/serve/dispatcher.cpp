#include "server/serve/dispatcher.h"

#include <exception>
#include <utility>

#include "server/accounts/player_store.h"
#include "server/command/context.h"
#include "server/games/downtime.h"
#include "server/games/game_desk.h"

namespace quorvex::server {

namespace {

/// More slow work than this could not be finished while its senders still wait.
constexpr int kMostDeferred = 1000;
/// Slow work of one address that may wait its turn: room for a school that logs in at once.
constexpr std::size_t kMostWaitingPerAddress = 200;
/// Slow work of one address offloaded at once. The rest waits here, so that one address cannot fill
/// the workers' queue and keep everybody else's work waiting behind its own.
constexpr int kMostOffloadedPerAddress = 2;
/// The rows that this connection to the database has changed.
constexpr const char* kChangeCount = "SELECT total_changes()";

}  // namespace

struct Dispatcher::Job {
    Access access = Access::Player;
    Request request;
    std::shared_ptr<Resends::Attempt> attempt;
    /// What follows the slow work.
    Handler next;
};

void RunAtOnce(const std::function<void()>& work, const std::function<void()>& then) {
    work();
    then();
}

Dispatcher::Dispatcher(Context& context, Offload offload)
    : context_(context),
      offload_(std::move(offload)),
      resends_(context.Data(), context.Use<Downtime>(), context.Now()),
      downtime_(context.Use<Downtime>()) {}

void Dispatcher::Run(const CommandBody& command, const Peer& peer, OutcomeHandler done) {
    if (command.version != SVR::QX) {
        done({.status = G::BC_RESPONSE_BAD_SVT});
        return;
    }
    const Command* found = context_.Find(command.commandId);
    if (command.product != SID::QX || found == nullptr) {
        done({.status = G::BC_RESPONSE_BAD_CD});
        return;
    }
    const auto job = std::make_shared<Job>();
    job->attempt = resends_.Begin(command, peer.connection, context_.Now(), std::move(done));
    if (!job->attempt) {
        return;
    }
    job->access = found->access;
    job->request = {.commandId = command.commandId,
                    .userId = command.userId,
                    .address = peer.address,
                    .resendOfKept = job->attempt->IsResendOfKept(),
                    .senderHungUp = peer.hungUp};
    Step(job, [&](Request& request) {
        request.data = StrictReader(command.data);
        request.reply.U16(request.commandId);
        return found->handler(request);
    });
}

void Dispatcher::Step(const std::shared_ptr<Job>& job, const Handler& handler) {
    const auto fail = [&](int status, const std::exception& error) {
        const std::string text =
            "command " + std::to_string(job->request.commandId) + ": " + error.what();
        if (Database::IsDiskFull(error)) {
            context_.Log().DiskFull(text, context_.Data());
        } else {
            context_.Log().Error(text);
        }
        job->attempt->Finish({.status = status}, false);
    };
    Outcome outcome;
    try {
        Database& data = context_.Data();
        job->request.changedData |= data.Transact([&] {
            // The answer is remembered for a resend only while the work that it reports stands.
            data.OnUndo([attempt = job->attempt] { attempt->Undone(); });
            const std::int64_t changesBefore = data.Number(kChangeCount);
            resends_.EndEarlierKept(*job->attempt, job->request.userId);
            outcome = Handle(*job, handler);
            if (std::exchange(job->request.keepForResend, false)) {
                resends_.Keep(*job->attempt, job->request.userId);
            }
            if (const auto reachedNobody = std::exchange(job->request.onReachedNobody, nullptr)) {
                job->attempt->OnReachedNobody([this, reachedNobody] { RunAlone(reachedNobody); });
            }
            if (data.Number(kChangeCount) != changesBefore) {
                downtime_.NoteRunning();
            }
        });
    } catch (const Refused&) {
        // Not logged: a refusal is what the limits are for, and one address may send thousands.
        job->attempt->Finish({.status = G::BC_RESPONSE_BAD_SNS}, false);
        return;
    } catch (const BadRequest& error) {
        fail(G::BC_RESPONSE_BAD_CD, error);
        return;
    } catch (const UnknownPlayer& error) {
        fail(G::BC_RESPONSE_BAD_IPM, error);
        return;
    } catch (const std::exception& error) {
        fail(G::BC_RESPONSE_ERROR, error);
        return;
    }
    if (job->request.rest) {
        Defer(job);
    } else {
        job->attempt->Finish(outcome, job->request.changedData && !job->request.answeredNobody);
    }
}

void Dispatcher::RunAlone(const std::function<void()>& work) {
    try {
        context_.Data().Transact(work);
    } catch (const std::exception& error) {
        // The change is not made, as if the answer had been read.
        context_.Log().Error(std::string("cannot give back what nobody read: ") + error.what());
    }
}

Outcome Dispatcher::Handle(Job& job, const Handler& handler) {
    // Looked up afresh at each step: the account may have gone during slow work.
    Request& request = job.request;
    const Player player = context_.Use<PlayerStore>().Find(request.userId).value_or(Player());
    request.player = player.id;
    request.registered = player.registered;
    if (job.access != Access::Anyone && request.player == 0) {
        throw UnknownPlayer();
    }
    if (request.player != 0) {
        context_.Use<GameDesk>().HeardFrom(request.player);
    }
    if (job.access == Access::Registered && !request.registered) {
        return {.body = {.returnCode = RC::BAD}};
    }

    const int returnCode = handler(request);
    if (request.rest) {
        const auto work = slowWork_.find(request.address);
        const bool addressFull =
            work != slowWork_.end() && work->second.waiting.size() >= kMostWaitingPerAddress;
        if (deferred_ >= kMostDeferred || addressFull) {
            throw std::runtime_error("too much slow work is waiting");
        }
        return {};
    }
    if (returnCode != RC::OKAY) {
        return {.body = {.returnCode = returnCode}};
    }
    request.data.Finished();
    Bytes data = request.reply.Close();
    if (data.empty()) {
        throw std::length_error("the reply is too long");
    }
    return {.body = {.data = std::move(data)}};
}

void Dispatcher::Defer(const std::shared_ptr<Job>& job) {
    ++deferred_;
    AddressWork& work = slowWork_[job->request.address];
    if (work.running < kMostOffloadedPerAddress) {
        ++work.running;
        StartSlowWork(job);
    } else {
        work.waiting.push_back(job);
    }
}

void Dispatcher::StartSlowWork(const std::shared_ptr<Job>& job) {
    offload_(
        [job, rest = std::exchange(job->request.rest, nullptr)] {
            try {
                job->next = rest();
            } catch (...) {
                job->next = [error = std::current_exception()](Request&) -> int {
                    std::rethrow_exception(error);
                };
            }
        },
        [this, job] {
            --deferred_;
            // The address's next work takes this one's place.
            const auto work = slowWork_.find(job->request.address);
            if (work->second.waiting.empty()) {
                if (--work->second.running == 0) {
                    slowWork_.erase(work);
                }
            } else {
                const std::shared_ptr<Job> next = work->second.waiting.front();
                work->second.waiting.pop_front();
                StartSlowWork(next);
            }
            Step(job, std::exchange(job->next, nullptr));
        });
}

}  // namespace quorvex::server
