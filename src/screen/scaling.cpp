#include "screen/scaling.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/after_layout.h"
#include "ui/component.h"

namespace quorvex::cDim {
namespace {

constexpr std::string_view CN = "cDim";

int g_nStageWidth = DIM::APP_WIDTH;
double g_fScale = 1;
int g_nFull_Width = DIM::APP_WIDTH;
int g_nFull_Height = DIM::APP_HEIGHT;
int g_nUC_Count = 0;

/// value x numerator / denominator, cut to a whole number without a rounding error on the way.
int Proportion(int value, int numerator, int denominator) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{value} * numerator / denominator,
                                                   std::numeric_limits<int>::max()));
}

/// Works out the scale and the whole size for a stage, and sizes the application to the whole.
void Compute(ui::Component& oApp, int nStageWidth, int nStageHeight) {
    g_nStageWidth = nStageWidth;
    g_fScale = std::min(static_cast<double>(nStageWidth) / Width_App(),
                        static_cast<double>(nStageHeight) / Height_App());
    g_nFull_Width = std::max(Width_App(), Proportion(Height_App(), nStageWidth, nStageHeight));
    g_nFull_Height = std::max(Height_App(), Proportion(Width_App(), nStageHeight, nStageWidth));
    oApp.SetSize(g_nFull_Width, g_nFull_Height);
}

}  // namespace

void Start(Callback cbDim, ui::Component& oApp, int nStageWidth, int nStageHeight) {
    if (nStageWidth <= 0 || nStageHeight <= 0) {
        cF::NotSet(CN, "Start", 10, "The stage size");
        return;
    }
    g_nUC_Count = 0;
    Compute(oApp, nStageWidth, nStageHeight);
    cUC::Double(oApp, [&oApp, cbDim = std::move(cbDim)] {
        oApp.SetScale(g_fScale);
        // This runs twice, and each of its two waits calls back twice.
        cUC::Double(oApp, [cbDim] {
            if (++g_nUC_Count == 4) {
                Guard(CN, "cbUC2", 10, cbDim);
            }
        });
    });
}

void Resize(ui::Component& oApp, int nStageWidth, int nStageHeight) {
    if (nStageWidth > 0 && nStageHeight > 0) {
        Compute(oApp, nStageWidth, nStageHeight);
        oApp.SetScale(g_fScale);
    }
}

int Stage_Width() {
    return g_nStageWidth;
}
int Width_App() {
    return DIM::APP_WIDTH;
}
int Height_App() {
    return DIM::APP_HEIGHT;
}
int Width_Full() {
    return g_nFull_Width;
}
int Height_Full() {
    return g_nFull_Height;
}
int TBC_Offset_X() {
    return (g_nFull_Width - Width_App()) / 2;
}
int TBC_Offset_Y() {
    return (g_nFull_Height - Height_App()) / 2;
}
double Scale() {
    return g_fScale;
}

}  // namespace quorvex::cDim
