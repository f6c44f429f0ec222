/*
 * Implements picture buttons and the bar that holds them. A button has one permanent tap handler,
 * and setting a callback only swaps what that handler calls. The bar collects its buttons first
 * and gives them pictures and a height when it starts, after which additions are ignored.
 */
#include "screen/buttons.h"

#include <utility>

#include "foundation/after_layout.h"
#include "foundation/application.h"

namespace quorvex {

ImageButton::ImageButton() {
    // The qualified name matters: this class's own OnTap would store a callback that calls itself
    // through Click.
    Component::OnTap([this] { Click(); });
}

void ImageButton::Set(std::string_view szGID, double nResizeHeight) {
    // Compares with the last request, not with the height now in force, which SetResizeHeight may
    // have changed since.
    if (szGID == g_szGID_Previous && nResizeHeight == g_nResizeHeight_Previous) {
        return;
    }
    g_szGID_Previous = szGID;
    g_nResizeHeight_Previous = nResizeHeight;
    SetPicture(s::GetBitmap(cGraphic_Button::Get() + g_szGID_Previous));
    // The chosen height is remembered: after a call with 80, one without a height uses 80 again.
    // The picture must be set before this, since scaling needs one.
    SetResizeHeight(nResizeHeight != -1     ? nResizeHeight
                    : g_nResizeHeight != -1 ? g_nResizeHeight
                                            : B1);
}

void ImageButton::SetResizeHeight(double nResizeHeight) {
    g_nResizeHeight = nResizeHeight;
    if (Picture() != nullptr) {
        cImage::SetResizeHeight(*this, Picture(), nResizeHeight);
    }
}

void ImageButton::Setup(Callback cbClick) {
    // Must be read before the move empties the callback.
    g_bIgnoreCBClick = !cbClick;
    g_cbClick = std::move(cbClick);
}

void ImageButton::Click() {
    if (g_cbClick) {
        Guard("Button", "Click", 11, g_cbClick);
    } else if (!g_bIgnoreCBClick) {
        cF::Error("Button", "Click", 10, "CB for click not set");
    }
}

Node<ImageButton> Button(std::string_view szGID, double height) {
    auto button = Button();
    // Keeps its own copy of the id, as the view may not outlive this call. A picture set before
    // the display is kept.
    button->WhenOnDisplay([&shown = *button, id = std::string(szGID), height] {
        if (shown.Picture() == nullptr) {
            shown.Set(id, height);
        }
    });
    return button;
}

Node<ui::LabelledButton> PushButton(const std::string& label, double size) {
    return Make<ui::LabelledButton>(label, size);
}

Buttons::Buttons() {
    Canvas::Add(HB({.verticalAlign = Middle}).Keep(W));
}

void Buttons::Add(std::string_view szAM, Callback cb) {
    if (g_bStarted) {
        return;
    }
    if (entries_.size() == ARRAY) {
        cF::Error("Buttons", "Add", 10, "We're full!");
        return;
    }
    const std::string F = "cb" + std::to_string(entries_.size());
    // This reference holds only until the next emplace_back, which may move the entries.
    Entry& entry = entries_.emplace_back(Entry{std::string(szAM), nullptr});
    W->Add(Button().Keep(entry.button).OnTap([F, cb = std::move(cb)] {
        Guard("Buttons", F, 10, cb);
    }));
}

void Buttons::Start(double nPadding, double nSize) {
    if (std::exchange(g_bStarted, true)) {
        return;
    }
    // The frame is hidden while it settles, and not the bar, whose owner may hide it meanwhile.
    W->SetVisible(false);
    W->SetStyle({.gap = nPadding});
    cWindow::Load(*W, nPadding);
    for (const Entry& entry : entries_) {
        entry.button->Set(entry.szAM, nSize);
    }
    cUC::Double_SingleCB(*this, [this] { W->SetVisible(true); });
}

}  // namespace quorvex
