// The game's resident memory after 50, 250 and 500 games played by a program, each from Home to
// the upload's results and back, in the whole game against the server program. The game's window
// is a real one, on an X server of its own, as a child's is, and the memory is read after every
// game.
//
// Targets: after 500 games within 5 % of what it was after 50, and within 1 % of that after 250.

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "journeys/single_player.h"
#include "support/server_process.h"
#include "support/virtual_display.h"

namespace quorvex::test {
namespace {

constexpr int kEarly = 50;
constexpr int kMiddle = 250;
constexpr int kLate = 500;
/// Where else it is read, to tell a leak from a level.
constexpr int kReadEvery = 50;
/// Each figure is the median of the reads after this many games up to it: a single read moves by
/// half a megabyte from one game to the next, with what the last game left to the allocator.
constexpr int kReadsPerFigure = 10;
/// What the stopwatch shows at the end of each game.
constexpr int kGameMilliseconds = 20'000;
/// Every training and every track, which between them hold every kind of question.
constexpr std::array kTrainings{"Times Tables", "Addition",       "Random #1", "Random #2",
                                "Subtraction",  "Multiplication", "Random #3", "Random #4"};
constexpr std::array kTracks{"Levels #1", "Levels #2",  "Levels #3",  "Levels #4",
                             "Levels #5", "Levels #6",  "Levels #7",  "Levels #8",
                             "Levels #9", "Levels #10", "Levels #11", "Levels #12"};

double ResidentMegabytes() {
    std::ifstream figures("/proc/self/statm");
    double pages = 0;
    figures >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// Turns the list's pages until it shows the caption: back to the first page, then forward. The
/// list opens on the page it was left on, and keeps to it at either end.
void TurnTo(Journey& game, const std::string& caption) {
    for (const char* button : {"Previous page", "Next page"}) {
        for (int turn = 0; turn < 3 && !game.Shows(caption); ++turn) {
            game.Tap(button);
        }
    }
}

/// A training game and a level game in turn, every tenth with a look at the right answers.
/// False if the game did not come back to the screen it was started from.
bool PlayOneGame(Journey& game, int number) {
    const bool training = number % 2 == 0;
    const auto turn = static_cast<std::size_t>(number / 2);
    const std::string name =
        training ? kTrainings.at(turn % kTrainings.size()) : kTracks.at(turn % kTracks.size());
    OpenMode(game, training ? Mode::Training : Mode::Levels);
    TurnTo(game, name);
    game.Tap(name);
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

/// Qt's application object on the X server, so that the journey's window is shown there rather
/// than offscreen.
class RealWindows {
public:
    RealWindows() {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display_.Name().toLocal8Bit());
        application_.emplace(count_, arguments_);
    }

private:
    static inline char name_[] = "automatic_games_bench";
    static inline char* arguments_[] = {name_, nullptr};
    static inline int count_ = 1;

    VirtualDisplay display_;
    std::optional<QApplication> application_;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

void AutomaticGames(benchmark::State& state) {
    const RealWindows windows;
    ServerProcess server;
    Journey game({.serverPort = server.StartListening(0)});
    std::vector<double> reads;
    std::map<int, double> figures;
    for ([[maybe_unused]] auto run : state) {
        for (int number = 1; number <= kLate; ++number) {
            if (!PlayOneGame(game, number)) {
                state.SkipWithError(("Game " + std::to_string(number) + " went astray").c_str());
                return;
            }
            reads.push_back(ResidentMegabytes());
            if (number % kReadEvery == 0) {
                figures[number] = Median({reads.end() - kReadsPerFigure, reads.end()});
            }
        }
    }
    for (const auto& [number, megabytes] : figures) {
        state.counters["after_" + std::to_string(number) + "_mb"] = megabytes;
    }
    state.counters["growth_percent"] = 100 * (figures[kLate] - figures[kEarly]) / figures[kEarly];
    state.counters["late_growth_percent"] =
        100 * (figures[kLate] - figures[kMiddle]) / figures[kMiddle];
}
BENCHMARK(AutomaticGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvex::test
