/*
 * Fills a screen's fixed slots and switches between the list and its empty-list message. `Start`
 * stores the list and hands its two boxes to `cScreenStatus`; `LoadXXX` hides the slots and the
 * outer box, fills and shows the slots that it needs and picks the inner box; `Show` then reveals
 * the outer one. The stored pointers are not owned and are shared by the whole program, so the
 * components must outlive their use here, and a new `Start` replaces the earlier list.
 */
#include "screen/lists.h"

#include <optional>

#include "protocol/type_ids.h"
#include "screen/layout_aids.h"

namespace quorvex {
namespace {

ui::Component* statusListBox = nullptr;
ui::Component* statusMessageBox = nullptr;
std::optional<cList::ListWithMessage> startedList;

}  // namespace

std::string cSO::Name(std::size_t position, std::string_view group) {
    return "SO_" + std::string(group) + (group.empty() ? "" : "_") + std::to_string(position);
}

void cScreenStatus::ListMessage_Start(ui::Component& listBox, ui::Component& messageBox) {
    statusListBox = &listBox;
    statusMessageBox = &messageBox;
}

void cScreenStatus::ListMessage_Set(int status) {
    if (statusListBox == nullptr) {
        cF::Error("cScreenStatus", "ListMessage_Set", 10, "List message not set");
        return;
    }
    if (status != TID::SCREEN_STATUS_LIST && status != TID::SCREEN_STATUS_MESSAGE) {
        // After this report neither comparison below holds, so both boxes are hidden.
        cF::UN("cScreenStatus", "ListMessage_Set", 11, status);
    }
    cVisible::Set(statusListBox, status == TID::SCREEN_STATUS_LIST);
    cVisible::Set(statusMessageBox, status == TID::SCREEN_STATUS_MESSAGE);
}

void cList::Start(ListWithMessage list, const std::string& zeroItemsText) {
    const ListWithMessage& started = startedList.emplace(std::move(list));
    cScreenStatus::ListMessage_Start(*started.listBox, *started.messageBox);
    if (started.setMessage) {
        Guard(CN, "Start", 10, [&] { started.setMessage(zeroItemsText, true); });
    }
}

void cList::LoadXXX(std::size_t count, const std::function<void(std::size_t position)>& load) {
    if (!startedList) {
        cF::Error(CN, "Load", 10, "Start not called");
        return;
    }
    for (ui::Component* slot : startedList->slots) {
        // Hidden slots keep their room, so the others do not move as slots come and go.
        cVisible::Set(slot, false, true);
    }
    cVisible::Set(startedList->listAndMessageBox, false, true);
    for (std::size_t position = 0; position < count; ++position) {
        ui::Component* slot = cSO::Get(position, "", startedList->slots);
        // The first missing slot or failed load ends the call. With 3 slots and a count of 5,
        // positions 0 to 2 are shown and position 3 stops it.
        if (slot == nullptr || !Guard(CN, "Load", 12, [&] { load(position); })) {
            return;
        }
        cVisible::Show(slot);
    }
    cScreenStatus::ListMessage_Set(count == 0 ? TID::SCREEN_STATUS_MESSAGE
                                              : TID::SCREEN_STATUS_LIST);
}

void cList::Show() {
    if (startedList) {
        cVisible::Show(startedList->listAndMessageBox);
    }
}

}  // namespace quorvex
