// Reads the benchmarks' results and prints one table: each measure, its target, what was measured
// and whether that meets the target. Exits with 1 if any measure misses or was not measured.
//
//     bench_report FOLDER    (the folder holds the *.json files that the benchmarks wrote)

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// One benchmark's counters, by the benchmark's own name.
using Results = std::map<std::string, QJsonObject>;

// Collects the entries of the *.json files that lie directly in the folder, not in its subfolders.
// A folder that is missing or empty gives an empty map, which makes every row of the table "not
// measured" and the exit code 1.
Results ReadResults(const QString& folder) {
    Results results;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.json"}, QDir::Files)) {
        QFile input(file.filePath());
        if (!input.open(QFile::ReadOnly)) {
            continue;
        }
        // A file that is not valid JSON gives a null document, whose "benchmarks" converts to an
        // empty array, so it adds nothing and the other files still count.
        for (const QJsonValue value :
             QJsonDocument::fromJson(input.readAll())["benchmarks"].toArray()) {
            const QJsonObject benchmark = value.toObject();
            // "Launch/iterations:21/manual_time" is the benchmark "Launch".
            std::string name = benchmark["run_name"].toString().toStdString();
            // Only this suffix and what follows it is cut, so the other parts of a name survive:
            // "1280x800/Stopwatch tick/iterations:5" becomes "1280x800/Stopwatch tick", the form
            // that the measures look up.
            if (const auto cut = name.find("/iterations:"); cut != std::string::npos) {
                name.erase(cut);
            }
            // The whole entry is kept because Google Benchmark writes the counters as fields
            // beside its own, such as "error_occurred". When a name comes twice, the entry read
            // last replaces the earlier one.
            results[name] = benchmark;
        }
    }
    return results;
}

/// What was measured, in words, and whether it meets the target.
struct Verdict {
    std::string measured;
    bool met = false;
};

// Looks up figures by benchmark and counter. It holds only a reference to the results, so the map
// must outlive it.
class Figures {
public:
    explicit Figures(const Results& results) : results_(results) {}

    /// A counter of a benchmark that ran without an error.
    std::optional<double> Get(const std::string& benchmark, const std::string& counter) const {
        const auto found = results_.find(benchmark);
        // The test for a missing entry has to come first, since the other two dereference the
        // iterator. An entry that stopped with an error is refused even if it has the counter, so
        // that figures from a broken-off run cannot meet a target. Without an "error_occurred"
        // field the entry counts as free of errors.
        if (found == results_.end() || found->second["error_occurred"].toBool() ||
            !found->second.contains(QString::fromStdString(counter))) {
            return std::nullopt;
        }
        return found->second[QString::fromStdString(counter)].toDouble();
    }

    /// The error with which a benchmark stopped, or "".
    std::string Error(const std::string& benchmark) const {
        const auto found = results_.find(benchmark);
        return found == results_.end() ? ""
                                       : found->second["error_message"].toString().toStdString();
    }

private:
    const Results& results_;
};

