#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace quorvex {

/// Where a board's boxes go, in the board's own unscaled units, and the scale at which they fit
/// the play area.
struct BoardLayout {
    double scale = 1;
    /// The play area as the board sees it at that scale.
    platform::Size area;
    std::vector<platform::Point> top;
    std::vector<platform::Point> bottom;
};

/// Splits boxes into rows and centres each row.
namespace cQX_Position_CM {

/// The row number of each box. Without `rowsPrevious` only the width breaks rows; with the row
/// count of that first pass the boxes are spread more evenly.
std::vector<int> Rows(std::span<const double> widths, int rowWidth,
                      std::optional<int> rowsPrevious = std::nullopt);

/// The place of each box, the first row lying at `top`.
std::vector<platform::Point> Position(std::span<const double> widths, std::span<const int> rows,
                                      int rowWidth, int top);

}  // namespace cQX_Position_CM

/// The layout of the Click and Match board: one group of boxes above another.
namespace cQX_Position_Game_CAM {

BoardLayout Load(std::span<const double> topWidths, std::span<const double> bottomWidths);

}  // namespace cQX_Position_Game_CAM

/// The layout of the Multiple Choice and Multiple Click boards: one box above a group.
namespace cQX_Position_Game_MC {

BoardLayout Load(double topWidth, std::span<const double> bottomWidths);

struct TopBox {
    platform::Point position;
    double scale = 1;
};

/// Centres a top box of another width in a finished layout, shrinking it if it is too wide.
TopBox Load_WidthTop(const BoardLayout& layout, double topWidth);

}  // namespace cQX_Position_Game_MC

}  // namespace quorvex
