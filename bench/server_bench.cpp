// The server over real loopback sockets, with its database on the disk of the temporary folder.
//
// Targets: thirty logins at once are all answered within the game's time-out of 3 s while another
// player's games go on; and the server takes only a few milliseconds of the game's launch.

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "protocol/command_ids.h"
#include "support/account_requests.h"
#include "support/game_client.h"
#include "support/loopback_server.h"
#include "support/server_client.h"

namespace quorvex::test {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr int kPupils = 30;

template <class Work>
double SecondsFor(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

struct Pupil {
    Pupil(std::uint16_t port, int number) : client(port) {
        const Registration registration{.email = "pupil" + std::to_string(number)};
        client.Introduce();
        Register(client, registration);
        client.Introduce();
        login = client.CommandEnvelope(CID::UR_LOGIN,
                                       LoginData(registration.email, registration.password));
    }

    ServerClient client;
    Bytes login;
};

/// False if any of them is refused.
bool LogInTogether(std::deque<Pupil>& pupils) {
    for (Pupil& pupil : pupils) {
        pupil.client.Send(pupil.login);
    }
    return std::ranges::all_of(
        pupils, [](Pupil& pupil) { return pupil.client.ReceiveReplyTo(CID::UR_LOGIN).Okay(); });
}

/// The time is that until the last of the thirty has its answer. A game is three requests.
void ThirtyLoginsDuringAGame(benchmark::State& state) {
    const LoopbackServer server;
    std::deque<Pupil> pupils;
    for (int number = 0; number < kPupils; ++number) {
        pupils.emplace_back(server.Port(), number);
    }
    ServerClient playerLink(server.Port());
    playerLink.Introduce();

    double slowestLogin = 0;
    double slowestGame = 0;
    int games = 0;
    {
        const std::jthread player([&](const std::stop_token& stop) {
            GameClient client(playerLink);
            for (; !stop.stop_requested(); ++games) {
                slowestGame =
                    std::max(slowestGame, SecondsFor([&client] { client.PlayLevel(0, 1); }));
            }
        });
        for ([[maybe_unused]] auto iteration : state) {
            bool accepted = false;
            const double seconds = SecondsFor([&] { accepted = LogInTogether(pupils); });
            if (!accepted) {
                state.SkipWithError("A login was refused");
                return;
            }
            state.SetIterationTime(seconds);
            slowestLogin = std::max(slowestLogin, seconds);
        }
    }
    state.counters["slowest_login_ms"] = 1000 * slowestLogin;
    state.counters["slowest_game_ms"] = 1000 * slowestGame;
    state.counters["games"] = games;
}
BENCHMARK(ThirtyLoginsDuringAGame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartOnANewFolder(benchmark::State& state) {
    const QtApplication application;
    for ([[maybe_unused]] auto iteration : state) {
        const ScratchFolder folder;
        std::optional<server::ServerThread> thread;
        state.SetIterationTime(
            SecondsFor([&] { thread.emplace(server::Settings{.dataFolder = folder.Path()}); }));
    }
}
BENCHMARK(StartOnANewFolder)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartAgain(benchmark::State& state) {
    LoopbackServer server;
    for ([[maybe_unused]] auto iteration : state) {
        server.thread.Stop();
        state.SetIterationTime(SecondsFor([&server] { server.thread.Start(); }));
    }
}
BENCHMARK(StartAgain)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex::test
