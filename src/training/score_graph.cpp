/*
 * Draws one page of scores as a row of bars scaled to the page's own maximum, with buttons that
 * choose which of three measures the bars show. The constructor builds a fixed row of cells and
 * keeps pointers to them, and later changes only restyle those cells. `Load` stores a page and a
 * button stores a measure; both then call `Draw`, which works from these two alone. Paging and
 * resets are passed on to the owner through callbacks.
 */
#include "training/score_graph.h"

#include <algorithm>

#include "foundation/application.h"
#include "foundation/stopwatch.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "Training_Scores";

constexpr double kWidth = 3640;
constexpr double kButtonHeight = 140;
constexpr double kBarWidth = 96;
constexpr double kBarGap = 20;

/// One way of measuring the games.
struct ResultType {
    // Each row of the table pairs a button with the member of an item that it measures, so `Draw`
    // needs no branch per type. The rows must stand in the order of the `TID::RESULTS_...` values,
    // which index both this table and `underlines_`.
    std::string_view button;
    int sTraining_Results::Item::*value;
    std::string (*label)(int maximum);
    ui::Colour colour;
};

/// By `TID::RESULTS_...`.
constexpr std::array<ResultType, 3> kResultTypes{{
    {GID::BUTTON_TIME_TAKEN, &sTraining_Results::Item::nTimeTaken, cFormat::Time_OneDecimalPlace,
     0x6FD3F2},
    {GID::BUTTON_NUMBER_CORRECT, &sTraining_Results::Item::nNumberCorrect,
     [](int maximum) { return std::to_string(maximum) + " correct"; }, 0x88CC88},
    {GID::BUTTON_FINAL_SCORE, &sTraining_Results::Item::nScore,
     [](int maximum) { return std::to_string(maximum); }, palette::kAccent},
}};

}  // namespace

Training_Scores::Training_Scores(std::function<void(TrainingReset)> cbReset)
    : g_cbReset(std::move(cbReset)) {
    Add(Framed(VB({.width = kWidth, .gap = 30, .padding = Insets(40, 40, 40, 24)},  //
                  Training_Scores_Overlap(), Training_Scores_Buttons())));
}

Node<ui::Box> Training_Scores::Training_Scores_Overlap() {
    // The row has the height of the tallest bar and aligns to the bottom, so shorter bars stand on
    // the same base line.
    auto bars = HB({.height = kFullBar, .verticalAlign = Bottom, .gap = kBarGap});
    // By reference, so that `Keep` fills the array's own elements, which `Draw` uses later.
    for (Canvas*& bar : bars_) {
        bars->Add(Make<Canvas>(BoxStyle{.width = kBarWidth, .radius = 10}).Keep(bar));
    }
    // `graph_` is the inner row, not the dark box around it, so hiding the graph leaves the
    // background in place.
    return HB({.width = Full, .padding = 40, .background = palette::kNight, .radius = 24},
              HB({.width = Full, .gap = 30},  //
                 VB({.gap = 0, .padding = Insets(0, 48, 0, 0)},
                    HorizontalRule(Full, palette::kPaper), std::move(bars)),
                 Figures("", {.size = 85, .width = Full, .shrinkToFit = true}).Keep(tMaximum))
                  .Keep(graph_));
}

Node<ui::Box> Training_Scores::Training_Scores_Buttons() {
    return HB({.width = Full, .verticalAlign = Middle, .gap = 30},
              ResultTypeButton(TID::RESULTS_FINAL_SCORE), ResultTypeButton(TID::RESULTS_TIME_TAKEN),
              ResultTypeButton(TID::RESULTS_NUMBER_CORRECT),
              HB({.width = Full, .align = Centre}, Make<quorvex::Page>().Keep(pager_)),
              Button(GID::BUTTON_RESET, kButtonHeight).OnTap([this] {
                  ConfirmReset(TrainingReset::ThisTraining);
              }),
              Button(GID::BUTTON_RESET_ALL, kButtonHeight).OnTap([this] {
                  ConfirmReset(TrainingReset::AllTrainings);
              }));
}

Node<ui::Box> Training_Scores::ResultTypeButton(int nTID_Results) {
    constexpr double kUnderline = 12;
    const ResultType& type = kResultTypes.at(nTID_Results);
    // The type is captured by value, because the handler runs long after this call has returned.
    const auto choose = [this, nTID_Results] {
        g_nTID_Results = nTID_Results;
        Draw();
    };
    // The padding above equals what lies below the button, a gap of 12 and an underline of 12. The
    // button thus stays in the middle of its column, level with the reset buttons in the row.
    return VB({.align = Centre, .gap = kUnderline, .padding = Insets(0, 2 * kUnderline, 0, 0)},
              Button(type.button, kButtonHeight).OnTap(choose),
              Make<Canvas>(BoxStyle{.width = Percent(85),
                                    .height = kUnderline,
                                    .background = type.colour,
                                    .radius = kUnderline / 2})
                  .Keep(underlines_.at(nTID_Results)));
}

void Training_Scores::Load(sTraining_Results oTraining_Results) {
    // Padding or cutting the items to the number of cells gives `Draw` exactly one item per bar;
    // one too many would make `bars_.at` throw. `nCount` keeps its announced value, which decides
    // whether the graph shows at all.
    g_oTraining_Results = std::move(oTraining_Results);
    // An empty cell and a game that scored nothing look the same.
    g_oTraining_Results.items.resize(bars_.size());
    Draw();
}

void Training_Scores::Page(int nPages, Callback cbPage_Back,
                           std::function<void(bool)> cbPage_Next) {
    pager_->Setup(110, 120, 20, 25, 5, {}, std::move(cbPage_Back), std::move(cbPage_Next));
    pager_->BackgroundHide();
    // The second argument is the current page, so the pager starts on the last one, which matches
    // the scores that the end request delivers.
    pager_->Set(nPages, nPages);
}

void Training_Scores::Draw() {
    for (Canvas* underline : underlines_) {
        underline->SetVisible(underline == underlines_.at(g_nTID_Results));
    }
    graph_->SetVisible(g_oTraining_Results.nCount > 0);

    const ResultType& type = kResultTypes.at(g_nTID_Results);
    int maximum = 0;
    for (const sTraining_Results::Item& item : g_oTraining_Results.items) {
        maximum = std::max(maximum, item.*type.value);
    }
    tMaximum->SetText(type.label(maximum));
    for (std::size_t cell = 0; const sTraining_Results::Item& item : g_oTraining_Results.items) {
        // Multiplying before dividing keeps the precision: 300 out of a maximum of 900 gives 300 *
        // 735 / 900 = 245. A tiny share, such as 1 out of 900, rounds down to 0 and its bar is
        // hidden. If all values are 0, the test avoids a division by zero.
        const int height = maximum > 0 ? item.*type.value * kFullBar / maximum : 0;
        Canvas& bar = *bars_.at(cell++);
        bar.SetStyle({.height = height, .background = type.colour});
        bar.SetVisible(height > 0);
    }
}

void Training_Scores::ConfirmReset(TrainingReset reset) {
    Guard(CN, "ConfirmReset", 10, [this, reset] {
        // The dialog is told only whether all trainings are meant; the exact reset travels in the
        // callback's capture.
        cApp::Get().ssTMS_TrainingReset(reset == TrainingReset::AllTrainings,
                                        [this, reset] { g_cbReset(reset); });
    });
}

}  // namespace quorvex
