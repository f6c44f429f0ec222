/*
 * Keeps a field's text, breaks it into lines and paints them whenever the device's editor is not
 * standing in. Measuring fills lines_ and painting only draws them, so a new text needs a layout
 * before it shows. Focus belongs to the stage, which sets editing_ and asks for an EditorRequest
 * while the focused field can be reached.
 */
#include "ui/text_field.h"

#include <algorithm>

#include "protocol/utf8.h"
#include "protocol/wipe.h"
#include "ui/stage.h"

namespace quorvex::ui {
namespace {

// In parts of the font size.
constexpr double kMarginAcross = 0.3;
constexpr double kMarginDown = 0.14;
constexpr double kRadius = 0.2;
constexpr double kFocusRing = 0.08;

constexpr int kDefaultLines = 5;

// Ids start at 1 and are not reused, so a new field differs from a destroyed one even at the same
// address.
std::uint64_t NextFieldId() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

TextField::TextField(Lines lines, const FieldStyle& style)
    : id_(NextFieldId()),
      font_{platform::FontFamily::FF_Score, style.size},
      rules_{.maxChars = style.maxChars,
             .allowed = style.allowed,
             .multiLine = lines == Lines::Several,
             .masked = style.masked,
             .editable = style.editable,
             .selectable = lines == Lines::Several} {
    SetSize(style.width, style.height);
}

void TextField::Wipe() {
    if (!text_.empty()) {
        InvalidateLayout();
        InvalidatePaint();
    }
    WipeText(text_);
}

void TextField::SetFocus() {
    WhenOnDisplay([this] { GetStage()->SetFocus(*this); });
}

bool TextField::HasFocus() const {
    return GetStage() != nullptr && GetStage()->Focus() == this;
}

std::string TextField::Caption() const {
    // One mask character for each code point, not each byte: an "é" of two bytes gives one.
    return rules_.masked
               ? EncodeUtf8(std::u32string(DecodeUtf8(text_).size(), platform::kMaskCharacter))
               : text_;
}

Rect TextField::TextArea() const {
    return OwnArea().Grown(-font_.size * kMarginAcross, -font_.size * kMarginDown);
}

double TextField::MeasureContent(Axis axis) {
    if (axis == Axis::Across) {
        // The text never widens the field.
        return 0;
    }
    // A line field shows only the beginning of its text, which may be far longer than it.
    lines_ = rules_.multiLine ? BreakLines(text_, font_, TextArea().width)
                              : std::vector<Line>{{Beginning(Caption(), font_, TextArea().width)}};
    // The height for the default number of lines plus both margins, which add 28 at a font size of
    // 100.
    return font_.LineHeight() * (rules_.multiLine ? kDefaultLines : 1) +
           2 * font_.size * kMarginDown;
}

void TextField::Paint(const PaintContext& context) const {
    const platform::Font font = font_.Scaled(context.scale);
    const double radius = font.size * kRadius;
    context.painter.Fill(context.area, radius,
                         rules_.editable ? platform::kWhite : palette::kPaper);
    if (HasFocus()) {
        context.painter.Outline(context.area, radius, font.size * kFocusRing, palette::kAccent);
    }
    // The editor draws the text from here on, over the fill and focus ring painted above.
    if (editing_) {
        return;
    }

    const Rect area = context.OnStage(TextArea());
    // At least one line is drawn. The .01 keeps a height of exactly five lines from being cut to
    // four by rounding.
    const auto room =
        static_cast<std::size_t>(std::max(1.0, area.height / font.LineHeight() + .01));
    // With 8 lines and room for 5, a log starts at index 3 and an editable field at 0.
    const std::size_t count = std::min(room, lines_.size());
    // What cannot be edited is a log, whose newest lines matter most.
    const std::size_t first = rules_.editable ? 0 : lines_.size() - count;
    double top = rules_.multiLine ? area.y : area.Centre().y - font.LineHeight() / 2;
    context.painter.Confine(area.Grown(font.size * kFocusRing, font.size * kMarginDown));
    for (std::size_t line = first; line < first + count; ++line) {
        context.painter.DrawText({area.x, top + font.Ascent()}, lines_[line].text, font,
                                 palette::kNight, std::nullopt);
        top += font.LineHeight();
    }
    // Lifts the clip, which would otherwise still hold for the components painted next.
    context.painter.Confine(std::nullopt);
}

void TextField::Tapped(Point stagePoint) {
    SetFocus();
    GetStage()->PlaceCaret(stagePoint);
}

platform::EditorRequest TextField::EditorRequest() const {
    // Mirrors TextArea in stage units, so the editor's text lies where Paint puts it. The text
    // goes over unmasked, and the rules carry the masking.
    const platform::Font font = font_.Scaled(StageScale());
    return {.field = id_,
            .area = StageArea().Grown(-font.size * kMarginAcross, -font.size * kMarginDown),
            .font = font,
            .colour = palette::kNight,
            .text = text_,
            .rules = rules_};
}

}  // namespace quorvex::ui
