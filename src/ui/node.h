#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/component.h"

namespace quorvex::ui {

/// A new component on its way into a container. Its calls chain, so that a tree is one declaration.
template <typename Kind>
class [[nodiscard]] Node {
public:
    explicit Node(std::unique_ptr<Kind> component) : component_(std::move(component)) {}

    template <std::derived_from<Kind> Derived>
    Node(Node<Derived>&& other) : component_(std::move(other).Release()) {}

    Kind* operator->() const { return component_.get(); }
    Kind& operator*() const { return *component_; }
    std::unique_ptr<Kind> Release() && { return std::move(component_); }

    /// Points `member` at the component, which lives as long as its container.
    template <typename Base>
    Node Keep(Base*& member) && {
        member = component_.get();
        return std::move(*this);
    }

    Node OnTap(std::function<void()> handler) && {
        component_->OnTap(std::move(handler));
        return std::move(*this);
    }

    /// For text fields.
    Node OnEnter(std::function<void()> handler) && {
        component_->OnEnter(std::move(handler));
        return std::move(*this);
    }

    /// For combo boxes.
    Node OnChange(std::function<void()> handler) && {
        component_->OnChange(std::move(handler));
        return std::move(*this);
    }

    Node Sized(Length width, Length height = {}) && {
        component_->Component::SetSize(width, height);
        return std::move(*this);
    }

    Node At(double x, double y) && {
        component_->MoveTo(x, y);
        return std::move(*this);
    }

    Node Scaled(double scale) && {
        component_->SetScale(scale);
        return std::move(*this);
    }

    /// Starts invisible, but taking its room.
    Node Invisible() && {
        component_->SetVisible(false);
        return std::move(*this);
    }

    /// Starts invisible and out of the layout.
    Node Hidden() && {
        component_->SetInLayout(false);
        return std::move(*this).Invisible();
    }

    /// Any other setting: `.With([](Box& box) { box.SetBlocksTaps(true); })`.
    template <typename Adjust>
    Node With(Adjust adjust) && {
        adjust(*component_);
        return std::move(*this);
    }

private:
    std::unique_ptr<Kind> component_;
};

template <typename Kind, typename... Arguments>
Node<Kind> Make(Arguments&&... arguments) {
    return Node<Kind>(std::make_unique<Kind>(std::forward<Arguments>(arguments)...));
}

}  // namespace quorvex::ui
