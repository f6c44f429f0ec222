#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "ui/containers.h"

namespace quorvex::ui {

class TextField;

/// The display: it lays the component tree out, paints it into a window and hands it the input.
class Stage : public platform::WindowContent {
public:
    /// One thing that is painted or takes taps.
    struct Item {
        Handle component;
        Rect area;
        Rect ink;
        double scale;
        bool takesTaps;
    };

    explicit Stage(platform::Window& window);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    platform::Window& GetWindow() const { return window_; }
    /// The canvas that fills the stage. Its units are stage pixels.
    Canvas& Root() const { return *content_; }

    /// The handler hears of every exception that a callback throws at the stage.
    void OnUncaught(std::function<void()> handler) { uncaughtHandler_ = std::move(handler); }
    /// The handler runs when the stage settles after the window was resized, once for any number
    /// of sizes, before anything is laid out at the new size.
    void OnResize(std::function<void()> handler) { resizeHandler_ = std::move(handler); }

    /// Shows a plain message with an OK button above everything, and returns at once.
    void ShowAlertBox(const std::string& text);
    /// Shows the list next to its owner, until the next tap or until the owner is hidden.
    void OpenPopup(const Component& owner, Node<Component> list);

    TextField* Focus() const;
    void SetFocus(TextField& field);
    /// Puts the caret of the focused field nearest to the point.
    void PlaceCaret(Point point);

    /// What was on view when the stage last settled, from the bottom to the top.
    const std::vector<Item>& Items() const { return items_; }
    /// The topmost component that takes a tap there, or null.
    Component* HitTest(Point point) const;

    /// Counts the taps delivered so far, the one being delivered included.
    std::uint64_t TapCount() const { return tapCount_; }
    /// The count of the first tap of the habitual double click that the latest tap belongs to:
    /// a tap that repeats the one before it shares that one's. Any other tap has its own count.
    /// A tap handler that shows something new can tell by it whether a second press was aimed at
    /// what it showed, or at what was there before.
    std::uint64_t DoubleClickStart() const { return doubleClickStart_; }

    void Settle() override;
    void Resized() override;
    void Paint(platform::Painter& painter, const Rect& dirty) override;
    bool Tappable(Point point) const override;
    void Tap(Point pressed, Point released, bool repeated) override;
    void TextEdited(const std::string& text) override;
    void EnterPressed() override;
    void TabPressed(bool backward) override;

private:
    friend class Component;

    void Schedule();
    void Call(std::function<void()> callback);
    void LayoutPass();
    void CollectLaidOut(Component& component, std::vector<Handle>& laidOut);
    void CollectItems(Component& component, Point origin, double scale, bool takesTaps);
    void InvalidateChanges();
    Colour Backdrop(std::size_t index) const;
    void ClosePopup();
    /// The plain alert boxes are laid out for a stage this high.
    static constexpr double kAlertBoxReferenceHeight = 1000;
    double AlertBoxScale() const;
    bool Reachable(const Component& component) const;
    void UpdateEditor();
    TextField* Editing() const;

    platform::Window& window_;
    Canvas root_;
    Canvas* content_ = nullptr;
    Canvas* popups_ = nullptr;
    Handle popup_;
    Handle popupOwner_;
    /// The plain alert boxes on view, which take the stage's new scale after a resize.
    std::vector<Handle> alertBoxes_;
    Handle focus_;
    Handle editing_;
    std::optional<Point> caretRequest_;
    std::vector<Item> items_;
    std::uint64_t tapCount_ = 0;
    std::uint64_t doubleClickStart_ = 0;
    std::function<void()> uncaughtHandler_;
    std::function<void()> resizeHandler_;
    bool stale_ = false;
    bool resized_ = false;
    bool posted_ = false;
    bool settling_ = false;
};

}  // namespace quorvex::ui
