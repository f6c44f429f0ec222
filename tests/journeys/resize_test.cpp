/*
 * Resizes the window and checks that the screens end up laid out as they should and that a game in
 * progress is not disturbed. The layout test plays twice: an earlier run at the target size writes
 * its layouts to a file, and a second run, started at another size, is resized on each screen and
 * compared with that file. Both walk through the same list of steps in order, because a step
 * starts from the screen that the last one left. The other test resizes during a training game and
 * plays it on to its results.
 */
#include <cmath>
#include <fstream>
#include <regex>

#include <QWidget>

#include "game/game_commands.h"
#include "journeys/single_player.h"
#include "platform/qt/qt_window.h"
#include "support/board_taps.h"
#include "support/layout_checks.h"
#include "support/scratch_folder.h"

namespace quorvex::test {
namespace {

using testing::IsSupersetOf;

// Differs from every size in the suite below, so that each resize really changes the window.
constexpr std::pair kFirstSize{1280, 800};

/// One thing on view, or the editor, where it lies on the stage.
struct Placed {
    std::string caption;
    ui::Rect area;
};

// Lets PrintToString show a layout readably when the comparison fails.
std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    const ui::Rect& area = placed.area;
    return out << '"' << placed.caption << "\" " << area.x << ',' << area.y << ' ' << area.width
               << 'x' << area.height;
}

/// Laid out alike, but for rounding.
bool Alike(const Placed& one, const Placed& other) {
    // Save writes six significant digits, so 1234.567 comes back as 1234.57; the tolerance takes
    // that in as well. A difference of 0.4 passes, one of 0.5 does not.
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.5; };
    return one.caption == other.caption && near(one.area.x, other.area.x) &&
           near(one.area.y, other.area.y) && near(one.area.width, other.area.width) &&
           near(one.area.height, other.area.height);
}

/// Everything on view from the bottom to the top, then the editor that stands in for a field.
std::vector<Placed> Layout(Journey& game) {
    game.Stage().Settle();
    std::vector<Placed> layout;
    for (const ui::Stage::Item& item : game.Stage().Items()) {
        layout.push_back({item.component.Get()->Caption(), item.area});
    }
    for (const QWidget* editor : game.Window().findChildren<QWidget*>()) {
        // findChildren also returns nested widgets. Only direct children count, as their geometry
        // is relative to the window itself.
        if (editor->isVisible() && editor->parentWidget() == &game.Window()) {
            const QRect area = editor->geometry();
            // The fixed caption keeps the text in the field out of the comparison, which is about
            // the place alone.
            layout.push_back(
                {"editor",
                 {static_cast<double>(area.x()), static_cast<double>(area.y()),
                  static_cast<double>(area.width()), static_cast<double>(area.height())}});
        }
    }
    return layout;
}

void Resize(Journey& game, std::pair<int, int> size) {
    game.Window().resize(size.first, size.second);
    game.Settle();
}

/// The screens whose layouts are compared, each reached from the one before.
const std::vector<std::pair<std::string, std::function<void(Journey&)>>>& Steps() {
    // The taps depend on the order: "dialog" needs the training page that "training" opened, and
    // "login" first has to cancel that dialog. A new step must start where the one before it ends.
    static const std::vector<std::pair<std::string, std::function<void(Journey&)>>> steps{
        {"home", [](Journey& /*game*/) {}},
        {"training",
         [](Journey& game) {
             OpenMode(game, Mode::Training);
             game.Tap("Times Tables");
         }},
        {"dialog", [](Journey& game) { game.Tap("Reset"); }},
        {"login",
         [](Journey& game) {
             game.Tap("Cancel");
             game.Tap("Home");
             game.Tap("Login");
             // Tapping the field brings up the editor, so that its place is compared too.
             game.Tap(*game.Fields().at(0));
         }},
    };
    return steps;
}

// Writes for each layout its number of items and then one line per item. The captions are quoted,
// since they may hold spaces or quotation marks that would break up the reading.
void Save(const std::filesystem::path& file, const std::vector<std::vector<Placed>>& layouts) {
    std::ofstream out(file);
    for (const auto& layout : layouts) {
        out << layout.size() << '\n';
        for (const auto& [caption, area] : layout) {
            out << std::quoted(caption) << ' ' << area.x << ' ' << area.y << ' ' << area.width
                << ' ' << area.height << '\n';
        }
    }
}

// Reads until no further count follows. A file that cannot be opened gives an empty list, which
// the size check in the test reports.
std::vector<std::vector<Placed>> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<Placed>> layouts;
    for (std::size_t count = 0; in >> count;) {
        std::vector<Placed>& layout = layouts.emplace_back(count);
        for (auto& [caption, area] : layout) {
            in >> std::quoted(caption) >> area.x >> area.y >> area.width >> area.height;
        }
    }
    return layouts;
}

class Resizing : public testing::TestWithParam<std::pair<int, int>> {
protected:
    // For "home" at 1024 by 768 this gives "home-resized-1024x768", apart from the "-fresh-" names
    // of the earlier run.
    std::string Name(const std::string& screen) const {
        return screen + "-resized-" + std::to_string(GetParam().first) + "x" +
               std::to_string(GetParam().second);
    }
};

