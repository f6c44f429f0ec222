/*
 * Runs a component tree in a window. Changes mark the stage stale and post a Settle, which lays
 * the tree out, invalidates what changed and then updates the text editor. Settling leaves a flat
 * list of items from bottom to top, and painting, hit testing and tab order all read that list, so
 * they see the stage as it last settled. Components are remembered by handles, because a callback
 * may remove them at any moment.
 */
#include "ui/stage.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/clock.h"
#include "platform/services.h"
#include "ui/label.h"
#include "ui/push_button.h"
#include "ui/text_field.h"

namespace quorvex::ui {
namespace {

/// Callbacks that ask for pass after pass must not keep the event loop from its other work.
constexpr int kMostPassesAtOnce = 200;

// A component counts as within itself. The walk ends with false above the root, and a null inner
// is within nothing.
bool Within(const Component* inner, const Component& outer) {
    return inner != nullptr && (inner == &outer || Within(inner->Parent(), outer));
}

}  // namespace

Stage::Stage(platform::Window& window) : window_(window) {
    const BoxStyle whole{.width = Full, .height = Full};
    root_.SetSize(window.StageSize().width, window.StageSize().height);
    // The popups come second, so they are painted over the content and HitTest finds them first.
    root_.Add(Make<Canvas>(whole).Keep(content_), Make<Canvas>(whole).Keep(popups_));
    root_.SetStage(this);
    window_.SetContent(this);
    Schedule();
}

Stage::~Stage() {
    window_.HideEditor();
    window_.SetContent(nullptr);
    root_.SetStage(nullptr);
}

void Stage::Schedule() {
    stale_ = true;
    // Components may outlive the clock while the program ends.
    if (settling_ || posted_ || platform::Installed().clock == nullptr) {
        // Changes made before the posted call runs share one Settle. While settling nothing is
        // posted, since Settle checks at its end for layout that is left over.
        return;
    }
    posted_ = true;
    // The handle empties when root_ is destroyed with the stage, so a late call finds null and
    // does not touch `this`.
    platform::GetClock().Post([this, alive = Handle(root_)] {
        if (alive.Get() != nullptr) {
            posted_ = false;
            Settle();
        }
    });
}

// Taken by value, so the callback survives even if it replaces itself or destroys the component
// that held it. An exception goes to the uncaught handler, or is dropped if there is none, and the
// callbacks after it still run.
void Stage::Call(std::function<void()> callback) {
    try {
        if (callback) {
            callback();
        }
    } catch (...) {
        if (uncaughtHandler_) {
            uncaughtHandler_();
        }
    }
}

void Stage::Resized() {
    resized_ = true;
    Schedule();
}

void Stage::Settle() {
    // A callback that calls Settle again, directly or through Tap, returns here, so layout passes
    // never nest.
    if (settling_ || !stale_) {
        return;
    }
    settling_ = true;
    // Cleared before the handler runs, so that a resize arriving meanwhile sets it again and leads
    // to another Settle.
    if (std::exchange(resized_, false)) {
        root_.SetSize(window_.StageSize().width, window_.StageSize().height);
        // A list placed beside its owner would be left where the owner was.
        ClosePopup();
        for (const Handle& box : alertBoxes_) {
            if (Component* shade = box.Get()) {
                shade->SetScale(AlertBoxScale());
            }
        }
        Call(resizeHandler_);
    }
    // The callbacks of one pass may ask for layout again, so passes repeat until the root is
    // clean. What is left at the limit goes to a newly posted Settle.
    for (int pass = 0; pass < kMostPassesAtOnce && root_.needsLayout_; ++pass) {
        LayoutPass();
    }
    if (popupOwner_.Get() == nullptr || !popupOwner_.Get()->Shown()) {
        ClosePopup();
    }
    // The order matters: positions are final only after the passes, and UpdateEditor hit-tests the
    // items that InvalidateChanges collects.
    InvalidateChanges();
    UpdateEditor();
    settling_ = false;
    stale_ = false;
    // settling_ must be false by now, or Schedule would return without posting.
    if (root_.needsLayout_ || resized_) {
        Schedule();
    }
}

void Stage::LayoutPass() {
    // Across first: the height of a wrapped text depends on the width that it was given.
    for (const Axis axis : {Axis::Across, Axis::Down}) {
        root_.Measure(axis);
        root_.Arrange(axis, root_.measured_[axis]);
    }
    std::vector<Handle> laidOut;
    // Lists children before their parents, so a parent's callbacks run after those of its
    // children.
    CollectLaidOut(root_, laidOut);

    // A wait that begins while these events are delivered belongs to a later pass.
    std::vector<std::pair<Handle, std::vector<std::function<void()>>>> events;
    for (const Handle& handle : laidOut) {
        // No callback has run since the handles were collected, so each still has its component.
        Component& component = *handle.Get();
        auto callbacks = std::exchange(component.afterUpdate_, {});
        // True only in the first pass that lays the component out. CreationComplete then goes
        // ahead of the callbacks that were already waiting.
        if (!std::exchange(component.created_, true)) {
            callbacks.insert(callbacks.begin(), [&component] { component.CreationComplete(); });
        }
        if (!callbacks.empty()) {
            events.emplace_back(handle, std::move(callbacks));
        }
    }
    for (auto& [handle, callbacks] : events) {
        for (auto& callback : callbacks) {
            // Asked before each callback, because the previous one may have removed the component.
            if (handle.Get() != nullptr) {
                Call(std::move(callback));
            }
        }
    }
}

void Stage::CollectLaidOut(Component& component, std::vector<Handle>& laidOut) {
    // A clean component ends the descent, so a stale one is found only if its ancestors are marked
    // too.
    if (std::exchange(component.needsLayout_, false)) {
        for (Component* child : component.children_) {
            CollectLaidOut(*child, laidOut);
        }
        laidOut.emplace_back(component);
    }
}

void Stage::CollectItems(Component& component, Point origin, double scale, bool takesTaps) {
    if (!component.visible_) {
        return;
    }
    // The position is in the parent's units, so it is converted before the component's own scale
    // joins in. With the parent's origin at 100 and its scale 2, an x of 10 lands at 120.
    origin = {origin.x + component.X() * scale, origin.y + component.Y() * scale};
    scale *= component.scale_;
    takesTaps = takesTaps && !component.ignoresTaps_;

    const auto onStage = [&](const Rect& local) {
        return Rect{origin.x + local.x * scale, origin.y + local.y * scale, local.width * scale,
                    local.height * scale};
    };
    // A blocker that paints nothing still becomes an item, with empty ink, so that HitTest can
    // find it.
    if (const bool paints = component.Paints(); paints || component.blocksTaps_) {
        items_.push_back({Handle(component), onStage(component.OwnArea()),
                          paints ? onStage(component.Ink()) : Rect{}, scale, takesTaps});
    }
    for (Component* child : component.children_) {
        CollectItems(*child, origin, scale, takesTaps);
    }
}

void Stage::InvalidateChanges() {
    // The ink of each surviving component at the last settling, to be compared with where it is
    // now.
    std::unordered_map<const Component*, Rect> before;
    for (const Item& item : std::exchange(items_, {})) {
        if (item.component.Get() != nullptr) {
            before.emplace(item.component.Get(), item.ink);
        } else {
            // The component is gone, and its old ink is all that tells where to repaint.
            window_.Invalidate(item.ink);
        }
    }
    CollectItems(root_, {}, 1, true);
    for (const Item& item : items_) {
        Component& component = *item.component.Get();
        const auto old = before.find(&component);
        const bool changed = std::exchange(component.needsPaint_, false);
        // Nothing to repaint here. Entries that stay in `before` belong to components that moved,
        // changed or left the view, and their old ink is invalidated below.
        if (!changed && old != before.end() && old->second == item.ink) {
            before.erase(old);
        } else {
            window_.Invalidate(item.ink);
        }
    }
    for (const auto& [component, ink] : before) {
        window_.Invalidate(ink);
    }
}

Colour Stage::Backdrop(std::size_t index) const {
    const Point centre = items_[index].area.Centre();
    // The decrement makes index that of the item looked at, starting just below the given one. A
    // translucent surface is blended over its own backdrop, taken at that surface's centre.
    while (index-- > 0) {
        const Component* below = items_[index].component.Get();
        if (below != nullptr && items_[index].area.Contains(centre)) {
            if (const Colour surface = below->Surface(); surface.opacity > 0) {
                return surface.opacity < 1 ? surface.Over(Backdrop(index)) : surface;
            }
        }
    }
    return palette::kNight;
}

void Stage::Paint(platform::Painter& painter, const Rect& dirty) {
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const Item& item = items_[index];
        // A component may have gone since the last Settle while its item is still listed.
        if (item.component.Get() != nullptr && item.ink.Intersects(dirty)) {
            item.component.Get()->Paint({painter, item.area, item.scale, Backdrop(index)});
        }
    }
}

