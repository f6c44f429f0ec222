#include "ui/line_breaks.h"

#include <algorithm>

#include "platform/services.h"
#include "protocol/utf8.h"

namespace quorvex::ui {
namespace {

/// Absorbs the rounding between a width that was measured and the same width handed back.
constexpr double kSlack = 0.01;
/// No line of a wrapped text is tried longer than this, which keeps huge texts cheap.
constexpr std::size_t kLongestLine = 256;

Line Measured(std::u32string_view characters, const platform::Font& font) {
    std::string text = EncodeUtf8(characters);
    const double width = platform::GetTextMetrics().Width(text, font);
    return {std::move(text), width};
}

/// How many of the characters fit in the width: at least one.
std::size_t FittingLength(std::u32string_view rest, const platform::Font& font, double width) {
    const auto fits = [&](std::size_t count) {
        return Measured(rest.substr(0, count), font).width <= width + kSlack;
    };
    if (rest.size() <= kLongestLine && fits(rest.size())) {
        return rest.size();
    }
    std::size_t fitting = 1;
    for (std::size_t tooMany = std::min(rest.size(), kLongestLine); fitting + 1 < tooMany;) {
        const std::size_t middle = (fitting + tooMany) / 2;
        (fits(middle) ? fitting : tooMany) = middle;
    }
    return fitting;
}

/// How many of the characters go on the next line: at least one.
std::size_t NextLineLength(std::u32string_view rest, const platform::Font& font, double width) {
    const std::size_t fitting = FittingLength(rest, font, width);
    if (fitting == rest.size()) {
        return fitting;
    }
    const std::size_t space = rest.rfind(U' ', fitting);
    return space != std::u32string_view::npos && space > 0 ? space : fitting;
}

void Wrap(std::u32string_view rest, const platform::Font& font, double width,
          std::vector<Line>& lines) {
    while (!rest.empty()) {
        const std::size_t length = NextLineLength(rest, font, width);
        lines.push_back(Measured(rest.substr(0, length), font));
        rest.remove_prefix(std::min(rest.find_first_not_of(U' ', length), rest.size()));
    }
}

}  // namespace

std::vector<Line> BreakLines(std::string_view text, const platform::Font& font,
                             std::optional<double> width) {
    const std::u32string characters = DecodeUtf8(text);
    std::vector<Line> lines;
    for (std::size_t start = 0; start <= characters.size();) {
        const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
        const auto paragraph = std::u32string_view(characters).substr(start, end - start);
        if (paragraph.empty()) {
            lines.emplace_back();
        } else if (width) {
            Wrap(paragraph, font, *width, lines);
        } else {
            lines.push_back(Measured(paragraph, font));
        }
        start = end + 1;
    }
    return lines;
}

std::string Beginning(std::string_view text, const platform::Font& font, double width) {
    const std::u32string characters = DecodeUtf8(text);
    // One character more, which the clip cuts through.
    const std::size_t shown = FittingLength(characters, font, width) + 1;
    return shown >= characters.size()
               ? std::string(text)
               : EncodeUtf8(std::u32string_view(characters).substr(0, shown));
}

}  // namespace quorvex::ui
