/*
 * Checks the fault reporter, the guard around callbacks and the lifetime that silences bound
 * functions. A report formats its place and text, hides the windows, raises an alert and writes a
 * log line, with the fake application recording each step. Whether a report is shown depends on
 * state kept between calls, which ClearShown resets.
 */
#include "foundation/fault.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "foundation/lifetime.h"
#include "support/fake_application.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Fault, OnlyTheFirstReportAndThoseWithACodeAreShownAndLogged) {
    test::FakeApplication application;

    // The numbers trace the rule: four reports hide the windows four times, but only three are
    // shown and logged. "Two" is dropped because it has no code and "One" came first. "Four"
    // passes, since even an empty code counts as one.
    EXPECT_EQ(cF::UN("A", "One", 10, 7), 1);
    EXPECT_EQ(cF::SGH("A", "Two", 11), 1);
    cF::Error("A", "Three", 12, "Bad latch", "E0100");
    cF::Error("A", "Four", 13, "An empty code is a code", "");

    EXPECT_TRUE(cError::Application());
    EXPECT_EQ(application.Count("HideAllWindows()"), 4);
    EXPECT_THAT(application.errorCodes, ElementsAre("", "E0100", ""));
    EXPECT_THAT(application.logLines,
                ElementsAre("[A,One,10]  Unhandled (7)", "[A,Three,12]  Bad latch",
                            "[A,Four,13]  An empty code is a code"));
    EXPECT_EQ(application.faults, application.logLines);

    // After the reset a report without a code counts as the first again and is shown.
    cF::ClearShown();
    cF::Null("A", "Five", 10, "ba");
    EXPECT_EQ(application.faults.back(), "[A,Five,10]  ba is null!");
}

TEST(Fault, AUserWhoSendsNoErrorMessagesStillSeesTheAlert) {
    test::FakeApplication application;
    application.sendsErrorMessages = false;

    cF::NotSet("A", "F", 10, "Mode");

    EXPECT_THAT(application.alerts, ElementsAre(71));
    EXPECT_THAT(application.logLines, IsEmpty());
    EXPECT_THAT(application.faults, ElementsAre("[A,F,10]  Mode has not been set!"));
}

TEST(Fault, AFailureInsideTheReportNeitherNestsNorHidesTheFirstFault) {
    struct Failing : test::FakeApplication {
        // Both hooks fail while the first fault is being reported: one reports a fault of its own,
        // the other throws. Only the original line may reach the log.
        void HideAllWindows() override { cF::SGH("Screen", "Hiding", 10); }
        void tmaError(int /*nTMA*/) override { throw std::runtime_error("no alert"); }
    } application;

    cF::ER("A", "F", 10, 5);

    EXPECT_THAT(application.logLines, ElementsAre("[A,F,10]  RC Error (5)"));
}

// No application is created here, so the call must fall back to a null result and a recorded
// error.
TEST(Fault, AForwarderWithoutAnApplicationReportsAndGivesNothing) {
    EXPECT_EQ(s::GetBitmap("QX_App.png"), nullptr);
    EXPECT_TRUE(cError::Application());
}

TEST(Guard, ReportsAnEmptyCallbackAndLetsACallbackReplaceItself) {
    test::FakeApplication application;
    Callback callback;
    EXPECT_FALSE(Guard("A", "ckBack", 10, callback));
    EXPECT_THAT(application.faults, ElementsAre("[A,ckBack,10]  Function call failed!"));

    std::string seen;
    // The callback clears the variable that holds it and then still reads its captured text. Guard
    // must therefore run a copy that outlives the assignment. At 100 characters the text lies on
    // the heap, so reading it after its destruction would hardly go unnoticed.
    callback = [&, text = std::string(100, 'x')] {
        callback = nullptr;
        seen = text;
    };
    EXPECT_TRUE(Guard("A", "ckBack", 10, callback));
    EXPECT_EQ(seen, std::string(100, 'x'));
}

TEST(Lifetime, SilencesWhatWasBoundBeforeItsEnd) {
    std::vector<int> heard;
    const auto hear = [&](int value) { heard.push_back(value); };
    // Declared outside the block so that it can still be called after the lifetime is destroyed,
    // when 4 must go unheard.
    std::function<void(int)> second;
    {
        Lifetime lifetime;
        const std::function<void(int)> first = lifetime.Bind(hear);
        first(1);
        // End silences only what was bound earlier: first stays mute for 2, while second, bound
        // afterwards, hears 3.
        lifetime.End();
        second = lifetime.Bind(hear);
        first(2);
        second(3);
    }
    second(4);
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

}  // namespace
}  // namespace quorvex
