/*
 * Shows a player's attempts and completed levels side by side, in two tables of the same nested
 * class. `Attempts` and `Completed` turn their records into rows of text cells, and `Table::Load`
 * rebuilds the visible lines from them. The cells of a row must stand in the order of that table's
 * column array, since they are matched by position alone.
 */
#include "levels/track_history.h"

#include <algorithm>

#include "foundation/scores.h"

namespace quorvex {
namespace {

struct Column {
    const char* title;
    double width;
};

// The widths add up to 1300 here and 1610 below, within the table widths of 1650 and 1750 that the
// constructor passes. A new or wider column has to fit in what is left.
constexpr Column kAttemptColumns[] = {{"Level", 325}, {"Required", 475}, {"Score", 500}};
constexpr Column kCompletedColumns[] = {
    {"Level", 300}, {"Attempts", 450}, {"Average", 450}, {"Players", 410}};

constexpr ui::Colour kPassed = 0x88CC88;
constexpr ui::Colour kFailed = 0xBB3333;

struct Cell {
    std::string text;
    ui::Colour colour = platform::kWhite;
};
using Row = std::vector<Cell>;

Node<ui::Box> CellView(const Cell& cell, double width) {
    // Red would be lost on the window's blue.
    const ui::Colour plate = cell.colour == kFailed ? palette::kPaper : platform::kTransparent;
    // The plate is 40 narrower than its column and, at 102, lower than the row's 114, so that
    // coloured plates in neighbouring cells do not touch. Long figures shrink instead of widening
    // the column.
    return HB({.width = width, .height = Full, .align = Centre, .verticalAlign = Middle},
              Plate({.width = width - 40, .height = 102, .padding = 0, .background = plate},
                    Figures(cell.text, {.size = 90,
                                        .colour = cell.colour,
                                        .width = Full,
                                        .align = Centre,
                                        .shrinkToFit = true})));
}

}  // namespace

/// A framed table of a few rows under a heading, or a notice while it has none.
class Levels_LID_Previous::Table : public Canvas {
public:
    // `columns` is kept as a span, which owns nothing, so the array behind it must outlive the
    // table. The two arrays in use are constants with static storage.
    Table(double width, std::span<const Column> columns, const std::string& notice)
        : columns_(columns) {
        auto heading = HB({.gap = 0});
        for (const Column& column : columns) {
            heading->Add(
                Text(column.title,
                     {.size = 75, .colour = 0xCCCCCC, .width = column.width, .align = Centre}));
        }
        // The row area has a fixed height of 9 * 114 = 1026, so the heading stays put when there
        // are few rows. The list and the notice are both built now, and `Load` chooses between
        // them.
        Add(Framed(
            VW({.width = width, .height = 1200},
               VB({.gap = 5},  //
                  std::move(heading), VB({.height = COUNT * kRowHeight, .gap = 0}).Keep(rows_))
                   .Keep(Items),
               VB(Text(notice, {.size = 115}), SpacerDown(200)).Keep(Zero)),
            10));
    }

    void Load(std::span<const Row> rows) {
        // Old lines have to go first, or each new load would add its rows below the previous ones.
        rows_->RemoveAll();
        // Rows beyond the ninth are left out: of 12 rows, the first 9 are shown in the order
        // given.
        for (const Row& row : rows.first(std::min(rows.size(), COUNT))) {
            auto line = HB({.height = kRowHeight, .gap = 0});
            for (std::size_t position = 0; const Column& column : columns_) {
                // `at` throws if a row has fewer cells than the table has columns; surplus cells
                // would be ignored.
                line->Add(CellView(row.at(position++), column.width));
            }
            rows_->Add(std::move(line));
        }
        cVisible::Set(Items, !rows.empty());
        cVisible::Set(Zero, rows.empty());
    }

private:
    static constexpr std::size_t COUNT = 9;
    static constexpr double kRowHeight = 114;

    std::span<const Column> columns_;
    ui::Box* Items = nullptr;
    ui::Box* rows_ = nullptr;
    ui::Box* Zero = nullptr;
};

Levels_LID_Previous::Levels_LID_Previous() {
    Add(HB({.gap = 70},
           Make<Table>(1650, kAttemptColumns, "No previous attempts!")
               .Keep(Levels_LID_Previous_Attempts),
           Make<Table>(1750, kCompletedColumns, "No completed levels!")
               .Keep(Levels_LID_Previous_Completed)));
}

void Levels_LID_Previous::Attempts(std::span<const LevelAttempt> attempts) {
    std::vector<Row> rows;
    for (const LevelAttempt& attempt : attempts) {
        // Reaching the required score exactly counts as a pass: 7000 against 7000 is green, 6999
        // is red.
        const bool passed = attempt.nScore >= attempt.nRequired;
        rows.push_back({{std::to_string(attempt.nLevel + 1)},
                        {cScore::Format(attempt.nRequired)},
                        {cScore::Format(attempt.nScore), passed ? kPassed : kFailed}});
    }
    Levels_LID_Previous_Attempts->Load(rows);
}

void Levels_LID_Previous::Completed(std::span<const CompletedLevel> levels) {
    std::vector<Row> rows;
    for (const CompletedLevel& level : levels) {
        rows.push_back({{std::to_string(level.nLevel + 1)},
                        {std::to_string(level.nAttempts)},
                        {std::to_string(level.finishers.nAverage)},
                        {std::to_string(level.finishers.nPlayers)}});
    }
    Levels_LID_Previous_Completed->Load(rows);
}

}  // namespace quorvex
