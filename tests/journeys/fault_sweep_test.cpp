#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>

#include <gmock/gmock.h>

#include "game/game_commands.h"
#include "journeys/knockout.h"
#include "journeys/registering.h"
#include "protocol/return_codes.h"
#include "support/board_taps.h"
#include "support/journey.h"
#include "support/scratch_folder.h"
#include "support/scripted_peer.h"
#include "support/solver.h"

// One player's story, from the first start through a game, a registration, a game on the new
// account and a match, told once for every exchange with that exchange broken. Each break must end
// in a retry or in an alert whose Try Again leads on, and the account and its plays must come
// through.
namespace quorvex::test {
namespace {

const std::string kName = "Zoe";
const std::string kEmail = EmailOf(kName);
const std::string kMatch = "Class 4B";
const std::string kWaiting = "Waiting for others players to catch up...";

/// Longer than any wait of the game's own, resends and time-outs included.
constexpr int kPatience = 40'000;
constexpr int kPause = 500;

/// An alert is up, and the step must begin again after Try Again.
struct Interrupted {};

/// What a player sees and does, step by step.
class Story {
public:
    explicit Story(Journey& game) : game_(game) {}

    void Tell() {
        Step([this] { Await("Welcome!"); });
        Step([this] { PlayTraining(); });
        Step([this] { Register(); });
        Step([this] { PlayTraining(); });
        Step([this] { PlayMatch(); });
        Step([this] { CheckAccount(); });
    }

    /// A later start on the same folder finds the same account with the same plays.
    void CheckAfterRestart(int plays) {
        Step([&] {
            CheckHome();
            OpenTimesTables();
            EXPECT_EQ(Plays(), plays);
        });
    }

    int alerts = 0;
    /// On the account, at the end of the story.
    int plays = 0;

private:
    /// Runs a step until it is done, beginning it again after each alert.
    void Step(const std::function<void()>& step) {
        for (;;) {
            try {
                step();
                return;
            } catch (const Interrupted&) {
                if (++alerts > 3) {
                    throw std::runtime_error("Try Again keeps ending on an alert");
                }
                game_.TakeFaults();
                game_.Tap("Try Again");
            }
        }
    }

    bool Alerted() { return game_.Shows("Try Again"); }

    /// Waits as a player would, with the clock running, until the condition holds.
    void AwaitThat(const std::function<bool()>& condition, const std::string& what) {
        for (int waited = 0;; waited += kPause) {
            if (Alerted()) {
                throw Interrupted{};
            }
            if (condition()) {
                return;
            }
            if (waited > kPatience) {
                throw std::runtime_error("Neither " + what + " nor an alert came: " +
                                         testing::PrintToString(game_.Texts()));
            }
            game_.Advance(kPause);
        }
    }

    void Await(const std::string& caption) {
        AwaitThat([&] { return game_.Shows(caption); }, '"' + caption + '"');
    }

    /// Taps what has that caption and acts on a tap, and not a title that reads the same.
    void Do(const std::string& caption, std::size_t position = 0) {
        std::vector<ui::Component*> buttons;
        AwaitThat(
            [&] {
                buttons.clear();
                for (ui::Component* component : game_.FindAll(caption)) {
                    if (game_.Stage().Tappable(component->StageArea().Centre())) {
                        buttons.push_back(component);
                    }
                }
                return buttons.size() > position;
            },
            "the button \"" + caption + '"');
        game_.Tap(*buttons[position]);
    }

    void GoHome() {
        // After Try Again, the results of a game whose answer was lost on the way come first.
        AwaitThat([this] { return game_.Shows("Home") || game_.Shows("Results"); },
                  "Home or the results");
        if (game_.Shows("Results")) {
            Do("Continue");
        }
        Do("Home");
        Await("Welcome!");
    }

    void OpenTimesTables() {
        GoHome();
        Do("Start");
        Do("Single Player");
        Do("Go", 1);
        Do("Times Tables");
        Await("Reset All");
    }

