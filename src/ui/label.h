#pragma once

#include <string>
#include <vector>

#include "ui/component.h"
#include "ui/line_breaks.h"

namespace quorvex::ui {

using platform::FontFamily;

struct TextStyle {
    double size = 100;
    Colour colour = platform::kWhite;
    /// With a width the text wraps; without one it is as wide as its longest line.
    Length width{};
    Align align = Align::Start;
    FontFamily family = FontFamily::FF_Default;
    /// Instead of wrapping, a text that is too wide is drawn smaller: for names and titles.
    bool shrinkToFit = false;
};

/// Plain text. Where its colour is too close to what lies under it, it gets a thin halo.
class Label : public Component {
public:
    explicit Label(std::string text = {}, const TextStyle& style = {});

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { Change(text_, text); }
    Colour TextColour() const { return colour_; }
    void SetColour(Colour colour) { Change(colour_, colour); }
    void SetFontSize(double size) { Change(font_.size, size); }

    std::string Caption() const override { return text_; }

protected:
    double MeasureContent(Axis axis) override;
    bool Paints() const override { return !text_.empty(); }
    void Paint(const PaintContext& context) const override;
    Rect Ink() const override;

private:
    double WidestLine() const;

    std::string text_;
    platform::Font font_;
    Colour colour_;
    Align align_;
    bool shrinkToFit_;
    std::vector<Line> lines_;
};

}  // namespace quorvex::ui
