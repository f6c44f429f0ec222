/*
 * Holds child components, paints what lies behind them and works out their places. Add hands a
 * child over to be owned, while Attach only links it. During layout MeasureContent adds up what
 * the children want, and ArrangeChildren later divides the size that was granted, passing each
 * result to Place. A canvas keeps the positions that its children have; a box computes them, in a
 * line along its direction and independently of each other across it.
 */
#include "ui/containers.h"

#include <algorithm>
#include <iterator>

namespace quorvex::ui {
namespace {

// The gap depends on the direction: 8 between the items of a row, 6 between those of a column.
constexpr PerAxis<double> kDefaultGap{8, 6};

}  // namespace

Container::~Container() {
    RemoveAll();
}

void Container::Adopt(std::unique_ptr<Component> child) {
    Component& adopted = *owned_.emplace_back(std::move(child));
    Attach(adopted);
}

// A component that is not a child is left alone. The child is unlinked first, and the reference
// must not be used after the erase, which may have destroyed it.
void Container::Remove(Component& child) {
    if (child.Parent() == this) {
        Detach(child);
        std::erase_if(owned_, [gone = &child](const auto& owned) { return owned.get() == gone; });
    }
}

void Container::RemoveAll() {
    // Detach shortens the list, so it is read afresh each time round. Children that were only
    // attached live on.
    while (!Children().empty()) {
        Detach(*Children().back());
    }
    owned_.clear();
}

// A setting that the style lacks falls back to its present value, which Change then sees as no
// change.
void Container::SetStyle(const BoxStyle& style) {
    SetSize(style.width.value_or(Requested(Axis::Across)),
            style.height.value_or(Requested(Axis::Down)));
    Change(padding_, style.padding.value_or(padding_));
    Change(background_, style.background.value_or(background_));
    Change(border_, style.border.value_or(border_));
    Change(radius_, style.radius.value_or(radius_));
}

double Container::InsetBefore(Axis axis) const {
    return border_.thickness + (axis == Axis::Across ? padding_.left : padding_.top);
}

double Container::InsetBoth(Axis axis) const {
    // InsetBefore has counted one border, and this adds the other. Border 2 with paddings of 10
    // and 6 gives 12 + 2 + 6 = 20.
    return InsetBefore(axis) + border_.thickness +
           (axis == Axis::Across ? padding_.right : padding_.bottom);
}

bool Container::Paints() const {
    return fill_ != nullptr || background_.opacity > 0 || border_.thickness > 0;
}

// The order matters: the tile covers the background, and the border goes over both. Radius and
// thickness are scaled because the area is in stage pixels.
void Container::Paint(const PaintContext& context) const {
    const double radius = radius_ * context.scale;
    if (background_.opacity > 0) {
        context.painter.Fill(context.area, radius, background_);
    }
    if (fill_ != nullptr) {
        context.painter.FillTiled(context.area, radius, fill_, context.scale);
    }
    if (border_.thickness > 0) {
        context.painter.Outline(context.area, radius, border_.thickness * context.scale,
                                border_.colour);
    }
}

Colour Container::Surface() const {
    return fill_ != nullptr ? fill_->Tone() : background_;
}

double Canvas::MeasureContent(Axis axis) {
    double extent = 0;
    for (const Component* child : Children()) {
        if (child->InLayout()) {
            // The extent runs from the origin to the farthest edge. Children at 10 and 25, wanting
            // 30 and 5, give 40.
            extent = std::max(extent, PositionOf(*child, axis) + Wanted(*child, axis));
        }
    }
    return extent;
}

void Canvas::ArrangeChildren(Axis axis) {
    for (Component* child : Children()) {
        if (child->InLayout()) {
            const double share = ShareOf(*child, axis);
            Place(*child, axis, PositionOf(*child, axis),
                  share > 0 ? share * OwnSize(axis) : Wanted(*child, axis));
        }
    }
}

Box::Box(Axis direction, const BoxStyle& style)
    : direction_(direction), gap_(kDefaultGap[direction]) {
    // The gap is set before this, since a style without one keeps the present value.
    Box::SetStyle(style);
}

void Box::SetStyle(const BoxStyle& style) {
    Container::SetStyle(style);
    Change(align_.across, style.align.value_or(align_.across));
    Change(align_.down, style.verticalAlign.value_or(align_.down));
    Change(gap_, style.gap.value_or(gap_));
}

std::vector<Component*> Box::Items() const {
    std::vector<Component*> items;
    std::ranges::copy_if(Children(), std::back_inserter(items), &Component::InLayout);
    return items;
}

double Box::Gaps(std::size_t items) const {
    // Without the test, no items would make the unsigned subtraction wrap round to a huge number.
    return items > 1 ? gap_ * static_cast<double>(items - 1) : 0;
}

double Box::Start(Axis axis, double size) const {
    // Spare is negative when the content is too large. With room for 100 and content of 140,
    // centring starts it 20 before the inset.
    const double spare = Room(axis) - size;
    const Align align = align_[axis];
    return InsetBefore(axis) + (align == Align::Start ? 0
                                : align == Align::End ? spare
                                                      : spare / 2);
}

double Box::MeasureContent(Axis axis) {
    const auto items = Items();
    double sum = Gaps(items.size());
    double largest = 0;
    for (const Component* item : items) {
        sum += Wanted(*item, axis);
        largest = std::max(largest, Wanted(*item, axis));
    }
    // Along its direction a box needs the sum with gaps, across it only the largest item. Negative
    // gaps or padding cannot take the result below zero.
    return std::max(0.0, (axis == direction_ ? sum : largest) + InsetBoth(axis));
}

void Box::ArrangeChildren(Axis axis) {
    if (axis == direction_) {
        ArrangeInLine(axis);
    } else {
        ArrangeAbreast(axis);
    }
}

// Items without a share get what they want, and the rest divide what is left in proportion. With
// room for 300, a gap of 10, one item wanting 80 and two shares of 0.5, 100 is taken, so the
// shares get 200 of the 300 they ask for, 100 each. Shares that sum to less than the room leave
// spare space, which the alignment places.
void Box::ArrangeInLine(Axis axis) {
    const auto items = Items();
    double taken = Gaps(items.size());
    double shares = 0;
    for (const Component* item : items) {
        const double share = ShareOf(*item, axis);
        shares += share;
        taken += share > 0 ? 0 : Wanted(*item, axis);
    }

    // Shares are of the whole room, and shrink together when the other items leave too little.
    const double shared = std::max(0.0, std::min(shares * Room(axis), Room(axis) - taken));
    double position = Start(axis, taken + shared);
    for (Component* item : items) {
        const double share = ShareOf(*item, axis);
        const double size = share > 0 ? shared * share / shares : Wanted(*item, axis);
        Place(*item, axis, position, size);
        position += size + gap_;
    }
}

void Box::ArrangeAbreast(Axis axis) {
    for (Component* item : Items()) {
        const double share = ShareOf(*item, axis);
        // Items do not compete on this axis, so shares are not reduced for one another. The room
        // is negative when the insets exceed the size, hence the floor of zero.
        const double size = share > 0 ? std::max(0.0, share * Room(axis)) : Wanted(*item, axis);
        Place(*item, axis, Start(axis, size), size);
    }
}

}  // namespace quorvex::ui