    void PlayTraining() {
        OpenTimesTables();
        const int before = Plays();
        Do("Start");
        PlayGame();
        AwaitThat([&] { return Plays() > before; }, "one play more");
        ++playsSeen_;
    }

    /// From the instructions to the mode's own screen.
    void PlayGame() {
        Await("Instructions");
        Do("Start");
        AwaitThat([this] { return ShownBoard(game_) != nullptr; }, "the board");
        const auto choices = Choices(cSC_GQ_Get::GetTID_Game(), cSC_GQ_Get::GetQuestions());
        game_.Advance(2000);
        for (int question = 0; const int choice : choices) {
            if (Alerted()) {
                throw Interrupted{};
            }
            TapChoice(game_, question++, choice);
        }
        Do("Continue");
        Await("Results");
        Do("Continue");
    }

    void OpenMatch() {
        GoHome();
        Do("Start");
        Do("Multiplayer");
        Do("Go");
        Await("Join");
        if (game_.Shows(kMatch)) {
            Do(kMatch);  // Created before the break.
        } else {
            Do("Create");
            AwaitThat([this] { return !game_.Fields().empty(); }, "the form");
            game_.Fill(0, kMatch);
            Do("Create");
            Await("Join Code:");
            Do("Continue");
        }
        AwaitThat([this] { return game_.Shows("Play") || game_.Shows(kWaiting); }, "the match");
    }

    void PlayMatch() {
        OpenMatch();
        if (game_.Shows(kWaiting)) {
            return;  // Played before the break.
        }
        Do("Play");
        PlayGame();
        Await(kWaiting);
    }

    void Register() {
        GoHome();
        if (game_.Shows("Logout")) {
            return;  // The registration went through before the break.
        }
        Do("Register");
        Await("Email-Login");
        FillIn(game_, {kEmail, kPassword, kName});
        Do("Continue");
        std::string code;
        AwaitThat([&] { return !(code = SecurityCodeOnView()).empty(); }, "the security code");
        game_.Fill(0, code);
        Do("Register");
        AwaitThat(
            [this] {
                return game_.Shows("New user added") || game_.Shows("Email-Login already exists!");
            },
            "the registration's answer");
        const bool taken = game_.Shows("Email-Login already exists!");
        Do("Okay");
        if (taken) {
            // Registered before the break, and not told so: as a player would, log in.
            GoHome();
            Do("Login");
            Await("Email-Login:");
            FillIn(game_, {kEmail, kPassword});
            Do("Login");
        }
        GoHome();
        if (!game_.Shows("Logout")) {
            throw std::runtime_error("Not logged in after the registration");
        }
    }

    void CheckHome() {
        GoHome();
        EXPECT_THAT(game_.Texts(),
                    testing::IsSupersetOf(std::vector<std::string>{"Welcome!", kName, "Logout"}));
    }

    void CheckAccount() {
        CheckHome();
        OpenTimesTables();
        plays = Plays();
        // A game whose result was lost on the way back still counts on the server.
        EXPECT_GE(plays, playsSeen_);
        EXPECT_LE(plays, playsSeen_ + alerts);

        OpenMatch();
        EXPECT_TRUE(game_.Shows(kWaiting)) << game_;
        const std::vector<ShownRow> scoreboard = Scoreboard();
        ASSERT_EQ(scoreboard.size(), 1U);
        EXPECT_EQ(scoreboard[0].name, kName);
        EXPECT_NE(scoreboard[0].score, "");
    }

    /// The plays of the training on view.
    int Plays() {
        static const std::regex kPlays("([0-9]+) plays");
        for (const std::string& text : game_.Texts()) {
            if (std::smatch match; std::regex_match(text, match, kPlays)) {
                return std::stoi(match[1]);
            }
        }
        return -1;
    }

