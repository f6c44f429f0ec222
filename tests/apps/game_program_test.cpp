#include <filesystem>

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gmock/gmock.h>

#include "support/journey.h"
#include "support/scratch_folder.h"

namespace quorvex::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

constexpr std::chrono::seconds kPatience(60);

/// A program that runs beside the test, and is ended with it.
class Process : public QProcess {
public:
    Process(const QString& program, const QStringList& arguments, const QString& display = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("DISPLAY", display);
        setProcessEnvironment(environment);
        start(program, arguments);
    }

    ~Process() override {
        terminate();
        waitForFinished();
    }

    int ExitCode() { return waitForFinished() && exitStatus() == NormalExit ? exitCode() : -1; }
};

/// An X server of 1280 x 800 whose screen can be read.
class Display {
public:
    Display()
        : server_("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-noreset",
                           "-nolisten", "tcp", "-fbdir", folder_.Path().c_str()}) {
        while (!server_.canReadLine() && server_.waitForReadyRead()) {
        }
        name_ = ":" + server_.readLine().trimmed();
    }

    const QString& Name() const { return name_; }

    void Click(ui::Point point) const {
        Process xdotool("xdotool",
                        {"mousemove", QString::number(qRound(point.x)),
                         QString::number(qRound(point.y)), "click", "1"},
                        name_);
        EXPECT_EQ(xdotool.ExitCode(), 0);
    }

    /// Waits until the screen looks like the picture, while the program is running.
    bool ComesToShow(const QImage& expected, QProcess& program) const {
        for (const QDeadlineTimer deadline(kPatience); !deadline.hasExpired();) {
            if (Alike(Screen(), expected)) {
                return true;
            }
            if (program.state() == QProcess::NotRunning || program.waitForFinished(20)) {
                break;
            }
        }
        return false;
    }

private:
    /// The file is a window dump, which ends with the pixels.
    QImage Screen() const {
        QImage screen(1280, 800, QImage::Format_RGB32);
        QFile dump(folder_.Path() / "Xvfb_screen0");
        EXPECT_TRUE(dump.open(QFile::ReadOnly) && dump.seek(dump.size() - screen.sizeInBytes()));
        dump.read(reinterpret_cast<char*>(screen.bits()), screen.sizeInBytes());
        return screen;
    }

    /// Leaves room for the mouse pointer.
    static bool Alike(const QImage& seen, const QImage& expected) {
        int different = 0;
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                different += std::abs(qGray(seen.pixel(x, y)) - qGray(expected.pixel(x, y))) > 24;
            }
        }
        return different < 400;
    }

    ScratchFolder folder_;
    Process server_;
    QString name_;
};

TEST(GameProgram, ReachesHomeInARealWindowAndTakesAClick) {
    // What the two screens look like is taken from the same game, run offscreen.
    Journey model;
    ASSERT_TRUE(model.Shows("Welcome!")) << model;
    const QImage home = model.Pixels();
    const ui::Point startButton = model.FindAll("Start").at(0)->StageArea().Centre();
    model.Tap("Start");
    const QImage start = model.Pixels();

    const Display display;
    const ScratchFolder folder;
    const std::pair<QStringList, std::string> runs[] = {
        {{}, "storage-local"},
        {{"--fullscreen", "--server", "127.0.0.1:" + QString::number(model.ServerPort())},
         "storage-127.0.0.1-" + std::to_string(model.ServerPort())},
    };
    for (const auto& [options, storage] : runs) {
        Process game(QUORVEX_GAME_PROGRAM,
                     options + QStringList{"--data-dir", folder.Path().c_str()}, display.Name());
        ASSERT_TRUE(display.ComesToShow(home, game)) << game.readAllStandardError().toStdString();
        display.Click(startButton);
        EXPECT_TRUE(display.ComesToShow(start, game));
        EXPECT_FALSE(std::filesystem::is_empty(folder.Path() / storage));
    }
}

TEST(GameProgram, AnswersHelpAndVersionWithoutADisplay) {
    const QtApplication application;
    Process help(QUORVEX_GAME_PROGRAM, {"--help"});
    Process version(QUORVEX_GAME_PROGRAM, {"--version"});

    EXPECT_EQ(help.ExitCode(), 0);
    EXPECT_THAT(help.readAll().toStdString(), testing::StartsWith("Usage: quorvex [options]"));
    EXPECT_EQ(version.ExitCode(), 0);
    EXPECT_THAT(version.readAll().toStdString(), MatchesRegex("quorvex [0-9.]+\n"));
}

TEST(GameProgram, RefusesWhatItCannotUseInOneLine) {
    const QtApplication application;
    const ScratchFolder folder;
    WriteFile(folder.Path() / "file", "");
    const std::pair<QStringList, const char*> cases[] = {
        {{"--loud"}, "loud"},
        {{"extra"}, "extra"},
        {{"--size", "0x0"}, "--size"},
        {{"--size", "wide"}, "--size"},
        {{"--server", "host:70000"}, "--server"},
        {{"--server", "../host"}, "--server"},
        {{"--data-dir", (folder.Path() / "file").c_str()}, "cannot use the folder"},
        {{}, "no display"},
    };
    for (const auto& [options, reason] : cases) {
        Process game(QUORVEX_GAME_PROGRAM,
                     QStringList{"--data-dir", folder.Path().c_str()} + options);
        EXPECT_EQ(game.ExitCode(), 1) << reason;
        EXPECT_THAT(game.readAllStandardError().toStdString(),
                    testing::AllOf(MatchesRegex("quorvex: [^\n]+\n"), HasSubstr(reason)));
    }
}

}  // namespace
}  // namespace quorvex::test
