#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>

#include <gmock/gmock.h>

#include "journeys/knockout.h"
#include "support/journey.h"

// A player who taps, double taps and types anywhere, and lets time jump, against the real server.
// Whatever it does, the game must neither fail nor leave it on a screen without a way on.
namespace quorvex::test {
namespace {

/// Replays one seed: QUORVEX_SEED=n, with a filter for any one of the seeds below.
std::uint32_t SeedToPlay(std::uint32_t given) {
    const char* chosen = std::getenv("QUORVEX_SEED");
    return chosen == nullptr ? given
                             : static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10));
}

/// QUORVEX_STEPS=n plays longer by hand.
int StepsToPlay() {
    const char* chosen = std::getenv("QUORVEX_STEPS");
    return chosen == nullptr ? 2000 : std::atoi(chosen);
}

/// Real clock jumps: a tick, the preparing delay, a resend, start-up's waits, the game's time-out.
constexpr std::array kJumps{40, 250, 250, 1000, 3100, 4500, 10'000, 101'000};

/// Texts a child, a cat on the keyboard or a stranger might type.
const std::array<std::string, 10> kTypings{
    "7", "42",   "ann@school.example", "pink-otter",         "Zoë", "😀∑ñ",
    " ", "-0.5", "%s%n\\\"'; DROP",    std::string(300, 'w')};

constexpr std::array kKeys{Key::Enter,     Key::Tab,  Key::BackTab,
                           Key::Backspace, Key::Left, Key::Home};

bool WayBack(const ui::Component* component) {
    static const std::array<std::string, 5> kBack{"Home", "Back arrow", "Back", "Cancel Game",
                                                  "Cancel"};
    return component != nullptr && std::ranges::find(kBack, component->Caption()) != kBack.end();
}

/// The centres of what a tap there would act on: buttons, tiles, Back and Home.
std::vector<ui::Point> WaysOn(Journey& game) {
    game.Settle();
    const platform::Size size = game.Stage().GetWindow().StageSize();
    const ui::Rect window{0, 0, size.width, size.height};
    std::vector<ui::Point> ways;
    for (const ui::Stage::Item& item : game.Stage().Items()) {
        if (!item.takesTaps ||
            dynamic_cast<const ui::TextField*>(item.component.Get()) != nullptr) {
            continue;
        }
        const ui::Point centre = item.area.Centre();
        if (window.Contains(centre) && game.Stage().Tappable(centre)) {
            ways.push_back(centre);
        }
    }
    return ways;
}

class RandomPlayer {
public:
    RandomPlayer(Journey& game, std::uint32_t seed) : game_(game), random_(seed) {}

    void Play(int steps) {
        for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
            TakeStep();
            const auto faults = game_.TakeFaults();
            ASSERT_THAT(faults, testing::IsEmpty()) << Story();
            ASSERT_FALSE(game_.Shows("Application Error!")) << Story() << '\n' << game_;
            ASSERT_TRUE(FindWayOn()) << "No way on. " << Story() << '\n' << game_;
        }
    }

    /// The last steps, for the message of a failure.
    std::string Story() const {
        std::ostringstream out;
        out << "Steps so far:";
        const std::size_t first = steps_.size() > 12 ? steps_.size() - 12 : 0;
        for (std::size_t step = first; step < steps_.size(); ++step) {
            out << "\n  " << step << ": " << steps_[step];
        }
        return out.str();
    }

