// The time from a tap on an answer until the next question is fully painted, which is charged to
// the player's score. The whole game runs offscreen, on games of every kind from the real server.
//
// Target for the 99th percentile: 8 ms at 1280x800 and 16 ms at 2560x1600.
//
// Also what the ticking stopwatch costs while the player thinks. Target: 3 % of a core.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/game_records.h"
#include "platform/qt/qt_window.h"
#include "play/game_styles.h"
#include "support/board_taps.h"
#include "support/player.h"

namespace quorvex::test {
namespace {

constexpr int kTapsPerStyle = 500;
/// Within the time limit of one game.
constexpr int kTicks = 2000;
/// Between them these question sets hold every style, orientation, fill-in and type.
constexpr int kFirstQuestionSet = 4000;
constexpr int kQuestionSetCount = 200;

/// Goes from one game of a style to the next, so that there is always a question to answer.
class Quiz {
public:
    Quiz(Journey& game, int style) : game_(game), style_(style) {}

    /// The seconds from one answer to the next question painted. In Click and Match that is both
    /// of the answer's taps. Empty `painted` says that the tap painted nothing.
    double TimeOneAnswer(ui::Rect& painted) {
        // The last answer brings no question, but the upload.
        while (question_ + 1 >= questionCount_) {
            StartNextGame();
        }
        const int choice = style_ == TID::QX_GAME_MULTIPLE_CHOICE ? 0 : question_;
        const auto start = std::chrono::steady_clock::now();
        TapChoice(game_, question_++, choice);
        // A paint that the last pass asked for comes from the next turn of the event loop.
        painted = game_.TakePaintedArea();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    void StartNextGame() {
        do {
            OpenTestGame(game_, kFirstQuestionSet + gamesOpened_++ % kQuestionSetCount, {}, {});
        } while (cGameData::GetGameID() != style_);
        StartGame(game_);
        question_ = 0;
        questionCount_ = cGameData::GetQuestionCount();
        game_.TakePaintedArea();
    }

    Journey& game_;
    int style_;
    int gamesOpened_ = 0;
    int question_ = 0;
    int questionCount_ = 0;
};

void TapToNextQuestion(benchmark::State& state, Journey* game, int style) {
    Quiz quiz(*game, style);
    std::vector<double> seconds;
    for ([[maybe_unused]] auto iteration : state) {
        ui::Rect painted;
        seconds.push_back(quiz.TimeOneAnswer(painted));
        state.SetIterationTime(seconds.back());
        if (painted.Empty()) {
            state.SkipWithError("The tap painted nothing");
            return;
        }
    }
    std::ranges::sort(seconds);
    for (const std::size_t percentile : {50, 99}) {
        state.counters["p" + std::to_string(percentile) + "_ms"] =
            1000 * seconds.at((seconds.size() * percentile + 99) / 100 - 1);
    }
}

/// What the stopwatch paints, in the window's pixels. It is found by what it shows: "12.030".
ui::Rect StopwatchInk(Journey& game) {
    static const std::regex kTime("[0-9]+\\.[0-9]{3}");
    game.Stage().Settle();
    for (const ui::Stage::Item& item : game.Stage().Items()) {
        if (std::regex_match(item.component.Get()->Caption(), kTime)) {
            const QRectF window = game.Window().StageToWindow().mapRect(
                QRectF(item.ink.x, item.ink.y, item.ink.width, item.ink.height));
            return {window.x(), window.y(), window.width(), window.height()};
        }
    }
    throw std::runtime_error("No stopwatch on view");
}

/// Whether `inner` lies inside `outer`, give or take the margin of whole pixels that the window
/// adds to every area that it repaints.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    constexpr double kMargin = 3;
    const ui::Rect grown = outer.Grown(kMargin, kMargin);
    return inner.x >= grown.x && inner.y >= grown.y && inner.Right() <= grown.Right() &&
           inner.Bottom() <= grown.Bottom();
}

void StopwatchTick(benchmark::State& state, Journey* game) {
    constexpr int kTickMilliseconds = 40;
    OpenTestGame(*game, kFirstQuestionSet, {}, {});
    StartGame(*game);
    game->TakePaintedArea();
    int paintedElsewhere = 0;
    double busySeconds = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const std::clock_t start = std::clock();
        game->Advance(kTickMilliseconds);
        const ui::Rect painted = game->TakePaintedArea();
        busySeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        state.PauseTiming();
        if (!painted.Empty() && !Inside(painted, StopwatchInk(*game))) {
            ++paintedElsewhere;
        }
        state.ResumeTiming();
    }
    state.counters["core_percent"] =
        100 * busySeconds * 1000 / static_cast<double>(state.iterations() * kTickMilliseconds);
    state.counters["painted_elsewhere"] = paintedElsewhere;
}

void RunAt(int width, int height) {
    Journey game({.width = width, .height = height, .developerServer = true});
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "/";
    for (const GameStyle& style : kGameStyles) {
        const std::string name = size + std::string(style.name);
        benchmark::RegisterBenchmark(name.c_str(), TapToNextQuestion, &game, style.id)
            ->Iterations(kTapsPerStyle)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((size + "Stopwatch tick").c_str(), StopwatchTick, &game)
        ->Iterations(kTicks)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
}

}  // namespace

/// "results/next.json" with "-1280x800" is "results/next-1280x800.json".
std::string WithSuffix(const std::string& path, const std::string& suffix) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string suffixed = path;
    suffixed.insert(extension ? dot : path.size(), suffix);
    return suffixed;
}

}  // namespace quorvex::test

int main(int argc, char** argv) {
    // The stage's size is fixed for the life of the game, so each size gets a process of its own,
    // which writes a file of results of its own.
    for (const auto& [width, height] : {std::pair{1280, 800}, {2560, 1600}}) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            std::string suffix = "-" + std::to_string(width);
            suffix += "x" + std::to_string(height);
            std::vector<std::string> options(argv, argv + argc);
            for (std::string& option : options) {
                if (option.starts_with("--benchmark_out=")) {
                    option = quorvex::test::WithSuffix(option, suffix);
                }
            }
            std::vector<char*> pointers;
            pointers.reserve(options.size());
            for (std::string& option : options) {
                pointers.push_back(option.data());
            }
            int count = static_cast<int>(pointers.size());
            benchmark::Initialize(&count, pointers.data());
            quorvex::test::RunAt(width, height);
            return EXIT_SUCCESS;
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
