// The time from a screen's opener, or the tap that calls it, until the screen is painted with what
// the server sent for it; and the time from a resize of the window until the screen on view is
// laid out at the new size and painted. The whole game runs offscreen against the real server over
// loopback, on a clock that stands still: the delays that the game itself waits out take no time
// here.
//
// Target for the 99th percentile of each: 30 ms.

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/game_commands.h"
#include "game/game_records.h"
#include "journeys/knockout.h"
#include "journeys/single_player.h"
#include "platform/qt/qt_window.h"
#include "screen/windows.h"
#include "support/board_taps.h"
#include "training/catalogue.h"

namespace quorvex::test {
namespace {

using namespace std::chrono_literals;

constexpr int kOpenings = 30;
constexpr int kPreparingDelay = 250;
constexpr std::int64_t kTimeLimit = 100'000;
constexpr int kTickMilliseconds = 40;
/// The match page waits this long before it first shows itself.
constexpr int kMatchPageDelay = 750;

/// How a screen is reached: the steps before it, which are not timed, and its opening.
struct Opening {
    std::string name;
    std::function<void(Journey&)> before;
    std::function<void(Journey&)> open;
};

void FromHome(Journey& game) {
    s::ssHome();
    game.Settle();
}

Opening ByOpener(const std::string& name, W window) {
    return {name, FromHome, [window](Journey& game) { game.App().Open(window); }};
}

/// On the trainings' list, which sets the route of the games that follow.
void ToTrainings(Journey& game) {
    FromHome(game);
    game.App().Open(W::QX_TRAINING_SELECT);
    game.Settle();
}

void OpenTrainingPage(Journey& game) {
    game.App().ssTraining_Scores(cQX_List_Training::Page(1).front());
}

/// On the Times Tables training page.
void ToTraining(Journey& game) {
    ToTrainings(game);
    OpenTrainingPage(game);
    game.Settle();
}

/// On the play screen of a training game whose answers have been uploaded.
void ToUploaded(Journey& game) {
    ToTraining(game);
    game.Tap("Start");
    StartGame(game);
    AnswerQuestions(game);
}

void ToResults(Journey& game) {
    ToTraining(game);
    game.Tap("Start");
    PlayToResults(game);
}

/// The code of a match that the player, registered on the server and logged in, has created.
std::string matchCode;

/// On Home, logged in as a player with a match of their own; the first call registers the player
/// and creates the match by taps.
void ToHomeWithAMatch(Journey& game) {
    if (matchCode.empty()) {
        LogInAs(game, "Ada");
        OpenMatches(game);
        matchCode = CreateMatch(game, "Class 4B");
    }
    FromHome(game);
}

std::vector<Opening> Openings() {
    std::vector<Opening> openings{
        {"Home", [](Journey& game) { game.App().Open(W::QX_START); },
         [](Journey& game) { game.App().ssHome(false); }},
        ByOpener("Start", W::QX_START),
        ByOpener("Single Player", W::QX_START_SINGLE),
        ByOpener("Multiplayer", W::QX_START_MULTI),
        ByOpener("Instructions (match)", W::QX_INSTRUCTIONS_COMP),
        ByOpener("Instructions (custom)", W::QX_INSTRUCTIONS_CUSTOM),
        ByOpener("Instructions (training)", W::QX_INSTRUCTIONS_TRAINING),
        ByOpener("About", W::ABOUT),
        ByOpener("About the game", W::QX_ABOUT),
        ByOpener("Contact", W::CONTACT),
        ByOpener("Support", W::SUPPORT),
        ByOpener("Levels", W::QX_LEVELS_MAIN),
        {"Level track", FromHome, [](Journey& game) { game.App().ssLevels_LID(0); }},
        ByOpener("Training", W::QX_TRAINING_SELECT),
        {"Training page", FromHome,
         [](Journey& game) { game.App().ssTraining_Scores(cQX_List_Training::Page(1).front()); }},
        {"Login", FromHome, [](Journey& game) { game.App().ssUser_Login(std::nullopt); }},
        ByOpener("Password Reset", W::USER_RESET_PASSWORD),
        ByOpener("Register", W::USER_REGISTER_OR_EDIT),
        {"Security code", [](Journey& game) { game.App().Open(W::USER_REGISTER_OR_EDIT); },
         [](Journey& game) { game.App().Open(W::USER_REGISTER_SECURITY); }},
        {"Country", [](Journey& game) { game.App().Open(W::USER_REGISTER_OR_EDIT); },
         [](Journey& game) {
             game.App().ssUser_Popup_Countries([](int, const std::string&) {}, [] {});
         }},
        {"Game instructions", ToTraining, [](Journey& game) { game.Tap("Start"); }},
        {"Board",
         [](Journey& game) {
             ToTraining(game);
             game.Tap("Start");
         },
         [](Journey& game) {
             game.Tap("Start");
             game.Advance(kPreparingDelay);
         }},
        {"Results", ToUploaded, [](Journey& game) { game.Tap("Continue"); }},
        {"Correct Answers", ToResults, [](Journey& game) { game.Tap("View Correct Answers"); }},
        {"Game Timeout",
         [](Journey& game) {
             ToTraining(game);
             game.Tap("Start");
             StartGame(game);
             game.Advance(kTimeLimit - kTickMilliseconds);
         },
         [](Journey& game) { game.Advance(2 * kTickMilliseconds); }},
    };
    // Knockout matches are for registered players only.
    for (Opening opening : std::initializer_list<Opening>{
             {"Matches", {}, [](Journey& game) { game.App().ssMatches_List(SSID::QX_KNOCKOUT); }},
             {"Join Match",
              {},
              [](Journey& game) { game.App().ssMatch_Join(SSID::QX_KNOCKOUT, ""); }},
             {"Create Knockout", {}, [](Journey& game) { game.App().Open(W::QX_KNOCKOUT_CREATE); }},
             {"Match Created",
              {},
              [](Journey& game) { game.App().ssMatch_Create_Code(SSID::QX_KNOCKOUT, matchCode); }},
             {"Knockout match", {}, [](Journey& game) {
                  game.App().ssKnockout_Match(matchCode);
                  game.Advance(kMatchPageDelay);
              }}}) {
        opening.before = ToHomeWithAMatch;
        openings.push_back(std::move(opening));
    }
    // These need a player who has registered.
    for (const auto& [name, window] : std::initializer_list<std::pair<const char*, W>>{
             {"Logout", W::USER_LOGOUT},
             {"User Edit", W::USER_EDIT},
             {"Edit Details", W::USER_EDIT_DETAILS},
             {"Edit Password", W::USER_EDIT_PASSWORD},
             {"Edit Preferences", W::USER_EDIT_PREFERENCES},
             {"Teacher/Parent Email", W::USER_EDIT_TEACHER},
             {"Delete Account", W::USER_EDIT_DELETE}}) {
        openings.push_back({name,
                            [](Journey& game) {
                                PretendRegistered();
                                FromHome(game);
                            },
                            [window = window](Journey& game) { game.App().Open(window); }});
    }
    return openings;
}

/// Every opening of every screen.
std::vector<double> allMilliseconds;

/// `counted` names what was timed, and counts it.
void ReportPercentiles(benchmark::State& state, std::vector<double> milliseconds,
                       const std::string& counted) {
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = milliseconds.at(milliseconds.size() / 2);
    state.counters["p99_ms"] = milliseconds.at((milliseconds.size() * 99 + 99) / 100 - 1);
    state.counters["max_ms"] = milliseconds.back();
    state.counters[counted] = static_cast<double>(milliseconds.size());
}

void OpenScreen(benchmark::State& state, Journey* game, const Opening& opening) {
    std::vector<double> milliseconds;
    for ([[maybe_unused]] auto iteration : state) {
        opening.before(*game);
        game->TakePaintedArea();
        const std::optional<V> before = cV::Current();
        const auto start = std::chrono::steady_clock::now();
        opening.open(*game);
        const ui::Rect painted = game->TakePaintedArea();
        milliseconds.push_back((std::chrono::steady_clock::now() - start) / 1.0ms);
        state.SetIterationTime(milliseconds.back() / 1000);
        if (painted.Empty() || cV::Current() == before || !game->TakeFaults().empty()) {
            state.SkipWithError("The screen did not open");
            return;
        }
    }
    allMilliseconds.insert(allMilliseconds.end(), milliseconds.begin(), milliseconds.end());
    ReportPercentiles(state, std::move(milliseconds), "openings");
}

/// The sizes that a resize goes through in turn, ending where the game started.
constexpr std::array<std::pair<int, int>, 4> kResizes{
    {{1100, 900}, {1024, 768}, {2340, 1080}, {1280, 800}}};

/// A screen that the window is resized on, and how it is reached.
struct ResizedScreen {
    std::string name;
    std::function<void(Journey&)> reach;
};

std::vector<ResizedScreen> ResizedScreens() {
    return {
        {"Home", FromHome},
        {"Training page", ToTraining},
        // Last, since the game is left going.
        {"Board",
         [](Journey& game) {
             ToTraining(game);
             game.Tap("Start");
             StartGame(game);
         }},
    };
}

/// Every resize on every screen.
std::vector<double> allResizes;

void Resize(benchmark::State& state, Journey* game, const ResizedScreen& screen) {
    screen.reach(*game);
    if (!game->TakeFaults().empty()) {
        state.SkipWithError("The screen did not open");
        return;
    }
    std::vector<double> milliseconds;
    for (std::size_t next = 0; [[maybe_unused]] auto iteration : state) {
        const auto [width, height] = kResizes.at(next++ % kResizes.size());
        game->TakePaintedArea();
        const auto start = std::chrono::steady_clock::now();
        game->Window().resize(width, height);
        const ui::Rect painted = game->TakePaintedArea();
        milliseconds.push_back((std::chrono::steady_clock::now() - start) / 1.0ms);
        state.SetIterationTime(milliseconds.back() / 1000);
        const ui::Rect stage = game->Stage().Root().StageArea();
        if (painted.width < width || painted.height < height || stage.width != width ||
            stage.height != height || !game->TakeFaults().empty()) {
            state.SkipWithError("The stage did not follow the window");
            return;
        }
    }
    allResizes.insert(allResizes.end(), milliseconds.begin(), milliseconds.end());
    ReportPercentiles(state, std::move(milliseconds), "resizes");
}

/// Runs after the others, and adds up one kind of their measures.
void AllOf(benchmark::State& state, const std::vector<double>* milliseconds,
           const std::string& counted) {
    for ([[maybe_unused]] auto iteration : state) {
    }
    if (milliseconds->empty()) {
        state.SkipWithError("Nothing was measured");
        return;
    }
    ReportPercentiles(state, *milliseconds, counted);
}

}  // namespace
}  // namespace quorvex::test

int main(int argc, char** argv) {
    using namespace quorvex::test;
    benchmark::Initialize(&argc, argv);
    Journey game;
    const std::vector<Opening> openings = Openings();
    for (const Opening& opening : openings) {
        benchmark::RegisterBenchmark(opening.name.c_str(), OpenScreen, &game, opening)
            ->Iterations(kOpenings)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const ResizedScreen& screen : ResizedScreens()) {
        benchmark::RegisterBenchmark(("Resize on " + screen.name).c_str(), Resize, &game, screen)
            ->Iterations(kOpenings)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("All screens", AllOf, &allMilliseconds, "openings")->Iterations(1);
    benchmark::RegisterBenchmark("All resizes", AllOf, &allResizes, "resizes")->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