TEST_P(Resizing, EveryScreenIsLaidOutAsAFreshStartAtTheNewSize) {
    const auto [width, height] = GetParam();
    ScratchFolder folder;
    const std::filesystem::path fresh = folder.Path() / "fresh-layouts";
    PlayEarlierRun({.width = width, .height = height, .dataFolder = folder.Path()},
                   [&](Journey& game) {
                       std::vector<std::vector<Placed>> layouts;
                       for (const auto& [name, reach] : Steps()) {
                           reach(game);
                           game.Snapshot(name + "-fresh-" + std::to_string(width) + "x" +
                                         std::to_string(height));
                           layouts.push_back(Layout(game));
                       }
                       // The layouts reach the second run through this file, in the folder that
                       // both runs share.
                       Save(fresh, layouts);
                   });
    const auto expected = Load(fresh);
    // Has to stop the test here, because the loop below indexes the expected layouts by step.
    ASSERT_EQ(expected.size(), Steps().size());

    Journey game(
        {.width = kFirstSize.first, .height = kFirstSize.second, .dataFolder = folder.Path()});
    for (std::size_t step = 0; step < Steps().size(); ++step) {
        const auto& [name, reach] = Steps()[step];
        SCOPED_TRACE(name);
        // Each screen is reached at the first size and resized only then; otherwise it would be
        // built at the new size from the second step on, and nothing would be tested.
        Resize(game, kFirstSize);
        reach(game);
        Resize(game, GetParam());
        game.Snapshot(Name(name));
        const std::vector<Placed> layout = Layout(game);
        // Compares the number and the order of the items too, so one that is missing, extra or
        // stacked differently fails.
        EXPECT_TRUE(std::ranges::equal(layout, expected[step], Alike))
            << testing::PrintToString(layout) << "\ninstead of\n"
            << testing::PrintToString(expected[step]);
    }
}

TEST_P(Resizing, AGameGoesOnWithoutLosingTimeOrATap) {
    const auto [width, height] = GetParam();
    Journey game({.width = kFirstSize.first, .height = kFirstSize.second});
    OpenMode(game, Mode::Training);
    game.Tap("Times Tables");
    game.Tap("Start");
    StartGame(game);
    const std::vector<int> choices =
        Choices(cSC_GQ_Get::GetTID_Game(), cSC_GQ_Get::GetQuestions(), kAllRight);
    // One question is answered before the resize, so at least one more is needed to tap after it.
    ASSERT_GT(choices.size(), 1U);
    ASSERT_NO_FATAL_FAILURE(TapChoice(game, 0, choices[0]));
    game.Advance(1000);
    const auto stopwatch = [&game] {
        for (const std::string& text : game.Texts()) {
            // The whole text has to match, so "1.000" is taken for the stopwatch, but "1.0" or
            // "3.0 seconds" is not.
            if (std::regex_match(text, std::regex(R"(\d+\.\d{3})"))) {
                return std::stod(text);
            }
        }
        ADD_FAILURE() << "No stopwatch on view: " << game;
        return 0.0;
    };
    const double before = stopwatch();

    // A drag sends one size after another before the game gets a word in.
    for (int step = 1; step <= 5; ++step) {
        // Multiplying before dividing makes the fifth step land on the target exactly. From 1280
        // to 1024 the first step gives 1280 - 256 / 5 = 1229 and the last 1280 - 256 = 1024.
        game.Window().resize(kFirstSize.first + (width - kFirstSize.first) * step / 5,
                             kFirstSize.second + (height - kFirstSize.second) * step / 5);
    }
    game.Settle();
    game.Advance(400);
    // The 400 milliseconds must have counted in full, give or take 41 milliseconds.
    EXPECT_NEAR(stopwatch(), before + 0.4, 0.041);
    ExpectEverythingFits(game, Name("board"));
    const ui::Rect whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Looks for one item that reaches both the top left and the bottom right corner of the window
    // without running past the latter, each with one unit to spare for rounding.
    EXPECT_TRUE(std::ranges::any_of(game.Stage().Items(), [&](const ui::Stage::Item& item) {
        return item.area.Grown(1, 1).Contains({whole.x, whole.y}) &&
               item.area.Grown(1, 1).Contains({whole.Right(), whole.Bottom()}) &&
               whole.Grown(1, 1).Contains({item.area.Right(), item.area.Bottom()});
    })) << "Nothing covers the whole window";

    // Question 0 was answered before the resize. Taps that still landed by the old layout would
    // miss their choices here.
    for (std::size_t question = 1; question < choices.size(); ++question) {
        ASSERT_NO_FATAL_FAILURE(TapChoice(game, static_cast<int>(question), choices[question]));
    }
    game.Tap("Continue");
    const std::string count = std::to_string(choices.size());
    // The clock moved on by 1000 and 400 milliseconds during the game, hence "1.400".
    EXPECT_THAT(game.Texts(),
                IsSupersetOf<std::vector<std::string>>({"Results", count + "/" + count, "1.400"}))
        << game;
}

// One size is narrower but taller than the first, one smaller both ways and one larger both ways.
INSTANTIATE_TEST_SUITE_P(Sizes, Resizing,
                         testing::Values(std::pair(1100, 900), std::pair(1024, 768),
                                         std::pair(2340, 1080)));

}  // namespace
}  // namespace quorvex::test
