#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace quorvex::ui {

struct Line {
    std::string text;
    double width = 0;
};

/// Splits the text at its line feeds and, given a width, between words so that each line fits. A
/// word that is too long by itself is split too. There is always at least one line.
std::vector<Line> BreakLines(std::string_view text, const platform::Font& font,
                             std::optional<double> width);

/// The beginning of a text on one line that reaches across the width, and no more: clipped to the
/// width, it looks as the whole text would, however long that is.
std::string Beginning(std::string_view text, const platform::Font& font, double width);

}  // namespace quorvex::ui
