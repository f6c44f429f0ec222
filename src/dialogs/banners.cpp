#include "dialogs/banners.h"

#include <utility>

#include "foundation/stopwatch.h"

namespace quorvex {

Banner::Banner(std::string_view className, ui::Align corner, std::string text) : Screen(className) {
    SetIgnoresTaps(true);
    Add(TBC(
        {.align = corner, .verticalAlign = Bottom, .padding = 40},
        Framed(HB({.padding = Insets(50, 20)}, Text(std::move(text), {.size = 80}).Keep(text_)))));
}

void MM_Stage1::Start(int nSecondsRemaining) {
    text_->SetText("Maintenance in " + cTime::HoursMinutesSeconds(nSecondsRemaining));
}

}  // namespace quorvex