    Journey& game_;
    int playsSeen_ = 0;
};

/// How a telling went.
struct Telling {
    std::size_t exchanges = 0;
    int alerts = 0;
    /// Of each exchange, the command id, or the request code of one that is no command.
    std::vector<int> commands{};
};

/// Tells the story in a process of its own, through the peer, and checks it after a restart.
Telling TellStory(const std::function<void(ScriptedPeer&)>& preparePeer) {
    const ScratchFolder folder;
    const auto record = folder.Path() / "telling";
    PlayEarlierRun({.dataFolder = folder.Path(), .preparePeer = preparePeer}, [&](Journey& game) {
        Story story(game);
        story.Tell();
        std::ofstream out(record);
        out << story.plays << ' ' << game.Peer().requests.size() << ' ' << story.alerts;
        for (const PeerRequest& request : game.Peer().requests) {
            out << ' ' << (request.commandId < 0 ? request.code : request.commandId);
        }
    });
    Telling telling;
    int plays = 0;
    std::ifstream in(record);
    in >> plays >> telling.exchanges >> telling.alerts;
    for (int command = 0; in >> command;) {
        telling.commands.push_back(command);
    }
    PlayEarlierRun({.dataFolder = folder.Path()},
                   [plays](Journey& game) { Story(game).CheckAfterRestart(plays); });
    return telling;
}

Mischief Halfway(const std::function<Mischief(std::size_t)>& mischief) {
    return [mischief](const Bytes& reply) { return mischief(reply.size() / 2)(reply); };
}

struct Break {
    std::string name;
    Mischief mischief;
    /// A refusal may be what a screen takes in its stride, as a list that keeps its totals does.
    bool alwaysNoticed = true;
};

std::ostream& operator<<(std::ostream& out, const Break& spoil) {
    return out << spoil.name;
}

/// The offset of the reply's check byte.
constexpr std::size_t kCheckByte = 5;

const Break kBreaks[] = {
    {"Drop", mischief::Drop()},
    {"Stall", mischief::Stall()},
    {"Truncate", Halfway([](std::size_t at) { return mischief::Drop(at); })},
    {"DamageHeader", mischief::Damage(kCheckByte)},
    {"DamageBody", Halfway([](std::size_t at) { return mischief::Damage(at); })},
    {"ErrorStatus", mischief::Status(G::BC_RESPONSE_ERROR)},
    {"ErrorCode", mischief::ReturnCode(RC::ERROR), false},
};

/// Each break's exchanges are shared out over this many tests, which run side by side.
constexpr int kShares = 3;

class FaultSweep : public testing::TestWithParam<std::tuple<Break, int>> {};

TEST_P(FaultSweep, EveryExchangeBrokenEndsInARetryOrAnAlertAndLosesNothing) {
    const Break& spoil = std::get<0>(GetParam());
    const int share = std::get<1>(GetParam());
    const Telling clean = TellStory([](ScriptedPeer&) {});
    ASSERT_GT(clean.exchanges, 10U);
    ASSERT_EQ(clean.alerts, 0);
    for (std::size_t broken = share; broken < clean.exchanges && !HasFailure(); broken += kShares) {
        SCOPED_TRACE(spoil.name + " of exchange " + std::to_string(broken) + ", command " +
                     std::to_string(clean.commands.at(broken)));
        const Telling telling =
            TellStory([&](ScriptedPeer& peer) { peer.Spoil(broken, spoil.mischief); });
        // Asked again, or begun again after Try Again: either way the break was noticed.
        if (spoil.alwaysNoticed) {
            EXPECT_GT(telling.exchanges, clean.exchanges);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, FaultSweep,
                         testing::Combine(testing::ValuesIn(kBreaks), testing::Range(0, kShares)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::to_string(std::get<1>(info.param) + 1) + "of" +
                                    std::to_string(kShares);
                         });

}  // namespace
}  // namespace quorvex::test
