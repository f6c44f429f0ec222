/*
 * Breaks a text into lines while it is measured and draws those lines when it is painted. Painting
 * relies on the lines of the last layout, so a new text or font size has to go through a layout
 * pass first.
 */
#include "ui/label.h"

#include <algorithm>

namespace quorvex::ui {
namespace {

constexpr double kLeastContrast = 3;

std::optional<Colour> Halo(Colour text, Colour backdrop) {
    if (text.Contrast(backdrop) >= kLeastContrast) {
        return std::nullopt;
    }
    // The halo contrasts with the text, not with the backdrop: white if the text stands out
    // against white, otherwise the dark colour.
    const bool dark = text.Contrast(platform::kWhite) >= kLeastContrast;
    return dark ? platform::kWhite : palette::kNight;
}

}  // namespace

Label::Label(std::string text, const TextStyle& style)
    : text_(std::move(text)),
      font_{style.family, style.size},
      colour_(style.colour),
      align_(style.align),
      shrinkToFit_(style.shrinkToFit) {
    SetWidth(style.width);
}

double Label::WidestLine() const {
    return lines_.empty() ? 0 : std::ranges::max_element(lines_, {}, &Line::width)->width;
}

double Label::MeasureContent(Axis axis) {
    if (axis == Axis::Across) {
        // The width wanted is that of the unwrapped text. These lines stay unless the height pass
        // wraps them.
        lines_ = BreakLines(text_, font_, std::nullopt);
        return WidestLine();
    }
    // Wrapping waits for the height pass, when the width is final. A label as wide as its content
    // has nothing to wrap.
    if (!shrinkToFit_ && Requested(Axis::Across).kind != Length::Kind::Content) {
        lines_ = BreakLines(text_, font_, OwnSize(Axis::Across));
    }
    return font_.LineHeight() * static_cast<double>(lines_.size());
}

void Label::Paint(const PaintContext& context) const {
    const double room = OwnSize(Axis::Across);
    // A widest line of 200 in a room of 150 is drawn at 0.75.
    const double shrink = shrinkToFit_ && WidestLine() > room ? room / WidestLine() : 1;
    const platform::Font font = font_.Scaled(shrink);
    const auto halo = Halo(colour_, context.backdrop);

    // Half the height lost by shrinking goes above the text, which keeps it centred in its line.
    double baseline = (font_.LineHeight() - font.LineHeight()) / 2 + font.Ascent();
    for (const Line& line : lines_) {
        const double spare = room - line.width * shrink;
        const double left = align_ == Align::Start ? 0 : align_ == Align::End ? spare : spare / 2;
        const Rect start = context.OnStage({left, baseline, 0, 0});
        context.painter.DrawText({start.x, start.y}, line.text, font.Scaled(context.scale), colour_,
                                 halo);
        baseline += font_.LineHeight();
    }
}

Rect Label::Ink() const {
    // Accents, tails and the halo reach a little beyond the lines.
    const double height = font_.LineHeight() * static_cast<double>(lines_.size());
    return Rect{0, 0, OwnSize(Axis::Across), height}.Grown(font_.size * 0.2, font_.size * 0.2);
}

}  // namespace quorvex::ui
