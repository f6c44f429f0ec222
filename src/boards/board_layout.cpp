/*
 * Breaks the boxes of a board into rows, finds a scale at which they fit and gives each box its
 * place. Both Load methods let FirstFit try areas from scale 1 downwards, with Rows numbering the
 * row of each box; they then rebuild the rows for the chosen area and have Position turn them into
 * points. Boxes keep their size in board units, so a smaller scale means a larger area.
 */
#include "boards/board_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "protocol/constants.h"

namespace quorvex {
namespace {

constexpr int kBoxHeight = G::QX_GQ_ELEMENT_HEIGHT_COMPLETE;
constexpr int kGap = DIM::GAME_SPACER_ELEMENTS;
constexpr int kGroupGap = DIM::GAME_SPACER_TOP_BOTTOM;
constexpr int kRowPitch = kBoxHeight + kGap;
/// A single top box with the room under it.
constexpr int kTopBlockHeight = kBoxHeight + 4 * kGroupGap;

constexpr double kScaleStep = 0.05;
constexpr double kScaleLimit = 0.01;

/// The play area in the units of a board drawn at `scale`.
struct Area {
    explicit Area(double boardScale)
        : scale(boardScale),
          width(static_cast<int>(DIM::GAME_WIDTH / boardScale)),
          height(static_cast<int>(DIM::GAME_HEIGHT / boardScale)) {}

    bool Holds(std::span<const double> widths) const {
        // Strictly less, to match Rows, which breaks a row as soon as its width reaches the limit.
        return std::ranges::all_of(widths, [this](double boxWidth) { return boxWidth < width; });
    }

    platform::Size Size() const {
        return {static_cast<double>(width), static_cast<double>(height)};
    }

    double scale;
    int width;
    int height;
};

/// The area at the largest scale that fits, or at the smallest scale when none does.
template <typename Test>
Area FirstFit(Test fits) {
    Area area(1);
    // The scales run 1, 0.95, 0.9 and so on down to about 0.05; the limit keeps the divisor away
    // from zero.
    while (!fits(area) && area.scale - kScaleStep > kScaleLimit) {
        area = Area(area.scale - kScaleStep);
    }
    return area;
}

int RowCount(std::span<const int> rows) {
    // Row numbers never decrease, so the last one gives the count. An empty group counts as one
    // row here, though its Height is 0.
    return rows.empty() ? 1 : rows.back() + 1;
}

int RowMaximum(int boxesLeft, std::optional<int> rowsLeft) {
    if (!rowsLeft || *rowsLeft < 0) {
        return std::numeric_limits<int>::max();
    }
    // Rounds up: 7 boxes over 2 rows allow (7 + 2 - 1) / 2 = 4 in the next one.
    return *rowsLeft == 0 ? 0 : (boxesLeft + *rowsLeft - 1) / *rowsLeft;
}

/// One group of boxes, broken into rows first by width alone and then evenly.
struct Group {
    Group(std::span<const double> widths, const Area& area)
        : tightRowCount(RowCount(cQX_Position_CM::Rows(widths, area.width))),
          rows(cQX_Position_CM::Rows(widths, area.width, tightRowCount)) {}

    int Height() const { return rows.empty() ? 0 : RowCount(rows) * kRowPitch - kGap; }

