#pragma once

#include <memory>
#include <vector>

#include "ui/component.h"
#include "ui/node.h"

namespace quorvex::ui {

/// A component that holds others inside an optional background and border. Nothing is clipped.
class Container : public Component {
public:
    ~Container() override;

    /// Takes new children, each above or after those before.
    template <typename... Kinds>
    void Add(Node<Kinds>... children) {
        (Adopt(std::move(children).Release()), ...);
    }
    using Component::Attach;
    /// Takes the child out, and destroys it if it came through `Add`.
    void Remove(Component& child);
    void RemoveAll();

    /// Applies the settings that the style has.
    virtual void SetStyle(const BoxStyle& style);
    /// Repeats the picture over the background, whatever size the container takes. Null ends it.
    void SetFill(platform::PicturePointer tile) { Change(fill_, tile); }
    Colour Background() const { return background_; }

protected:
    /// Border and padding before the children, and on both sides together.
    double InsetBefore(Axis axis) const;
    double InsetBoth(Axis axis) const;
    double Room(Axis axis) const { return OwnSize(axis) - InsetBoth(axis); }

    bool Paints() const override;
    void Paint(const PaintContext& context) const override;
    Colour Surface() const override;

private:
    void Adopt(std::unique_ptr<Component> child);

    std::vector<std::unique_ptr<Component>> owned_;
    Insets padding_;
    Colour background_ = platform::kTransparent;
    Border border_{.thickness = 0};
    double radius_ = 0;
    platform::PicturePointer fill_;
};

/// A container whose children stay where `MoveTo` puts them. It has no use for padding.
class Canvas : public Container {
public:
    explicit Canvas(const BoxStyle& style = {}) { Container::SetStyle(style); }

    double GetWidth() const { return Width(); }
    double GetHeight() const { return Height(); }

protected:
    double MeasureContent(Axis axis) override;
    void ArrangeChildren(Axis axis) override;
};

/// A container that lines its children up in a row or a column. Content that is too large for it
/// overflows as its alignment says: centred content on both sides.
class Box : public Container {
public:
    explicit Box(Axis direction, const BoxStyle& style = {});

    void SetStyle(const BoxStyle& style) override;

protected:
    double MeasureContent(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

private:
    std::vector<Component*> Items() const;
    double Gaps(std::size_t items) const;
    /// Where content of that size starts.
    double Start(Axis axis, double size) const;
    void ArrangeInLine(Axis axis);
    void ArrangeAbreast(Axis axis);

    Axis direction_;
    PerAxis<Align> align_{Align::Start, Align::Start};
    double gap_;
};

}  // namespace quorvex::ui
