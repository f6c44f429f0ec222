#pragma once

#include <functional>
#include <string>

#include "platform/window.h"
#include "ui/component.h"
#include "ui/line_breaks.h"

namespace quorvex::ui {

struct FieldStyle {
    double size = 120;
    Length width = 1600;
    /// Without one, a field is one line high, or five if it takes several.
    Length height{};
    int maxChars = 0;  ///< 0 for no limit.
    bool masked = false;
    /// Whether a character may be typed or pasted; without it, every character may.
    std::function<bool(char32_t)> allowed{};
    bool editable = true;
};

/// A field to type into. It paints its own text, except while it has the focus and nothing covers
/// it: then the device's editor stands in.
class TextField : public Component {
public:
    enum class Lines { One, Several };

    TextField(Lines lines, const FieldStyle& style);

    const std::string& Text() const { return text_; }
    /// Sets the text as given: the field's rules apply to typing only.
    void SetText(const std::string& text) { Change(text_, text); }
    /// Empties the field and overwrites the memory that held its text.
    void Wipe();
    /// The handler runs for Enter in a field of one line.
    void OnEnter(std::function<void()> handler) { enterHandler_ = std::move(handler); }

    /// Takes the keyboard focus, which holds even while the field is not shown.
    void SetFocus();
    bool HasFocus() const;

    /// The text as it is shown: dots if it is masked.
    std::string Caption() const override;

protected:
    double MeasureContent(Axis axis) override;
    bool Paints() const override { return true; }
    void Paint(const PaintContext& context) const override;
    void Tapped(Point stagePoint) override;

private:
    friend class Stage;

    /// Where the text goes, in the field's own units.
    Rect TextArea() const;
    platform::EditorRequest EditorRequest() const;

    std::uint64_t id_;
    std::string text_;
    platform::Font font_;
    platform::TypingRules rules_;
    std::function<void()> enterHandler_;
    std::vector<Line> lines_;
    bool editing_ = false;
};

}  // namespace quorvex::ui
