/*
 * Builds the panels that raise screens, alerts, dialogs and traces without a real game or fault
 * behind them. The screens panel is a class because it has an input field and a result to update.
 * The others are plain tables of labels and calls handed to ButtonPanel, which turns each inner
 * list into a row of buttons.
 */
#include "devtools/screen_panels.h"

#include "foundation/application.h"
#include "foundation/stopwatch.h"
#include "foundation/trace.h"
#include "game/game_records.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

Application& App() {
    return cApp::Get();
}

/// "Adding 10...", then "a = 0" to "a = 9", through one trace outlet.
void WriteNumbered(void (*trace)(const std::string&), int count) {
    tm::d("Adding " + std::to_string(count) + "...");
    for (int a = 0; a < count; ++a) {
        trace("a = " + std::to_string(a));
    }
}

}  // namespace

QX_Testing_Screens::QX_Testing_Screens() : TestPanel("QX_Testing_Screens", "Screen Test") {
    AddRow(HB({.gap = 40},
              TestButton("Play_Results", CN,
                         [] {
                             // The sample values are saved before the screen is opened, so that it
                             // has results to show without a game having been played.
                             cGameResults::SaveFinalScore("1234.567");
                             cGameResults::Save(17, 1234567);
                             cGameResults::SaveQuestionCount(77);
                             App().ssPlay_Results({}, false);
                         }),
              TestButton("Play_Timeout", CN, [] { App().ssPlay_Timeout(ckBack); })));
    AddRow(HB({.verticalAlign = Middle, .gap = 40},  //
              TestButton("Time", CN, [this] { Time(); }),
              TextInput({.size = 100, .width = 900}).Keep(tTimetest_Input)));
    AddRow(Text("", {.size = 120}).Keep(tTimetest));
    tTimetest_Input->SetText("100");
}

void QX_Testing_Screens::Time() {
    // The typed text is cut to whole seconds first: "90.7" counts as 90, and a text that is not a
    // number as 0.
    tTimetest->SetText(cTime::HoursMinutesSeconds(WholeNumber(tTimetest_Input->Text())));
}

namespace testing_panels {

Node<TestPanel> TMA() {
    // Called while the table is being built, and returns the call that a tap makes later. The id
    // is captured by value because the parameter no longer exists by then.
    const auto error = [](int nTMA) { return [nTMA] { App().tmaError(nTMA); }; };
    return Make<ButtonPanel>(
        "QX_Testing_TMA", "TMA",
        std::vector<ButtonPanel::Row>{
            {{"Error CD", error(TID::TMA_ERROR_CD)},
             {"Error Generic", error(TID::TMA_ERROR_GENERIC)},
             {"Error Internet", error(TID::TMA_ERROR_INTERNET)},
             {"Error Started", error(TID::TMA_ERROR_STARTED)}},
            {{"Error Version", error(TID::TMA_ERROR_VERSION)},
             {"Startup", [] { App().tmaStartup(); }},
             {"MM_Stage2", [] { App().tmaMM_Stage2(100); }},
             {"ShowPercentageComplete", [] { App().TMA_PercentageComplete("77"); }}}});
}

Node<TestPanel> TMS() {
    return Make<ButtonPanel>(
        "QX_Testing_TMS", "TMO",
        std::vector<ButtonPanel::Row>{
            {{"Communicating With Server", [] { App().ssTMS_CWS(); }},
             {"GQ Testing", [] { App().ssTMS_GQ_Testing("GQ Testing"); }}},
            {{"Training Reset", [] { App().ssTMS_TrainingReset(true, TestPanel::BackToMenu); }},
             {"Match Incorrect", [] { App().ssTMS_Match_Incorrect("Wexmoor", "Knockout"); }}}});
}

Node<TestPanel> TMD() {
    std::vector<ButtonPanel::Row> rows;
    // Two outlets with three counts each give two rows of three buttons, from "TMC 1" to "TMD
    // 100".
    for (const auto& [console, trace] : {std::pair{"TMC", &tm::c}, {"TMD", &tm::d}}) {
        // The reference stays valid while its row is filled, because rows grows only at the next
        // outer pass.
        ButtonPanel::Row& row = rows.emplace_back();
        for (const auto& [count, blanks] : {std::pair{1, ""}, {10, "    "}, {100, "     "}}) {
            row.push_back({std::string(console) + " " + std::to_string(count) + blanks,
                           [trace = trace, count = count] { WriteNumbered(trace, count); }});
        }
    }
    return Make<ButtonPanel>("QX_Testing_TMD", "TMD", rows);
}

// An empty table adds no rows, which leaves the Back button and heading that TestPanel makes.
Node<TestPanel> TMO() {
    return Make<ButtonPanel>("QX_Testing_TMO", "TMO", std::vector<ButtonPanel::Row>{});
}

Node<TestPanel> TMO_QM() {
    return Make<ButtonPanel>("QX_Testing_TMO_QM", "TMO", std::vector<ButtonPanel::Row>{});
}

}  // namespace testing_panels

}  // namespace quorvex
