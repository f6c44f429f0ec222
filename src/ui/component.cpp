/*
 * Links components into a tree and carries changes and sizes through it. A change to the layout
 * marks a component and its ancestors, then asks the stage, if there is one, for a pass. Layout
 * takes one axis at a time: Measure gathers wishes from the children upwards, and Arrange hands
 * sizes back down through ArrangeChildren and Place. Widths have to be arranged before heights are
 * measured, since wrapped text depends on its width. Parents and children hold plain pointers to
 * each other, so the destructor unlinks both sides.
 */
#include "ui/component.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "ui/stage.h"

namespace quorvex::ui {

Component::Component() : self_(std::make_shared<Component*>(this)) {}

Component::~Component() {
    *self_ = nullptr;
    if (parent_ != nullptr) {
        parent_->Detach(*this);
    }
    // The children are unlinked, not deleted: the tree does not own them.
    for (Component* child : children_) {
        child->parent_ = nullptr;
        child->SetStage(nullptr);
    }
}

// A child that has a parent moves here; one attached again to the same parent goes to the top. It
// may arrive marked for layout, so this component and its ancestors are marked too. The stage
// comes last because it can run WhenOnDisplay callbacks, which then find the child linked.
void Component::Attach(Component& child) {
    if (child.parent_ != nullptr) {
        child.parent_->Detach(child);
    }
    child.parent_ = this;
    children_.push_back(&child);
    InvalidateLayout();
    child.SetStage(stage_);
}

void Component::Detach(Component& child) {
    assert(child.parent_ == this);
    std::erase(children_, &child);
    child.parent_ = nullptr;
    child.SetStage(nullptr);
    InvalidateLayout();
}

void Component::SetStage(Stage* stage) {
    if (stage_ == stage) {
        return;
    }
    stage_ = stage;
    needsPaint_ = true;
    // Walks a copy, because callbacks run further down may attach or detach children and so change
    // the list.
    for (Component* child : std::vector(children_)) {
        child->SetStage(stage);
    }
    if (stage != nullptr) {
        // The list is emptied before it is walked, so a callback does not run again when the
        // component leaves the display and returns.
        for (const auto& callback : std::exchange(whenOnDisplay_, {})) {
            callback();
        }
    }
}

void Component::Raise() {
    MoveAmongSiblings(true);
}

void Component::Lower() {
    MoveAmongSiblings(false);
}

void Component::MoveAmongSiblings(bool toTop) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    if ((toTop ? siblings.back() : siblings.front()) == this) {
        return;
    }
    std::erase(siblings, this);
    siblings.insert(toTop ? siblings.end() : siblings.begin(), this);
    // A box lines its children up in this order, so a new order can move them.
    parent_->InvalidateLayout();
    InvalidateAllPaint();
}

void Component::SetVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible) {
        InvalidatePaint();
    }
}

void Component::SetInLayout(bool inLayout) {
    if (std::exchange(inLayout_, inLayout) != inLayout) {
        InvalidateLayout();
    }
}

bool Component::Shown() const {
    return visible_ && stage_ != nullptr && (parent_ == nullptr || parent_->Shown());
}

void Component::SetLength(Axis axis, Length length) {
    if (std::exchange(requested_[axis], length) != length) {
        InvalidateLayout();
    }
}

void Component::SetSize(Length width, Length height) {
    SetWidth(width);
    SetHeight(height);
}

void Component::MoveTo(double x, double y) {
    if (x != X() || y != Y()) {
        position_ = {x, y};
        InvalidateLayout();
    }
}

void Component::SetScale(double scale) {
    // Place divides by the scale, so zero must not get in. The first test also turns away NaN.
    if (!std::isfinite(scale) || scale <= 0) {
        throw std::invalid_argument("A component's scale must be above zero");
    }
    Change(scale_, scale);
}

double Component::StageScale() const {
    return scale_ * (parent_ != nullptr ? parent_->StageScale() : 1);
}

Rect Component::StageArea() const {
    const Rect outer = parent_ != nullptr ? parent_->StageArea() : Rect{};
    const double scale = parent_ != nullptr ? parent_->StageScale() : 1;
    // Position and size are in the parent's units, so only the parent's scale is applied. Under a
    // parent at 100 with scale 2, a child at 10, 50 units wide with its own scale of 0.5, starts
    // at 120 and spans 25 * 2 = 50.
    return {outer.x + X() * scale, outer.y + Y() * scale, Width() * scale, Height() * scale};
}

void Component::OnTap(std::function<void()> handler) {
    tapHandler_ = std::move(handler);
}

void Component::SetBlocksTaps(bool blocks) {
    Change(blocksTaps_, blocks);
}

void Component::SetIgnoresTaps(bool ignores) {
    Change(ignoresTaps_, ignores);
}

void Component::InvalidateLayout() {
    // Measure turns back at an unmarked component, so a mark below one would go unnoticed.
    for (Component* component = this; component != nullptr; component = component->parent_) {
        component->needsLayout_ = true;
    }
    if (stage_ != nullptr) {
        stage_->Schedule();
    }
}

void Component::InvalidatePaint() {
    needsPaint_ = true;
    if (stage_ != nullptr) {
        stage_->Schedule();
    }
}

void Component::InvalidateAllPaint() {
    InvalidatePaint();
    for (Component* child : children_) {
        if (child->visible_) {
            child->InvalidateAllPaint();
        }
    }
}

void Component::AfterNextUpdate(std::function<void()> callback) {
    afterUpdate_.push_back(std::move(callback));
    InvalidateLayout();
}

void Component::WhenOnDisplay(std::function<void()> callback) {
    if (stage_ != nullptr) {
        callback();
    } else {
        whenOnDisplay_.push_back(std::move(callback));
    }
}

double Component::Wanted(const Component& child, Axis axis) {
    return child.measured_[axis] * child.scale_;
}

double Component::ShareOf(const Component& child, Axis axis) {
    const Length& length = child.requested_[axis];
    return length.kind == Length::Kind::Share ? length.value : 0;
}

// Position and size come in the parent's units, while Arrange takes the child's own. A child at
// scale 0.5 that is given 30 is arranged at 60.
void Component::Place(Component& child, Axis axis, double position, double size) {
    child.position_[axis] = position;
    // Dividing a child's own wish by its scale again could lose the last digit.
    child.Arrange(axis, size == Wanted(child, axis) ? child.measured_[axis] : size / child.scale_);
}

void Component::Measure(Axis axis) {
    if (!needsLayout_) {
        return;
    }
    for (Component* child : children_) {
        child->Measure(axis);
    }
    const double content = MeasureContent(axis);
    const Length& length = requested_[axis];
    // A fixed length wins, yet the content is measured all the same, because a label breaks its
    // lines there. A share counts as what its content wants.
    measured_[axis] = length.kind == Length::Kind::Fixed ? length.value : content;
}

void Component::Arrange(Axis axis, double size) {
    // A new size marks the component even if nothing in it changed, so that its children are
    // placed again and a new width leads to a new height.
    if (std::exchange(size_[axis], size) != size) {
        needsLayout_ = true;
    }
    if (!needsLayout_) {
        return;
    }
    assert(parent_ == nullptr || parent_->needsLayout_);
    ArrangeChildren(axis);
    for (Component* child : children_) {
        if (!child->inLayout_) {
            // Containers pass over these children, so they are placed here. They keep their
            // position, and a share is of the full size, border and padding included.
            const double share = ShareOf(*child, axis);
            Place(*child, axis, child->position_[axis],
                  share > 0 ? share * size : Wanted(*child, axis));
        }
    }
}

}  // namespace quorvex::ui
