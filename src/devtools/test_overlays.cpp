/*
 * Builds two overlays that ignore taps: a framed banner at the bottom left, whose text Start
 * replaces, and a centred box with fixed wording.
 */
#include "devtools/test_overlays.h"

namespace quorvex {

TMS_GQ_Testing::TMS_GQ_Testing() : Screen("TMS_GQ_Testing") {
    SetIgnoresTaps(true);
    Add(TBC({.align = Left, .verticalAlign = Bottom, .gap = 0},
            HB({.gap = 0},  //
               SpacerAcross(60),
               Framed(HB({.verticalAlign = Middle, .padding = 40},
                         Text("QQQ", {.size = 90}).Keep(tDescription)))),
            SpacerDown(120)));
}

void TMS_GQ_Testing::Start(const std::string& szDescription) {
    // The label was stored by Keep in the constructor, so this works from then on; until the first
    // call it reads "QQQ".
    tDescription->SetText(szDescription);
}

TMS_CWS::TMS_CWS() : Screen("TMS_CWS") {
    SetIgnoresTaps(true);
    Add(TBC(Framed(VB({.align = Centre, .gap = 40, .padding = Insets(200, 120)},
                      Text("We are communicating with server!", {.size = 140}),
                      Text("Please Wait!", {.size = 140})))));
}

}  // namespace quorvex
