#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/fault.h"
#include "ui/component.h"

// A screen that lists records holds a fixed array of pointers to look-alike components, its slots.
// Each slot has a `Load` that takes one record.
namespace quorvex {

/// Finds a slot by its position.
namespace cSO {

/// "SO_3", or "SO_<group>_3": what reports call the slot.
std::string Name(std::size_t position, std::string_view group);

/// Null, after a fault, if there is no such slot.
template <class Slots>
typename Slots::value_type Get(std::size_t position, std::string_view group, const Slots& slots) {
    if (position < std::size(slots)) {
        return slots[position];
    }
    cF::Null("cSO", "Get", 10, Name(position, group));
    return nullptr;
}

}  // namespace cSO

/// Switches a screen between its list and its empty-list message.
namespace cScreenStatus {

void ListMessage_Start(ui::Component& listBox, ui::Component& messageBox);
/// Takes `TID::SCREEN_STATUS_MESSAGE` or `TID::SCREEN_STATUS_LIST`.
void ListMessage_Set(int status);

}  // namespace cScreenStatus

/// Fills slots from records. `Start`, `LoadXXX` and `Show` serve one list with a message at a time.
namespace cList {

inline constexpr std::string_view CN = "cScreenList22";

/// Loads each record into the slot at its position. Further slots are not touched.
template <class Slots, class Records>
void Load(const Slots& slots, const Records& records) {
    for (std::size_t position = 0; const auto& record : records) {
        try {
            slots.at(position)->Load(record);
        } catch (const std::exception& error) {
            cF::Error(CN, "Load", position < std::size(slots) ? 11 : 10, error.what());
        }
        ++position;
    }
}

struct ListWithMessage {
    std::vector<ui::Component*> slots;
    ui::Component* listAndMessageBox;
    ui::Component* listBox;
    ui::Component* messageBox;
    /// The message component's `Set`, if there is one.
    std::function<void(const std::string&, bool)> setMessage;
};

void Start(ListWithMessage list, const std::string& zeroItemsText);
/// Shows `count` slots, each filled by `load`, or else the message; all of it only after `Show`.
void LoadXXX(std::size_t count, const std::function<void(std::size_t position)>& load);
void Show();

}  // namespace cList
}  // namespace quorvex
