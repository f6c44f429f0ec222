#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/containers.h"
#include "ui/label.h"

namespace quorvex::ui {

/// Shows one of a list of texts. A tap drops the list open, above everything else.
class ComboBox : public Box {
public:
    /// Without a width of its own, it is as wide as its longest item needs.
    explicit ComboBox(double fontSize);

    /// Replaces the items and selects the first.
    void SetItems(std::vector<std::string> items);
    const std::vector<std::string>& Items() const { return items_; }
    /// -1 for none.
    int SelectedIndex() const { return selectedIndex_; }
    /// An index outside the list selects nothing. No change event follows.
    void SetSelectedIndex(int index);
    /// The handler runs when the player picks another item.
    void OnChange(std::function<void()> handler) { changeHandler_ = std::move(handler); }

protected:
    double MeasureContent(Axis axis) override;
    void Paint(const PaintContext& context) const override;
    void Tapped(Point stagePoint) override;

private:
    Node<Label> ItemLabel(const std::string& text) const;
    Node<Box> List();
    void Pick(int index);

    double fontSize_;
    std::vector<std::string> items_;
    int selectedIndex_ = -1;
    std::function<void()> changeHandler_;
    Label* choice_ = nullptr;
};

}  // namespace quorvex::ui
