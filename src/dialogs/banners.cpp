#include "dialogs/banners.h"

#include <utility>

#include "foundation/stopwatch.h"

namespace quorvex {

Banner::Banner(std::string_view className, ui::Align corner, std::string text) : Screen(className) {
    SetIgnoresTaps(true);
    // The bright rim sets it off from the windows that it may overlap.
    const BoxStyle box{
        .padding = Insets(40, 10), .border = ui::Border{8, palette::kAccent}, .radius = 40};
    Add(TBC({.align = corner, .verticalAlign = Bottom, .padding = 40},
            Tiled(cGraphic_App::WindowBackground(),
                  HB(box, Text(std::move(text), {.size = 80}).Keep(text_)))));
}

void MM_Stage1::Start(int nSecondsRemaining) {
    text_->SetText("Maintenance in " + cTime::HoursMinutesSeconds(nSecondsRemaining));
}

}  // namespace quorvex