    // Must stay declared before rows: members are initialised in this order, and rows is computed
    // from it.
    int tightRowCount;
    std::vector<int> rows;
};

bool HeightOkay(int rowCount, const Area& area) {
    return rowCount * kRowPitch + kGroupGap < area.height;
}

double CentredX(double width, double areaWidth) {
    return std::trunc((areaWidth - width) / 2);
}

}  // namespace

// Fills rows greedily, and with rowsPrevious also caps the boxes in each. If 6 of 7 boxes fit side
// by side, the first pass gives 6 and 1; the second, told 2 rows, gives 4 and 3. A first box as
// wide as the row already moves to row 1.
std::vector<int> cQX_Position_CM::Rows(std::span<const double> widths, int rowWidth,
                                       std::optional<int> rowsPrevious) {
    int boxesLeft = static_cast<int>(widths.size());
    std::optional<int> rowsLeft = rowsPrevious;
    int row = 0;
    int count = 0;
    double runningWidth = 0;

    std::vector<int> rows;
    for (const double width : widths) {
        runningWidth = std::trunc(rows.empty() ? width : runningWidth + kGap + width);
        ++count;
        if (runningWidth >= rowWidth || count > RowMaximum(boxesLeft, rowsLeft)) {
            // The box that opens a row is not counted in it, so later rows may hold one more.
            runningWidth = std::trunc(width);
            ++row;
            boxesLeft -= count - 1;
            count = 0;
            if (rowsLeft) {
                --*rowsLeft;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<platform::Point> cQX_Position_CM::Position(std::span<const double> widths,
                                                       std::span<const int> rows, int rowWidth,
                                                       int top) {
    const std::size_t boxCount = std::min(widths.size(), rows.size());
    std::vector<platform::Point> places;
    while (places.size() < boxCount) {
        const std::size_t first = places.size();
        std::size_t end = first;
        // Starts one gap below zero, so that the first box of the row adds none.
        double total = -kGap;
        for (; end < boxCount && rows[end] == rows[first]; ++end) {
            total = std::trunc(total + kGap + widths[end]);
        }

        double x = CentredX(total, rowWidth);
        const double y = top + rows[first] * kRowPitch;
        for (const double width : widths.subspan(first, end - first)) {
            places.push_back({x, y});
            x = std::trunc(x + width + kGap);
        }
    }
    return places;
}

BoardLayout cQX_Position_Game_CAM::Load(std::span<const double> topWidths,
                                        std::span<const double> bottomWidths) {
    const Area area = FirstFit([&](const Area& tried) {
        const Group top(topWidths, tried);
        const Group bottom(bottomWidths, tried);
        // The even split can need more rows than the tight one when wide boxes come late, so both
        // counts must fit.
        return tried.Holds(topWidths) && tried.Holds(bottomWidths) &&
               HeightOkay(top.tightRowCount + bottom.tightRowCount, tried) &&
               HeightOkay(RowCount(top.rows) + RowCount(bottom.rows), tried);
    });

    const Group top(topWidths, area);
    const Group bottom(bottomWidths, area);
    // Centres both groups as one block. It can be negative when even the smallest scale did not
    // fit.
    const int topY = (area.height - (top.Height() + kGroupGap + bottom.Height())) / 2;
    const int bottomY = topY + top.Height() + kGroupGap;
    return {.scale = area.scale,
            .area = area.Size(),
            .top = cQX_Position_CM::Position(topWidths, top.rows, area.width, topY),
            .bottom = cQX_Position_CM::Position(bottomWidths, bottom.rows, area.width, bottomY)};
}

BoardLayout cQX_Position_Game_MC::Load(double topWidth, std::span<const double> bottomWidths) {
    const Area area = FirstFit([&](const Area& tried) {
        const Group bottom(bottomWidths, tried);
        const int rowCount = std::max(bottom.tightRowCount, RowCount(bottom.rows));
        return topWidth < tried.width && tried.Holds(bottomWidths) &&
               kTopBlockHeight + rowCount * kRowPitch - kGap < tried.height;
    });

    const Group bottom(bottomWidths, area);
    const int topY = (area.height - kTopBlockHeight - bottom.Height()) / 2;
    return {.scale = area.scale,
            .area = area.Size(),
            .top = {{CentredX(topWidth, area.width), static_cast<double>(topY)}},
            .bottom = cQX_Position_CM::Position(bottomWidths, bottom.rows, area.width,
                                                topY + kTopBlockHeight)};
}

// Fits a top box of another width into a finished layout, shrinking that box alone. With an area
// 1000 wide and a gap of 10, a box 1960 wide gets scale 980 / 1960 = 0.5 and x 10. Half the lost
// height is added to y, which keeps its middle in place. The layout must have a top box, or at(0)
// throws.
cQX_Position_Game_MC::TopBox cQX_Position_Game_MC::Load_WidthTop(const BoardLayout& layout,
                                                                 double topWidth) {
    const double areaWidth = layout.area.width;
    const double scale = topWidth < areaWidth ? 1 : (areaWidth - 2 * kGap) / topWidth;
    return {.position = {CentredX(topWidth * scale, areaWidth),
                         layout.top.at(0).y + std::trunc(kBoxHeight * (1 - scale) / 2)},
            .scale = scale};
}

}  // namespace quorvex
