#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/painter.h"

namespace quorvex::platform {

/// What a masked field shows for each character.
inline constexpr char16_t kMaskCharacter = u'\u2022';

/// What a text field may hold.
struct TypingRules {
    int maxChars = 0;  ///< 0 for no limit.
    /// Whether a character may be typed or pasted; without it, every character may.
    std::function<bool(char32_t)> allowed{};
    bool multiLine = false;
    bool masked = false;
    bool editable = true;
    bool selectable = true;
};

/// The text field that the device's own editor stands in for while it is typed into.
struct EditorRequest {
    /// Tells one field from another, so that the caret survives an interruption.
    std::uint64_t field = 0;
    Rect area{};
    Font font{};
    Colour colour{};
    std::string text{};
    TypingRules rules{};
};

/// What a window shows, and where its input goes.
class WindowContent {
public:
    virtual ~WindowContent() = default;

    /// Finishes pending layout. The window calls it before painting and before every input.
    virtual void Settle() = 0;
    /// The stage has taken the window's new size. The content lays itself out again when it next
    /// settles, however many sizes came before that.
    virtual void Resized() = 0;
    virtual void Paint(Painter& painter, const Rect& dirty) = 0;
    virtual bool Tappable(Point point) const = 0;
    /// A finger or the mouse button went down at one point and came up at the other. `repeated`
    /// tells that it went down where the one before went down, within the device's double-click
    /// interval: the second press of a double click, which a player may make by habit.
    virtual void Tap(Point pressed, Point released, bool repeated) = 0;

    virtual void TextEdited(const std::string& text) = 0;
    virtual void EnterPressed() = 0;
    virtual void TabPressed(bool backward) = 0;
};

/// The game's one window. Its stage is as large as the window, and follows it when the window is
/// resized or enters or leaves full screen.
class Window {
public:
    virtual ~Window() = default;

    virtual Size StageSize() const = 0;
    virtual Size FullScreenSize() const = 0;
    virtual void SetContent(WindowContent* content) = 0;
    /// Has that part of the stage painted again.
    virtual void Invalidate(const Rect& area) = 0;

    /// Puts the editor over a field and gives it the keyboard, or brings it up to date.
    virtual void ShowEditor(const EditorRequest& request) = 0;
    /// Takes the editor away; it forgets the text.
    virtual void HideEditor() = 0;
    virtual void PlaceCaret(Point point) = 0;

    /// The first screen is there: a window that held back its first frame paints from now on.
    virtual void FirstScreenShown() {}
};

}  // namespace quorvex::platform
