#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/manual_clock.h"
#include "support/qt_application.h"
#include "ui/node.h"
#include "ui/stage.h"

class QImage;
class QPoint;

namespace quorvex::platform {
class QtWindow;
}

namespace quorvex::test {

enum class Key { Enter, Tab, BackTab, Backspace, Left, Home, FullScreen };

/// The real window, offscreen, with a stage in it, the real fonts and pictures, and a clock that
/// stands still. Input goes through Qt, as a player's does; every action ends settled and painted.
class TestWindow {
public:
    explicit TestWindow(int width = 1280, int height = 800);
    virtual ~TestWindow();

    ManualClock& Clock() { return clock_; }
    ui::Stage& Stage() const;
    platform::QtWindow& Window() const;
    /// A 3840 x 2350 canvas on the dark background, scaled and centred as the game's screens are.
    ui::Canvas& DesignArea();
    /// Adds the component to `DesignArea`, settles, and returns it.
    template <class Kind>
    Kind& Show(ui::Node<Kind> node) {
        Kind& component = *node;
        DesignArea().Add(std::move(node));
        Settle();
        return component;
    }

    /// Runs posted tasks, layout and Qt's pending events.
    virtual void Settle();

    /// At a point of the stage.
    void Tap(ui::Point point);
    /// At the component's centre, whatever may cover it.
    void Tap(const ui::Component& component);
    /// At the topmost component with exactly that caption. The test fails if there is none.
    void Tap(const std::string& caption);
    /// A habitual double click at a point: two presses 80 ms apart, with nothing settled between.
    void DoubleTap(ui::Point point);
    /// The same with a finger.
    void DoubleTouch(ui::Point point);
    /// Taps at each point in turn, that long apart by the clock of the window's input, and settles
    /// after each. Closer together than the double-click interval, taps at one place are one
    /// double click.
    void TapsApart(const std::vector<ui::Point>& points, int milliseconds);
    /// Key by key, to whichever widget has the keyboard.
    void Type(const std::string& text);
    void Paste(const std::string& text);
    void Press(Key key);

    /// The captions of all that is on view, from the bottom to the top.
    std::vector<std::string> Texts();
    bool Shows(const std::string& caption);
    /// The components on view with exactly that caption, from the bottom to the top.
    std::vector<ui::Component*> FindAll(const std::string& caption);

    /// What the window's pixels hold now: only the parts that asked for it were painted again.
    QImage Pixels();
    /// The whole window, painted afresh.
    QImage Render();
    void SaveScreenshot(const std::string& path);
    /// Saves `<name>.png` if the environment's QUORVEX_SCREENSHOTS names a folder.
    void Snapshot(const std::string& name);
    /// The bounds of all that was painted since the last call, in the window's pixels.
    ui::Rect TakePaintedArea();

private:
    struct Parts;

    QPoint InWindow(ui::Point point) const;
    /// A press and its release, that long after the previous input.
    void Click(QPoint inWindow, int milliseconds);

    QtApplication application_;
    ManualClock clock_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace quorvex::test
