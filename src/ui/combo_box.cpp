/*
 * Implements a combo box that shows the current choice in a single label and opens its items as a
 * popup list. `selectedIndex_` is either a valid position in `items_` or -1 for no choice, and
 * `SetSelectedIndex` keeps it so. Only a pick from the popup calls the change handler; changes
 * made from code are silent. Measures are fractions of the font size, so the box scales as a
 * whole.
 */
#include "ui/combo_box.h"

#include <algorithm>
#include <utility>

#include "platform/services.h"
#include "ui/stage.h"

namespace quorvex::ui {
namespace {

// In parts of the font size.
constexpr double kMarginAcross = 0.3;
constexpr double kMarginDown = 0.1;
constexpr double kRadius = 0.2;
constexpr double kArrowWidth = 1.2;

}  // namespace

ComboBox::ComboBox(double fontSize) : Box(Axis::Across), fontSize_(fontSize) {
    // The padding on the right makes room for the arrow button, which is painted and not a child.
    // At a font size of 100 it is 30 on the left and 30 + 120 = 150 on the right.
    Box::SetStyle(
        {.verticalAlign = Align::Centre,
         .padding = Insets(fontSize * kMarginAcross, fontSize * kMarginDown,
                           fontSize * (kMarginAcross + kArrowWidth), fontSize * kMarginDown),
         .background = platform::kWhite,
         .radius = fontSize * kRadius});
    Add(ItemLabel({}).Keep(choice_));
    // The hand cursor shows over whatever has a handler; `Tapped` does the work.
    OnTap([] {});
}

Node<Label> ComboBox::ItemLabel(const std::string& text) const {
    return Make<Label>(text, TextStyle{.size = fontSize_,
                                       .colour = palette::kNight,
                                       .width = Full,
                                       .family = FontFamily::FF_Combo,
                                       .shrinkToFit = true});
}

void ComboBox::SetItems(std::vector<std::string> items) {
    // The items must be replaced before the selection is set, which is checked against them. The
    // width depends on the items, hence the new layout. An empty list ends with index -1 and no
    // text.
    items_ = std::move(items);
    InvalidateLayout();
    SetSelectedIndex(0);
}

void ComboBox::SetSelectedIndex(int index) {
    // `std::cmp_less` compares the signed index with the unsigned size correctly. With 3 items, 0
    // to 2 are accepted, and 3 or -5 becomes -1 with an empty label.
    const bool listed = index >= 0 && std::cmp_less(index, items_.size());
    selectedIndex_ = listed ? index : -1;
    choice_->SetText(listed ? items_[static_cast<std::size_t>(index)] : std::string());
}

double ComboBox::MeasureContent(Axis axis) {
    if (axis == Axis::Down) {
        return Box::MeasureContent(axis);
    }
    double widest = 0;
    // Measures every item and not just the choice, so the box keeps its width when the selection
    // changes.
    for (const std::string& item : items_) {
        widest = std::max(
            widest, platform::GetTextMetrics().Width(item, {FontFamily::FF_Combo, fontSize_}));
    }
    return widest + InsetBoth(axis);
}

void ComboBox::Paint(const PaintContext& context) const {
    Box::Paint(context);
    const double margin = fontSize_ * kMarginDown;
    const double width = fontSize_ * kArrowWidth;
    // Computed in the box's own units, then converted to the stage. At a width of 600 and a font
    // size of 100, the button runs from 600 - 120 - 10 = 470 to 590.
    const Rect button = context.OnStage(
        {OwnSize(Axis::Across) - width - margin, margin, width, OwnSize(Axis::Down) - 2 * margin});
    // From here on sizes are on the stage, so the font size has to be scaled too.
    const double em = fontSize_ * context.scale;
    context.painter.Fill(button, em * kRadius * 0.7, palette::kAction);
    context.painter.DrawChevron(
        Rect{button.Centre().x, button.Centre().y, 0, 0}.Grown(em * 0.26, em * 0.14),
        platform::kWhite);
}

// Built afresh for each opening, so it shows the items and the highlighted choice of that moment.
Node<Box> ComboBox::List() {
    auto list = Make<Box>(Axis::Down, BoxStyle{.width = OwnSize(Axis::Across),
                                               .gap = 0,
                                               .padding = fontSize_ * kMarginDown,
                                               .background = platform::kWhite,
                                               .border = Border{fontSize_ * 0.04, palette::kAction},
                                               .radius = fontSize_ * kRadius});
    for (int index = 0; const std::string& item : items_) {
        auto row = Make<Box>(
            Axis::Across,
            BoxStyle{.width = Full,
                     .padding = Insets(fontSize_ * 0.16, fontSize_ * kMarginDown),
                     .background = index == selectedIndex_ ? palette::kAccent : platform::kWhite,
                     .radius = fontSize_ * kRadius * 0.7});
        row->Add(ItemLabel(item));
        // The index is captured by value, as the loop goes on to change it.
        list->Add(std::move(row).OnTap([this, index] { Pick(index); }));
        ++index;
    }
    return list;
}

void ComboBox::Tapped(Point /*stagePoint*/) {
    // Without items there is nothing to pick, so no popup opens.
    if (!items_.empty()) {
        GetStage()->OpenPopup(*this, List());
    }
}

void ComboBox::Pick(int index) {
    // Picking the current item again is no change, so the handler is not called.
    if (index == selectedIndex_) {
        return;
    }
    SetSelectedIndex(index);
    // Works on a copy, so the running function stays alive even if the handler replaces
    // `changeHandler_`. The new index is already set, so the handler can read it.
    if (const auto handler = changeHandler_) {
        handler();
    }
}

}  // namespace quorvex::ui