Component* Stage::HitTest(Point point) const {
    // The topmost item that takes taps wins, so search from the end.
    const auto hit = std::find_if(items_.rbegin(), items_.rend(), [point](const Item& item) {
        return item.takesTaps && item.area.Contains(point);
    });
    return hit == items_.rend() ? nullptr : hit->component.Get();
}

bool Stage::Tappable(Point point) const {
    for (const Component* hit = HitTest(point); hit != nullptr; hit = hit->Parent()) {
        // An ancestor's handler counts as well, since Tap passes the tap upwards. A blocker's own
        // handler, such as that of a popup's shield, does not make the spot tappable.
        if (hit->HasTapHandler() && !hit->blocksTaps_) {
            return true;
        }
    }
    return false;
}

void Stage::Tap(Point pressed, Point released, bool repeated) {
    // Hit testing reads items_, so pending changes have to be settled first.
    Settle();
    if (!repeated) {
        // Set before the count goes up: a first tap numbered 7 stores 7, and its repeat, numbered
        // 8, leaves 7 in place.
        doubleClickStart_ = tapCount_ + 1;
    }
    ++tapCount_;
    const Component* pressedOn = HitTest(pressed);
    std::vector<Handle> path;
    for (const Component* hit = HitTest(released); hit != nullptr; hit = hit->Parent()) {
        // Press and release must both fall within the component: pressing a button's label and
        // releasing on its edge taps the button, but not the label. The path is complete before
        // any handler runs.
        if (Within(pressedOn, *hit)) {
            path.emplace_back(*hit);
        }
    }
    for (const Handle& handle : path) {
        if (Component* component = handle.Get()) {
            Call([&] { component->Tapped(released); });
            Call(component->tapHandler_);
        }
    }
}

