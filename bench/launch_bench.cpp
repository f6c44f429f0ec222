// Launch to Home, and memory at Home, beside an empty Qt window: the real programs on a real X
// server, timed by what appears on its screen.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "support/journey.h"
#include "support/virtual_display.h"

namespace quorvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Odd, so that a median is a real middle value: of 21 sorted figures, index 10 has ten on either
// side.
constexpr int kLaunches = 21;

// Tests the condition before the deadline, so one that already holds returns at once. A time taken
// with it can run late by one sleep of 200 µs plus the cost of one test.
void WaitUntil(const std::function<bool()>& done) {
    for (const auto deadline = Clock::now() + 20s; !done(); std::this_thread::sleep_for(200us)) {
        if (Clock::now() > deadline) {
            throw std::runtime_error("The screen never changed");
        }
    }
}

/// One number of a process's /proc file, counted from 0.
double ProcessFigure(const QProcess& process, const std::string& file, int position) {
    std::ifstream figures("/proc/" + std::to_string(process.processId()) + "/" + file);
    double figure = 0;
    for (int index = 0; index <= position; ++index) {
        figures >> figure;
    }
    return figure;
}

double ResidentMegabytes(const QProcess& process) {
    // The second number in statm is the resident size in pages: with pages of 4096 bytes, 25,000
    // of them give 102.4 MB.
    return ProcessFigure(process, "statm", 1) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double ProcessorSeconds(const QProcess& process) {
    // The first number in schedstat is the time spent on the processor, in nanoseconds.
    return ProcessFigure(process, "schedstat", 0) / 1e9;
}

struct Launches {
    std::vector<double> milliseconds;
    std::vector<double> megabytes;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// The screen, and a point on it whose colour tells that Home is there: in its Start button.
class Watch {
public:
    // Takes the point and its colour from a game run in this process, so they hold only while the
    // launched game draws Home at the same place and size.
    Watch() {
        const ui::Rect button = model_.FindAll("Start").at(0)->StageArea();
        probe_ = QPointF(button.x + button.width / 8, button.Centre().y).toPoint();
        // The mask drops the alpha bits, so that pixels from the two sources compare by colour
        // alone.
        home_ = model_.Pixels().pixel(probe_) & RGB_MASK;
    }

    const QString& Display() const { return display_.Name(); }
    bool Blank() const { return Probe() == 0; }
    bool Home() const { return Probe() == home_; }

    void Launch(const char* program, const QStringList& arguments,
                const std::function<bool()>& arrived, Launches& launches) const {
        // The window of the program before must be gone first, or its pixels would pass for the
        // arrival of this one.
        WaitUntil([this] { return Blank(); });
        const auto start = Clock::now();
        const Process process(program, arguments, Display());
        WaitUntil(arrived);
        launches.milliseconds.push_back((Clock::now() - start) / 1.0ms);
        // Whatever is still being loaded behind Home counts too.
        std::this_thread::sleep_for(200ms);
        launches.megabytes.push_back(ResidentMegabytes(process));
    }

private:
    QRgb Probe() const { return display_.Screen().pixel(probe_) & RGB_MASK; }

    Journey model_;
    VirtualDisplay display_;
    QPoint probe_;
    QRgb home_;
};

void Launch(benchmark::State& state) {
    const Watch watch;
    const auto home = [&] { return watch.Home(); };
    Launches empty;
    Launches first;
    Launches later;
    for ([[maybe_unused]] auto launch : state) {
        // New for each iteration: the first launch finds the folder empty, the later one finds
        // what the first left in it.
        const ScratchFolder folder;
        const QStringList options{"--data-dir", folder.Path().c_str()};
        watch.Launch(
            QUORVEX_EMPTY_WINDOW_PROGRAM, {}, [&] { return !watch.Blank(); }, empty);
        watch.Launch(QUORVEX_GAME_PROGRAM, options, home, first);
        watch.Launch(QUORVEX_GAME_PROGRAM, options, home, later);
        // Only the later launch counts as the iteration's time, which is given in seconds.
        state.SetIterationTime(later.milliseconds.back() / 1000);
    }
    state.counters["empty_ms"] = Median(empty.milliseconds);
    state.counters["first_launch_ms"] = Median(first.milliseconds);
    state.counters["launch_ms"] = Median(later.milliseconds);
    // A ratio of two medians, not the median of each iteration's ratio.
    state.counters["launch_ratio"] = Median(later.milliseconds) / Median(empty.milliseconds);
    state.counters["empty_mb"] = Median(empty.megabytes);
    state.counters["home_mb"] = Median(later.megabytes);
    state.counters["memory_ratio"] = Median(later.megabytes) / Median(empty.megabytes);

    WaitUntil([&] { return watch.Blank(); });
    const ScratchFolder folder;
    const Process game(QUORVEX_GAME_PROGRAM, {"--data-dir", folder.Path().c_str()},
                       watch.Display());
    WaitUntil(home);
    const double before = ProcessorSeconds(game);
    std::this_thread::sleep_for(10s);
    // Processor time over the ten seconds slept: 0.3 s of it would be 3 % of one core.
    state.counters["home_cpu_percent"] = (ProcessorSeconds(game) - before) / 10 * 100;
}
BENCHMARK(Launch)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex::test
