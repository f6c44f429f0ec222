#pragma once

#include <string>
#include <string_view>

#include "foundation/fault.h"
#include "foundation/graphic_ids.h"
#include "screen/controls.h"
#include "ui/push_button.h"

namespace quorvex {

/// A button that is a picture, scaled to a height.
class ImageButton : public ui::PictureView {
public:
    /// The height when none was ever given.
    static constexpr double B1 = 120;

    ImageButton();

    /// Shows the picture, at the given height or else at the last one.
    void Set(std::string_view szGID, double nResizeHeight = -1);
    void SetResizeHeight(double nResizeHeight);
    /// What a tap calls. After an empty callback, taps are ignored.
    void Setup(Callback cbClick);
    void OnTap(Callback cbClick) { Setup(std::move(cbClick)); }

private:
    void Click();

    Callback g_cbClick;
    bool g_bIgnoreCBClick = false;
    double g_nResizeHeight = -1;
    std::string g_szGID_Previous;
    double g_nResizeHeight_Previous = -1;
};

/// An image button that gets its picture when it joins the display.
Node<ImageButton> Button(std::string_view szGID, double height = -1);
/// An image button whose owner will `Set` its picture.
inline Node<ImageButton> Button() {
    return Make<ImageButton>();
}

/// A plain button with a text on it.
Node<ui::LabelledButton> PushButton(const std::string& label, double size = 90);

/// A framed bar of up to seven image buttons. It is built once, and shows when it has settled.
class Buttons : public Canvas {
public:
    static constexpr int ARRAY = 7;

    Buttons();

    /// Ignored once the bar has started.
    void Add(std::string_view szAM, Callback cb);
    /// `nPadding` is the room around and between the buttons, `nSize` their height.
    void Start(double nPadding, double nSize);

private:
    struct Entry {
        std::string szAM;
        ImageButton* button;
    };

    ui::Box* W = nullptr;
    std::vector<Entry> entries_;
    bool g_bStarted = false;
};

}  // namespace quorvex
