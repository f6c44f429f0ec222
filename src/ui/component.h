#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/painter.h"
#include "ui/style.h"

namespace quorvex::ui {

class Stage;

/// Where a component is being painted.
struct PaintContext {
    platform::Painter& painter;
    Rect area;        ///< The component on the stage, in stage pixels.
    double scale;     ///< Stage pixels for each of the component's own units.
    Colour backdrop;  ///< What lies under it.

    /// A rectangle in the component's own units, on the stage.
    Rect OnStage(const Rect& local) const {
        return {area.x + local.x * scale, area.y + local.y * scale, local.width * scale,
                local.height * scale};
    }
};

/// A node of the retained tree: it has a place and a size, may have children, and may take taps.
///
/// Changing a component only marks it. The stage lays it out and repaints it from the event loop,
/// so sizes and positions are those of the last layout pass.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* Parent() const { return parent_; }
    /// From the bottom to the top.
    const std::vector<Component*>& Children() const { return children_; }
    /// Null until the component is on the display.
    Stage* GetStage() const { return stage_; }
    /// Moves it above, or below, all its siblings.
    void Raise();
    void Lower();

    /// An invisible component is still measured and laid out, and still takes its room.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    /// A component out of the layout takes no room in its parent, which does not place it.
    bool InLayout() const { return inLayout_; }
    void SetInLayout(bool inLayout);
    /// On the display and visible, as are all its ancestors.
    bool Shown() const;

    /// The size asked for, in the component's own units.
    void SetWidth(Length width) { SetLength(Axis::Across, width); }
    void SetHeight(Length height) { SetLength(Axis::Down, height); }
    void SetSize(Length width, Length height);
    /// The place in a canvas. A box places its children itself.
    void MoveTo(double x, double y);
    void SetScale(double scale);

    /// Position and size in the parent's units: they include the component's own scale.
    double X() const { return position_.across; }
    double Y() const { return position_.down; }
    double Width() const { return size_.across * scale_; }
    double Height() const { return size_.down * scale_; }
    double Scale() const { return scale_; }
    /// The scale of the component and all its ancestors together.
    double StageScale() const;
    Rect StageArea() const;

    /// The handler runs for a tap on the component or on anything in it.
    void OnTap(std::function<void()> handler);
    bool HasTapHandler() const { return static_cast<bool>(tapHandler_); }
    /// Makes the whole area take taps, even where it is empty; nothing under it gets them, and no
    /// text field under it takes typing.
    void SetBlocksTaps(bool blocks);
    /// Makes taps pass through the component and everything in it.
    void SetIgnoresTaps(bool ignores);

    /// Asks for a layout pass.
    void InvalidateLayout();
    /// Asks for a layout pass, and calls back once at the component's next update-complete event.
    void AfterNextUpdate(std::function<void()> callback);
    /// Calls back once the component is on the display, before it is laid out; at once if it is.
    void WhenOnDisplay(std::function<void()> callback);

    /// The words that a player reads on it.
    virtual std::string Caption() const { return {}; }

protected:
    /// Appends a child, which stays the caller's to keep alive and leaves when it is destroyed.
    void Attach(Component& child);
    void Detach(Component& child);

    /// The size in the component's own units.
    double OwnSize(Axis axis) const { return size_[axis]; }
    Rect OwnArea() const { return {0, 0, size_.across, size_.down}; }
    const Length& Requested(Axis axis) const { return requested_[axis]; }
    void InvalidatePaint();

    /// Stores a setting, and has the component laid out and painted again if it changed.
    template <typename Value>
    void Change(Value& setting, const std::type_identity_t<Value>& value) {
        if (setting != value) {
            setting = value;
            InvalidateLayout();
            InvalidatePaint();
        }
    }

    /// The size that the content wants. Widths are final by the time heights are asked for.
    virtual double MeasureContent(Axis /*axis*/) { return 0; }
    /// Gives every child in the layout its position and size along the axis, with `Place`.
    virtual void ArrangeChildren(Axis /*axis*/) {}
    /// Raised once, after the component's first layout pass.
    virtual void CreationComplete() {}

    /// Whether there is anything to paint. What is painted takes taps.
    virtual bool Paints() const { return false; }
    virtual void Paint(const PaintContext& /*context*/) const {}
    /// All that `Paint` may touch, in the component's own units.
    virtual Rect Ink() const { return OwnArea(); }
    /// The colour that it puts under whatever is painted on top of it.
    virtual Colour Surface() const { return platform::kTransparent; }
    /// A tap on the component or in it, before its handler hears of it.
    virtual void Tapped(Point /*stagePoint*/) {}

    // What a container needs of its children while it lays them out, in its own units.
    static double Wanted(const Component& child, Axis axis);
    static double ShareOf(const Component& child, Axis axis);
    static double PositionOf(const Component& child, Axis axis) { return child.position_[axis]; }
    static void Place(Component& child, Axis axis, double position, double size);

private:
    friend class Stage;
    friend class Handle;

    void SetLength(Axis axis, Length length);
    void SetStage(Stage* stage);
    void MoveAmongSiblings(bool toTop);
    void InvalidateAllPaint();
    void Measure(Axis axis);
    void Arrange(Axis axis, double size);

    /// Shared with every `Handle`, and emptied on destruction.
    std::shared_ptr<Component*> self_;
    Component* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::vector<Component*> children_;

    PerAxis<Length> requested_;
    PerAxis<double> measured_;
    PerAxis<double> position_;
    PerAxis<double> size_;
    double scale_ = 1;

    bool visible_ = true;
    bool inLayout_ = true;
    bool blocksTaps_ = false;
    bool ignoresTaps_ = false;
    bool created_ = false;
    /// Holds for all the ancestors too.
    bool needsLayout_ = true;
    bool needsPaint_ = true;

    std::function<void()> tapHandler_;
    std::vector<std::function<void()>> afterUpdate_;
    std::vector<std::function<void()>> whenOnDisplay_;
};

/// Refers to a component without keeping it alive.
class Handle {
public:
    Handle() = default;
    explicit Handle(const Component& component) : self_(component.self_) {}

    /// Null once the component is gone.
    Component* Get() const { return self_ ? *self_ : nullptr; }

private:
    std::shared_ptr<Component*> self_;
};

}  // namespace quorvex::ui
