#pragma once

#include <string_view>

namespace quorvex::platform {

/// The four embedded font families.
enum class FontFamily {
    FF_Default,  ///< Running text.
    FF_Title,    ///< Titles and captions.
    FF_Combo,    ///< Combo boxes.
    FF_Score,    ///< Figures, codes and typed text: digits of equal width, distinct I, l and 1.
};

struct Font {
    FontFamily family = FontFamily::FF_Default;
    double size = 100;

    bool operator==(const Font&) const = default;

    /// Every family is set on lines of the same height, so that mixed rows share a baseline.
    double LineHeight() const { return size * 1.25; }
    /// From the top of a line down to its baseline.
    double Ascent() const { return size * 0.97; }
    Font Scaled(double scale) const { return {family, size * scale}; }
};

/// Measures text. All text in the game is plain UTF-8.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    /// The width of one line, in the units of the font's size.
    virtual double Width(std::string_view line, const Font& font) = 0;
};

}  // namespace quorvex::platform