void Stage::ShowAlertBox(const std::string& text) {
    // Laid out for a stage of the reference height and scaled to the real one, so that a resize
    // only has to give the box a new scale.
    constexpr double em = kAlertBoxReferenceHeight / 28;
    auto shade = Make<Box>(Axis::Down, BoxStyle{.width = Full,
                                                .height = Full,
                                                .align = Align::Centre,
                                                .verticalAlign = Align::Centre,
                                                .background = Colour(0, 0.5)});
    auto panel = Make<Box>(Axis::Down, BoxStyle{.width = Percent(70),
                                                .align = Align::Centre,
                                                .gap = em,
                                                .padding = em,
                                                .background = palette::kPaper,
                                                .radius = em / 2});
    const TextStyle style{
        .size = em, .colour = palette::kNight, .width = Full, .align = Align::Centre};
    panel->Add(Make<Label>(text, style), Make<LabelledButton>("OK", em).OnTap(
                                             [this, box = &*shade] { popups_->Remove(*box); }));
    shade->Add(std::move(panel));
    shade->SetScale(AlertBoxScale());
    // Drops the handles of boxes that are gone, so the list does not grow with each alert.
    std::erase_if(alertBoxes_, [](const Handle& box) { return box.Get() == nullptr; });
    alertBoxes_.emplace_back(*shade);
    popups_->Add(std::move(shade));
}

double Stage::AlertBoxScale() const {
    // A stage 500 high gives 0.5. The lower bound of 1 keeps the scale above zero when the window
    // has no height.
    return std::max(1.0, window_.StageSize().height) / kAlertBoxReferenceHeight;
}