// Formats as printf does, into 200 bytes; a longer text is cut to 199. The values go through C
// varargs, so a string has to be passed as c_str(), and each conversion must match the type of its
// value.
std::string Format(const char* format, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// One row of the table. The comparison happens in judge, while target is only text for the reader,
// so a limit that changes has to be changed in both.
struct Measure {
    std::string name;
    std::string target;
    /// Nothing when a figure that it needs is missing.
    std::function<std::optional<Verdict>(const Figures&)> judge;
    /// The benchmarks whose errors explain a missing figure.
    std::vector<std::string> benchmarks;
};

// Compares two counters of the same Launch entry, the game's and the empty window's. With 300 ms
// against 200 ms it reports "300.0 ms = 1.50 x 200.0 ms", which meets a limit of 1.5. The
// unrounded ratio is compared, so 1.504 is also printed as 1.50 but misses.
std::optional<Verdict> Ratio(const Figures& figures, const char* counter, const char* unit,
                             const char* emptyCounter, double limit) {
    const auto game = figures.Get("Launch", counter);
    const auto empty = figures.Get("Launch", emptyCounter);
    if (!game || !empty) {
        return std::nullopt;
    }
    const double ratio = *game / *empty;
    return Verdict{Format("%.1f %s = %.2f x %.1f %s", *game, unit, ratio, *empty, unit),
                   ratio <= limit};
}

// The spelling matters, because each style becomes part of a lookup key, as in "1280x800/True or
// False".
constexpr const char* kStyles[] = {"Click and Match", "Multiple Choice", "Multiple Click",
                                   "True or False"};

/// The slowest style's 99th percentile at a size.
std::optional<Verdict> NextQuestion(const Figures& figures, const std::string& size, double limit) {
    std::optional<double> worst;
    std::string slowest;
    for (const char* style : kStyles) {
        const auto p99 = figures.Get(size + "/" + style, "p99_ms");
        // One missing style leaves the whole measure without a verdict, because that style might
        // have been the slowest.
        if (!p99) {
            return std::nullopt;
        }
        // Only a strictly larger figure replaces the worst, so of two equal styles the earlier one
        // is named: 5, 7, 7 and 6 ms give "7.00 ms (Multiple Choice)".
        if (!worst || *p99 > *worst) {
            worst = p99;
            slowest = style;
        }
    }
    // kStyles is not empty, so worst holds a value by the time it is dereferenced.
    return Verdict{Format("%.2f ms (%s)", *worst, slowest.c_str()), *worst <= limit};
}

// Builds the same names that NextQuestion looks up, so that the error of any style can explain a
// missing figure.
std::vector<std::string> StyleBenchmarks(const std::string& size) {
    std::vector<std::string> names;
    for (const char* style : kStyles) {
        names.push_back(size + "/" + style);
    }
    return names;
}

// Both conditions must hold: 2.5 % of a core with a single tick painted elsewhere is still a miss.
std::optional<Verdict> Stopwatch(const Figures& figures, const std::string& size) {
    const auto percent = figures.Get(size + "/Stopwatch tick", "core_percent");
    const auto elsewhere = figures.Get(size + "/Stopwatch tick", "painted_elsewhere");
    if (!percent || !elsewhere) {
        return std::nullopt;
    }
    return Verdict{Format("%.2f %% of a core, %.0f ticks painted elsewhere", *percent, *elsewhere),
                   *percent <= 3 && *elsewhere == 0};
}

/// The largest that the server's database log may grow.
constexpr double kLogBoundMegabytes = 64;

// All five counters are needed for a verdict, although replies is only printed. Requiring polls
// above 0 keeps a run in which nobody polled from passing. The limits are inclusive, so exactly 50
// ms and 64 MB pass, while a log of 64.04 MB is printed as 64.0 and misses.
std::optional<Verdict> Crowd(const Figures& figures, const std::string& benchmark) {
    const auto p99 = figures.Get(benchmark, "p99_ms");
    const auto replies = figures.Get(benchmark, "replies");
    const auto lost = figures.Get(benchmark, "lost");
    const auto polls = figures.Get(benchmark, "polls");
    const auto log = figures.Get(benchmark, "log_max_mb");
    if (!p99 || !replies || !lost || !polls || !log) {
        return std::nullopt;
    }
    return Verdict{Format("p99 %.1f ms of %.0f replies (%.0f polls), %.0f lost, log %.1f MB", *p99,
                          *replies, *polls, *lost, *log),
                   *p99 <= 50 && *lost == 0 && *polls > 0 && *log <= kLogBoundMegabytes};
}

/// The 99th percentile of what a benchmark timed many times, in milliseconds. `counted` is the
/// counter that says how many times.
std::optional<Verdict> Percentile(const Figures& figures, const std::string& benchmark,
                                  const char* counted, double limit) {
    const auto p99 = figures.Get(benchmark, "p99_ms");
    const auto slowest = figures.Get(benchmark, "max_ms");
    const auto count = figures.Get(benchmark, counted);
    if (!p99 || !slowest || !count) {
        return std::nullopt;
    }
    // Only the 99th percentile is judged; the slowest is there for the reader. "25.0 ms of 1000
    // openings (slowest 80.0 ms)" meets a limit of 30. The counter's name doubles as the noun in
    // this text.
    return Verdict{Format("%.1f ms of %.0f %s (slowest %.1f ms)", *p99, *count, counted, *slowest),
                   *p99 <= limit};
}

/// The game's resident memory after 500 automatic games against that after `from`.
std::optional<Verdict> Growth(const Figures& figures, int from, double limit) {
    const std::string counter = "after_" + std::to_string(from) + "_mb";
    const auto early = figures.Get("AutomaticGames", counter);
    const auto late = figures.Get("AutomaticGames", "after_500_mb");
    if (!early || !late) {
        return std::nullopt;
    }
    // From 200 MB to 209 MB is 100 * 9 / 200 = +4.5 %, which is within 5. The limit holds in both
    // directions, so shrinking from 200 MB to 188 MB, which is -6.0 %, misses as well.
    const double growth = 100 * (*late - *early) / *early;
    return Verdict{
        Format("%.1f MB after %d, %.1f MB after 500: %+.1f %%", *early, from, *late, growth),
        growth <= limit && growth >= -limit};
}

// The rows are printed in this order, and those that begin with "The same" lean on the row above
// them. The names at the end of each entry serve only to find error texts; judge looks up its
// figures by itself.
std::vector<Measure> Measures() {
    return {
        {"Launch to Home (median of 21)",
         "at most 1.5 x an empty Qt window's",
         [](const Figures& figures) { return Ratio(figures, "launch_ms", "ms", "empty_ms", 1.5); },
         {"Launch"}},
        {"First launch, on a new data folder",
         "at most 1.7 x an empty Qt window's",
         [](const Figures& figures) {
             return Ratio(figures, "first_launch_ms", "ms", "empty_ms", 1.7);
         },
         {"Launch"}},
        {"Memory at Home (resident)",
         "at most 1.7 x an empty Qt window's",
         [](const Figures& figures) { return Ratio(figures, "home_mb", "MB", "empty_mb", 1.7); },
         {"Launch"}},
        {"Tap to next question painted, p99, 1280x800", "8 ms",
         [](const Figures& figures) { return NextQuestion(figures, "1280x800", 8); },
         StyleBenchmarks("1280x800")},
        {"Tap to next question painted, p99, 2560x1600", "16 ms",
         [](const Figures& figures) { return NextQuestion(figures, "2560x1600", 16); },
         StyleBenchmarks("2560x1600")},
        {"Stopwatch ticking alone, 1280x800",
         "3 % of a core, only its rectangle",
         [](const Figures& figures) { return Stopwatch(figures, "1280x800"); },
         {"1280x800/Stopwatch tick"}},
        {"Stopwatch ticking alone, 2560x1600",
         "3 % of a core, only its rectangle",
         [](const Figures& figures) { return Stopwatch(figures, "2560x1600"); },
         {"2560x1600/Stopwatch tick"}},
        {"Opening any screen, p99",
         "30 ms",
         [](const Figures& figures) { return Percentile(figures, "All screens", "openings", 30); },
         {"All screens"}},
        {"Resizing the window on any screen, p99",
         "30 ms",
         [](const Figures& figures) { return Percentile(figures, "All resizes", "resizes", 30); },
         {"All resizes"}},
        {"Memory after 500 games in a real window",
         "within 5 % of that after 50",
         [](const Figures& figures) { return Growth(figures, 50, 5); },
         {"AutomaticGames"}},
        {"The same, from 250 to 500 games",
         "within 1 %",
         [](const Figures& figures) { return Growth(figures, 250, 1); },
         {"AutomaticGames"}},
        {"Local server, 300 players playing and polling",
         "99 % of replies in 50 ms, none lost, log within 64 MB",
         [](const Figures& figures) { return Crowd(figures, "PlayersAtOnce/Spread"); },
         {"PlayersAtOnce/Spread"}},
        {"The same, all 300 starting in one instant",
         "99 % of replies in 50 ms, none lost, log within 64 MB",
         [](const Figures& figures) { return Crowd(figures, "PlayersAtOnce/Together"); },
         {"PlayersAtOnce/Together"}},
        {"Thirty logins at once during a game",
         "all answered within 3 s",
         [](const Figures& figures) -> std::optional<Verdict> {
             const auto slowest = figures.Get("ThirtyLoginsDuringAGame", "slowest_login_ms");
             const auto games = figures.Get("ThirtyLoginsDuringAGame", "games");
             if (!slowest || !games) {
                 return std::nullopt;
             }
             // Logins that ran beside no finished game would not show what this row claims, so
             // games must be above 0 however fast the answers came.
             return Verdict{Format("slowest %.0f ms, beside %.0f games", *slowest, *games),
                            *slowest <= 3000 && *games > 0};
         },
         {"ThirtyLoginsDuringAGame"}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_report FOLDER\n");
        // Sets a wrong call apart from 1, which stands for a missed target.
        return 2;
    }
    const Results results = ReadResults(QString::fromLocal8Bit(argv[1]));
    const Figures figures(results);

    struct Line {
        std::string measure, target, measured, verdict;
    };
    // The header is an ordinary line, so its words count towards the column widths too.
    std::vector<Line> lines{{"Measure", "Target", "Measured", "Verdict"}};
    bool allMet = true;
    for (const Measure& measure : Measures()) {
        const std::optional<Verdict> verdict = measure.judge(figures);
        std::string measured = verdict ? verdict->measured : "not measured";
        for (const std::string& benchmark : measure.benchmarks) {
            // Errors are added only when there is no verdict, and several are joined: two styles
            // that stopped with "A" and "B" give "not measured: A: B". A benchmark that is absent
            // from the results has no error text to add.
            if (const std::string error = figures.Error(benchmark); !verdict && !error.empty()) {
                measured += ": " + error;
            }
        }
        // A measure without a verdict counts as missed. The loop still goes on, so that the table
        // is complete.
        const bool met = verdict && verdict->met;
        allMet = allMet && met;
        lines.push_back({measure.name, measure.target, measured, met ? "pass" : "MISS"});
    }

    // The last column needs no entry here: its header has 7 characters, more than "pass" or
    // "MISS".
    std::size_t widths[3] = {};
    for (const Line& line : lines) {
        widths[0] = std::max(widths[0], line.measure.size());
        widths[1] = std::max(widths[1], line.target.size());
        widths[2] = std::max(widths[2], line.measured.size());
    }
    // Index 0 is the header, which the dashes follow. They are 2 longer than the column, for the
    // spaces inside the bars, just as the last column has 7 + 2 = 9.
    for (std::size_t index = 0; const Line& line : lines) {
        std::printf("| %-*s | %-*s | %-*s | %-7s |\n", static_cast<int>(widths[0]),
                    line.measure.c_str(), static_cast<int>(widths[1]), line.target.c_str(),
                    static_cast<int>(widths[2]), line.measured.c_str(), line.verdict.c_str());
        if (index++ == 0) {
            std::printf("|%s|%s|%s|---------|\n", std::string(widths[0] + 2, '-').c_str(),
                        std::string(widths[1] + 2, '-').c_str(),
                        std::string(widths[2] + 2, '-').c_str());
        }
    }
    return allMet ? 0 : 1;
}
