// The game's resident memory after 50 and after 500 games played by a program, each from Home to
// the upload's results and back, in the whole game against the server program.
//
// Target: after 500 games within 5 % of what it was after 50.

#include <array>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "journeys/single_player.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

constexpr int kEarly = 50;
constexpr int kLate = 500;
/// Where else it is read, to tell a leak from a level.
constexpr int kReadEvery = 100;
/// What the stopwatch shows at the end of each game.
constexpr int kGameMilliseconds = 20'000;
constexpr std::array kTrainings{"Times Tables", "Addition", "Random #1", "Random #2"};
constexpr std::array kTracks{"Levels #1", "Levels #2", "Levels #3", "Levels #4"};

double ResidentMegabytes() {
    std::ifstream figures("/proc/self/statm");
    double pages = 0;
    figures >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// A training game and a level game in turn, every tenth with a look at the right answers.
/// False if the game did not come back to the screen it was started from.
bool PlayOneGame(Journey& game, int number) {
    const bool training = number % 2 == 0;
    const std::size_t which = static_cast<std::size_t>(number / 2) % kTrainings.size();
    OpenMode(game, training ? Mode::Training : Mode::Levels);
    game.Tap(training ? kTrainings.at(which) : kTracks.at(which));
    game.Tap(training ? "Start" : "Play");
    PlayToResults(game, {.rightCount = number % 11, .milliseconds = kGameMilliseconds});
    if (number % 10 == 0) {
        game.Tap("View Correct Answers");
        game.Tap("Next page");
        game.Tap("Back");
    }
    game.Tap("Continue");
    // What the harness notes down is not the game's memory.
    game.Network().requests.clear();
    return game.Shows(training ? "Final Score" : "Play") && game.TakeFaults().empty();
}

void AutomaticGames(benchmark::State& state) {
    ServerProcess server;
    Journey game({.serverPort = server.StartListening(0)});
    double early = 0;
    double late = 0;
    for ([[maybe_unused]] auto run : state) {
        for (int number = 1; number <= kLate; ++number) {
            if (!PlayOneGame(game, number)) {
                state.SkipWithError(("Game " + std::to_string(number) + " went astray").c_str());
                return;
            }
            if (number == kEarly) {
                early = ResidentMegabytes();
            }
            if (number % kReadEvery == 0 && number != kLate) {
                state.counters["after_" + std::to_string(number) + "_mb"] = ResidentMegabytes();
            }
        }
        late = ResidentMegabytes();
    }
    state.counters["after_50_mb"] = early;
    state.counters["after_500_mb"] = late;
    state.counters["growth_percent"] = 100 * (late - early) / early;
}
BENCHMARK(AutomaticGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvex::test
