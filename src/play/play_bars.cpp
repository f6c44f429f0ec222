/*
 * Builds the play screen's two bars on one shared row layout. The top bar's methods change its
 * stored fields and then redraw all three labels through SetScreenData. Setup alone stores without
 * drawing, so InitialiseQuestionCountAndNumber has to follow it. The running stopwatch feeds
 * ShowTime, which is also where the time limit is enforced.
 */
#include "play/play_bars.h"

#include <algorithm>
#include <utility>

#include "foundation/application.h"
#include "foundation/configuration.h"
#include "foundation/stopwatch.h"
#include "game/game_records.h"
#include "play/game_styles.h"

namespace quorvex {
namespace {

constexpr std::string_view kTitleName = "PlayMain_Title";
constexpr double kBarFontSize = 90;
constexpr double kBarMargin = 8;

Node<ui::Box> Column(double percent, ui::Align align, Node<ui::Label> text) {
    return HB({.width = Percent(percent), .align = align}, std::move(text));
}

template <class... Kinds>
Node<ui::Box> Bar(Node<Kinds>... children) {
    return Tiled(
        GID::TITLE_BAR_PLAY,
        HB({.width = Full, .height = G::TITLE_BAR_HEIGHT_PLAY_MAIN_TITLE, .verticalAlign = Middle},
           std::move(children)...));
}

}  // namespace

Node<ui::Box> PlayBar(const std::string& title, double fontSize) {
    return Bar(SpacerAcross(40), Text(title, {.size = fontSize}));
}

PlayMain_Title::PlayMain_Title() : Canvas({.width = Full}) {
    Add(Bar(SpacerAcross(kBarMargin),
            Column(33, Left, Text("", {.size = kBarFontSize}).Keep(tLeft)),
            Column(34, Centre, Figures("", {.size = kBarFontSize}).Keep(tCenter)),
            Column(33, Right, Text("", {.size = kBarFontSize}).Keep(tRight)),
            SpacerAcross(kBarMargin)));
}

// Clears the counters left by an earlier game. An unknown style is reported by FindGameStyle and
// leaves the earlier description in place.
void PlayMain_Title::Setup(Callback cbGameFinished, int style) {
    g_cbGameFinished = std::move(cbGameFinished);
    g_nQuestionNumber = 0;
    g_nQuestionCount = 0;
    g_nTimeInMilliseconds = 0;
    if (const GameStyle* found = FindGameStyle(style, kTitleName, "Setup")) {
        g_szGameDescription = found->name;
    }
}

void PlayMain_Title::InitialiseQuestionCountAndNumber() {
    g_nQuestionCount = cGameData::GetQuestionCount();
    g_nQuestionNumber = 0;
    SetScreenData();
}

void PlayMain_Title::IncrementQuestionNumber() {
    ++g_nQuestionNumber;
    SetScreenData();
}

void PlayMain_Title::StartTimer() {
    cTimer::Start([this](int milliseconds) { ShowTime(milliseconds); });
}

int PlayMain_Title::StopTimer() {
    return cTimer::Stop();
}

void PlayMain_Title::ShowTime(int milliseconds) {
    // Only a time strictly above the limit is a time-out: with a limit of 60000, 60000 passes and
    // 60001 does not. The method then carries on, so the title still shows the time that broke the
    // limit.
    if (milliseconds > cINI::Int(INI::PLAY_MAIN_TIMEOUT)) {
        StopTimer();
        Guard(kTitleName, "ShowTime", 10, [this] { cApp::Get().ssPlay_Timeout(g_cbGameFinished); });
    }
    g_nTimeInMilliseconds = milliseconds;
    SetScreenData();
}

void PlayMain_Title::SetScreenData() {
    tLeft->SetText(g_szGameDescription);
    tCenter->SetText(cTimer::Format(g_nTimeInMilliseconds));
    // The number is capped at the count: with 10 questions, an eleventh increment still shows
    // "Question 10 of 10".
    tRight->SetText("Question " + std::to_string(std::min(g_nQuestionNumber, g_nQuestionCount)) +
                    " of " + std::to_string(g_nQuestionCount));
}

PlayMain_Bottom::PlayMain_Bottom() : Canvas({.width = Full}) {
    Add(Bar(SpacerAcross(kBarMargin), Text("", {.size = kBarFontSize}).Keep(tLeft),
            SpacerAcross(Full), Button(GID::BUTTON_CANCEL_GAME).Keep(bCancelGame),
            SpacerAcross(kBarMargin)));
}

}  // namespace quorvex