private:
    void TakeStep() {
        const int roll = Below(100);
        if (OnlyWaysBack() && Below(3) != 0) {
            // As on the way into a game, where a player waits for the first question.
            steps_.push_back("wait 500 ms");
            game_.Advance(500);
        } else if (roll < 55) {
            const ui::Point point = AWayOn();
            Note("tap", point);
            game_.Tap(point);
        } else if (roll < 67) {
            const ui::Point point = Anywhere();
            Note("tap", point);
            game_.Tap(point);
        } else if (roll < 75) {
            const ui::Point point = Below(2) == 0 ? AWayOn() : Anywhere();
            Note("double tap", point);
            game_.DoubleTap(point);
        } else if (roll < 85) {
            const std::string& text = kTypings.at(Below(kTypings.size()));
            TapAField();
            steps_.push_back("type \"" + text.substr(0, 20) + "\"");
            if (Below(4) == 0) {
                game_.Paste(text);
            } else {
                game_.Type(text);
            }
        } else if (roll < 88) {
            const Key key = kKeys.at(Below(kKeys.size()));
            steps_.push_back("key " + std::to_string(static_cast<int>(key)));
            game_.Press(key);
        } else if (roll < 93) {
            PlayOnASlowServer();
        } else {
            const int jump = kJumps.at(Below(kJumps.size()));
            steps_.push_back("wait " + std::to_string(jump) + " ms");
            game_.Advance(jump);
        }
    }

    /// Taps on while the server's answers are on their way, as they may be for a second or more.
    void PlayOnASlowServer() {
        const int jump = kJumps.at(Below(kJumps.size()));
        steps_.push_back("slow server for " + std::to_string(jump) + " ms:");
        game_.HoldReplies();
        for (int tap = Below(3); tap >= 0; --tap) {
            const ui::Point point = AWayOn();
            Note("  tap", point);
            game_.Tap(point);
        }
        game_.Advance(jump);
        game_.ReleaseReplies();
    }

    void TapAField() {
        const auto fields = game_.Fields();
        if (!fields.empty()) {
            game_.Tap(*fields.at(Below(fields.size())));
        }
    }

    /// Waiting screens have none until their time is up.
    bool FindWayOn() {
        for (int waited = 0; waited <= 30'000; waited += 500) {
            if (!WaysOn(game_).empty()) {
                return true;
            }
            game_.Advance(500);
        }
        return false;
    }

    bool OnlyWaysBack() {
        return std::ranges::all_of(
            WaysOn(game_), [this](ui::Point way) { return WayBack(game_.Stage().HitTest(way)); });
    }

    /// Ways back are taken less often, so that the player gets deep into the game.
    ui::Point AWayOn() {
        const auto ways = WaysOn(game_);
        for (int tries = 0; tries < 8 && !ways.empty(); ++tries) {
            const ui::Point way = ways.at(Below(ways.size()));
            if (!WayBack(game_.Stage().HitTest(way)) || Below(6) == 0) {
                return way;
            }
        }
        return ways.empty() ? Anywhere() : ways.at(Below(ways.size()));
    }

    ui::Point Anywhere() {
        const platform::Size size = game_.Stage().GetWindow().StageSize();
        return {Fraction() * size.width, Fraction() * size.height};
    }

    void Note(const char* action, ui::Point point) {
        std::ostringstream out;
        out << action << " at " << static_cast<int>(point.x) << ',' << static_cast<int>(point.y);
        if (const ui::Component* hit = game_.Stage().HitTest(point)) {
            out << " \"" << hit->Caption() << '"';
        }
        steps_.push_back(out.str());
    }

    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    int Below(int bound) { return static_cast<int>(Below(static_cast<std::size_t>(bound))); }
    double Fraction() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    Journey& game_;
    std::mt19937 random_;
    std::vector<std::string> steps_;
};

class RandomPlayerTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlayerTest, NeverFailsAndAlwaysLeavesAWayOn) {
    const std::uint32_t seed = SeedToPlay(GetParam());
    SCOPED_TRACE("Replay with QUORVEX_SEED=" + std::to_string(seed));
    // The three window sizes that the game is made for, in turn.
    constexpr std::array<std::array<int, 2>, 3> kSizes{{{1280, 800}, {1024, 768}, {2340, 1080}}};
    const auto [width, height] = kSizes.at(seed % kSizes.size());
    Journey game({.width = width, .height = height});
    // Half the seeds play as a registered player, who may also play matches.
    if (seed % 2 == 0) {
        LogInAs(game, "Ann");
    }
    RandomPlayer player(game, seed);
    try {
        player.Play(StepsToPlay());
    } catch (const std::exception& error) {
        FAIL() << error.what() << '\n' << player.Story();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayerTest, testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace quorvex::test
