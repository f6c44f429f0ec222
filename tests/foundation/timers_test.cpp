/*
 * Checks the interval timer, the stopwatch, the timed debug log and the texts written for
 * durations. A manual clock moves time only when a test advances it, so each expected tick and
 * elapsed time is exact. Callbacks leave marks in a string, whose order shows what ran.
 */
#include <optional>
#include <stdexcept>

#include <gmock/gmock.h>

#include "foundation/interval.h"
#include "foundation/stopwatch.h"
#include "foundation/trace.h"
#include "support/fake_application.h"
#include "support/manual_clock.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Timers : testing::Test {
    Callback Note(char mark) {
        return [this, mark] { heard += mark; };
    }

    test::ManualClock clock;
    test::FakeApplication application;
    std::string heard;
};

// An interval has one repeating and one single slot, and a new start replaces only its own slot.
// Thus 'b' replaces 'a' and runs at 100 and 200, and 'd' replaces 'c'. Stop at 200 ends the
// repeating slot alone, so 'd' still runs at 250.
TEST_F(Timers, EachSlotIsReplacedAndStoppedByItself) {
    cInterval interval;
    interval.Start(Note('a'), 100);
    interval.Start(Note('b'), 100);
    interval.Single(Note('c'), 150);
    interval.Single(Note('d'), 250);
    clock.Advance(200);
    interval.Stop();
    clock.Advance(1000);
    EXPECT_EQ(heard, "bbd");

    interval.Single(Note('e'), 10);
    interval.CancelSingle();
    EXPECT_FALSE(clock.HasTimers());
}

TEST_F(Timers, ACallbackMayRestartOrDestroyItsOwnTimer) {
    std::optional<cInterval> interval(std::in_place);
    interval->Start(Note('r'), 25);
    // The first single call at 20 sets another for 40, and that one destroys the interval from
    // within its own callback. The repeating mark runs once at 25, and its next turn at 50 must
    // never come.
    interval->Single([&] { interval->Single([&] { interval.reset(); }, 20); }, 20);
    clock.Advance(1000);
    EXPECT_EQ(heard, "r");
    EXPECT_FALSE(clock.HasTimers());
}

TEST_F(Timers, AThrowIsReportedAndNeverLeavesTheEventLoop) {
    cInterval interval;
    interval.Single([] { throw std::runtime_error("once"); }, 10);
    clock.Advance(10);
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre("[cInterval,cbInterval_Single,10]  Function call failed!"));

    cTimer::Start([](int) { throw std::runtime_error("tick"); });
    // One tick of the stopwatch falls within 40, so exactly one fault is expected. It bears the
    // interval's name because the tick runs through cInterval.
    clock.Advance(40);
    cTimer::Abandon();
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre("[cInterval,cbInterval,10]  Function call failed!"));
}

// The start lies at 7, so a stop at 107 gives 100. Stop ends the ticks after 40 and 80 but keeps
// the start, which is why later stops measure on from 7. Exactly 500000 passes silently, while
// 500001 is logged with the current time and the start in brackets.
TEST_F(Timers, TheStopwatchMeasuresFromItsStartAndLogsAnUnlikelyTime) {
    application.sendsErrorMessages = false;
    std::vector<int> ticks;
    clock.Advance(7);
    cTimer::Start([&](int elapsed) { ticks.push_back(elapsed); });
    clock.Advance(100);
    EXPECT_EQ(cTimer::Stop(), 100);

    clock.Advance(499'900);
    EXPECT_EQ(cTimer::Stop(), 500'000);
    EXPECT_THAT(application.logLines, IsEmpty());
    clock.Advance(1);
    EXPECT_EQ(cTimer::Stop(), 500'001);
    EXPECT_THAT(application.logLines, ElementsAre("TT: 500001 (500008,7)"));
    EXPECT_THAT(ticks, ElementsAre(40, 80));
}

// The first call sets both reference times. "c" comes 35 after the start and 5 after "b". Passing
// true for "d" makes both differences start again at 0.
TEST_F(Timers, TheDebugLogTimesItsLines) {
    cDebug::Add("x");
    cDebug::TimeDiff("a");
    clock.Advance(30);
    cDebug::TimeDiff("b");
    clock.Advance(5);
    cDebug::TimeDiff("c");
    cDebug::TimeDiff("d", true);
    EXPECT_EQ(cDebug::GetLogData(),
              "- x\n"
              "LOG: a, Timer_Current,0, Timer_Difference_Start,0, Timer_Difference_Last,0\n"
              "LOG: b, Timer_Current,30, Timer_Difference_Start,30, Timer_Difference_Last,30\n"
              "LOG: c, Timer_Current,35, Timer_Difference_Start,35, Timer_Difference_Last,5\n"
              "LOG: d, Timer_Current,35, Timer_Difference_Start,0, Timer_Difference_Last,0\n");
}

// Fractions are cut and not rounded: 999 gives "0.9 seconds", and 3725999 milliseconds count as
// 3725 seconds, or 01h 02m 05s. FullFormat_Seconds turns a negative time into "00s" and carries
// hours into days, whereas HoursMinutesSeconds lets 90000 seconds stand as 25 hours.
TEST(TimeTexts, AreWrittenInEachForm) {
    const std::pair<std::string, const char*> cases[] = {
        {cTimer::Format(5), "0.005"},
        {cTimer::Format(12'030), "12.030"},
        {cTimer::Format(100'000), "100.000"},
        {cTimer::FullFormat_Seconds(-5), "00s"},
        {cTimer::FullFormat_Seconds(60), "01m 00s"},
        {cTimer::FullFormat_Seconds(86'400), "1d 00h 00m 00s"},
        {cTimer::FullFormat_Milliseconds(3'725'999), "01h 02m 05s"},
        {cFormat::Time_OneDecimalPlace(999), "0.9 seconds"},
        {cFormat::Time_OneDecimalPlace(12'345), "12.3 seconds"},
        {cTime::HoursMinutesSeconds(0), "0 seconds"},
        {cTime::HoursMinutesSeconds(120), "2 minutes 0 seconds"},
        {cTime::HoursMinutesSeconds(3661), "1 hour 1 minute 1 second"},
        {cTime::HoursMinutesSeconds(90'000), "25 hours 0 minutes 0 seconds"},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
    }
}

}  // namespace
}  // namespace quorvex