void Stage::OpenPopup(const Component& owner, Node<Component> list) {
    ClosePopup();
    list->SetScale(owner.StageScale());
    // The list has no height until it is laid out, so placing it waits for that.
    list->AfterNextUpdate([this, placed = &*list, anchor = owner.StageArea()] {
        // Under the owner if there is room, else over it, else wherever it stays on the stage.
        const double lowest = root_.Height() - placed->Height();
        const double above = anchor.y - placed->Height();
        // On a stage 1000 high, a list of 300 whose owner spans 800 to 850 does not fit below, as
        // 850 exceeds 700, so it goes to 500.
        placed->MoveTo(anchor.x, anchor.Bottom() <= lowest ? anchor.Bottom()
                                 : above >= 0              ? above
                                                           : std::max(0.0, lowest));
    });

    auto shield = Make<Canvas>(BoxStyle{.width = Full, .height = Full});
    shield->SetBlocksTaps(true);
    // As the list's parent, the shield also hears of taps on the list, after the list's own
    // handlers.
    shield->OnTap([this] { ClosePopup(); });
    shield->Add(std::move(list));
    popup_ = Handle(*shield);
    popupOwner_ = Handle(owner);
    popups_->Add(std::move(shield));
}

void Stage::ClosePopup() {
    if (Component* popup = popup_.Get()) {
        popups_->Remove(*popup);
    }
}

TextField* Stage::Focus() const {
    // The cast relies on focus_ holding nothing but text fields, which SetFocus ensures by its
    // parameter type.
    return static_cast<TextField*>(focus_.Get());
}

TextField* Stage::Editing() const {
    return static_cast<TextField*>(editing_.Get());
}

void Stage::SetFocus(TextField& field) {
    if (TextField* previous = Focus()) {
        previous->InvalidatePaint();
    }
    focus_ = Handle(field);
    field.InvalidatePaint();
}

void Stage::PlaceCaret(Point point) {
    // Kept until the next settling, when the editor has been moved to the focused field.
    caretRequest_ = point;
    Schedule();
}

bool Stage::Reachable(const Component& component) const {
    // Judged by the centre alone: a field covered there is out of reach even if its edges show.
    return HitTest(component.StageArea().Centre()) == &component;
}

void Stage::UpdateEditor() {
    TextField* const wanted = Focus() != nullptr && Reachable(*Focus()) ? Focus() : nullptr;
    if (Editing() != wanted) {
        for (TextField* field : {Editing(), wanted}) {
            if (field != nullptr) {
                field->editing_ = field == wanted;
                // Invalidated directly, because InvalidateChanges has already run in this
                // settling.
                window_.Invalidate(field->StageArea());
            }
        }
        editing_ = wanted != nullptr ? focus_ : Handle();
    }

    // Taken even when no field can be edited, so that an old request does not move the caret
    // later.
    const auto caret = std::exchange(caretRequest_, std::nullopt);
    if (wanted == nullptr) {
        window_.HideEditor();
        return;
    }
    // Sent at each settling, so the editor follows the field's place, scale and text.
    window_.ShowEditor(wanted->EditorRequest());
    if (caret) {
        window_.PlaceCaret(*caret);
    }
}

void Stage::TextEdited(const std::string& text) {
    if (TextField* field = Editing()) {
        field->SetText(text);
    }
}

void Stage::EnterPressed() {
    if (const TextField* field = Editing()) {
        Call(field->enterHandler_);
    }
}

void Stage::TabPressed(bool backward) {
    std::vector<TextField*> fields;
    for (const Item& item : items_) {
        auto* field = dynamic_cast<TextField*>(item.component.Get());
        if (field != nullptr && field->rules_.editable && Reachable(*field)) {
            fields.push_back(field);
        }
    }
    if (fields.empty()) {
        return;
    }
    if (backward) {
        std::ranges::reverse(fields);
    }
    const auto current = std::ranges::find(fields, Focus());
    // A focus that is not in the list leads to the first field, as does the last one. Backwards,
    // A, B, C becomes C, B, A, so A wraps to C.
    const bool wraps = current == fields.end() || *current == fields.back();
    SetFocus(wraps ? *fields.front() : **std::next(current));
}

}  // namespace quorvex::ui
