/*
 * Runs the real game in a test window against a real server, by default one that it starts itself.
 * The test drives the game by taps and by a manual clock, which also moves that server's time,
 * while replies arrive in real time through Qt's events. So the actions here settle: they process
 * events until no reply is outstanding, before the test looks at the screen. Faults that the game
 * shows are collected, and those not taken by the test fail it at the end.
 */
#include "support/journey.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "foundation/build.h"
#include "link/server_address.h"
#include "platform/qt/qt_files.h"
#include "platform/services.h"
#include "server/host/server_thread.h"
#include "shell/qx.h"
#include "support/fake_application.h"
#include "support/scratch_folder.h"
#include "support/scripted_peer.h"

namespace quorvex::test {
namespace {

/// Real time, and far more than any reply takes on a busy machine.
constexpr std::chrono::seconds kPatience(60);

// Never reset, so a journey that has ended still rules out another one in this process. The child
// in `PlayEarlierRun` sets only its own copy.
bool journeyBegun = false;

class WatchedGame : public QX {
public:
    using QX::QX;

    void tmdAdd(const std::string& sz) override {
        if (IsFaultLine(sz)) {
            faults.push_back(sz);
        }
        QX::tmdAdd(sz);
    }

    std::vector<std::string> faults;
};

class SilentSounds : public platform::Sounds {
public:
    SilentSounds() { platform::Installed().sounds = this; }
    ~SilentSounds() override { platform::Installed().sounds = nullptr; }

    void Prime() override {}
    void Play(platform::Sound sound) override { played.push_back(sound); }

    std::vector<platform::Sound> played;
};

QString Subfolder(const std::filesystem::path& folder, const char* name) {
    return QString::fromStdString(folder / name);
}

/// The server's time, which starts at the real time and then moves with the test's clock alone.
server::WallClock Following(const ManualClock& clock) {
    // The start is read once, here; if the clock then goes from 0 to 90,000, the server's time is
    // the start plus 90 seconds, however long the test really took. The clock is held by reference
    // and must outlive the server.
    return [&clock, start = server::SystemTime()] {
        return start + std::chrono::milliseconds(clock.Milliseconds());
    };
}

}  // namespace

// The order of the members matters. `folder` may come from `scratch`, and `files` and `server`
// need `folder`. Destruction runs backwards, so the game goes first, while its peer, sounds,
// server and files still exist, and the scratch folder goes last.
struct Journey::Parts {
    Parts(const JourneyOptions& options, const ManualClock& clock)
        : folder(options.dataFolder.empty() ? scratch.Path() : options.dataFolder),
          serverPort(options.serverPort),
          files({.storage = Subfolder(folder, "storage"),
                 .application = Subfolder(folder, "application"),
                 .documents = Subfolder(folder, "documents"),
                 .user = Subfolder(folder, "user")}) {
        // Any other port means a server that runs elsewhere; `server` then stays empty and
        // `Server` throws.
        if (options.serverPort == 0) {
            server.emplace(server::Settings{.dataFolder = folder,
                                            .developer = options.developerServer || cBuild::Dev(),
                                            .clock = Following(clock)});
        }
    }

    server::ServerThread& Server() {
        if (!server) {
            throw std::logic_error("The server runs apart from the journey");
        }
        return *server;
    }

    ScratchFolder scratch;
    std::filesystem::path folder;
    std::uint16_t serverPort;
    platform::QtFiles files;
    std::optional<server::ServerThread> server;
    SilentSounds sounds;
    std::optional<ScriptedPeer> peer;
    std::optional<WatchedGame> game;
};

Journey::Journey(const JourneyOptions& options)
    : TestWindow(options.width, options.height), parts_(std::make_unique<Parts>(options, Clock())) {
    if (std::exchange(journeyBegun, true)) {
        throw std::logic_error("One journey to a process: use ctest, or --gtest_filter");
    }
    if (!options.serverUp) {
        // Stopped before the game exists, so that the game starts up without a server. With a
        // server that runs elsewhere this throws.
        parts_->Server().Stop();
    }
    network_.script = options.script;
    if (options.preparePeer) {
        // Asking for the peer creates it, and this has to happen before the game is built for its
        // preparation to cover the game's first connection.
        options.preparePeer(Peer());
    }
    cServer::SetLookup("127.0.0.1", ServerPort());
    parts_->game.emplace(Stage());
    Journey::Settle();
}

Journey::~Journey() {
    // A test that expects a fault must call `TakeFaults` itself; what is left over counts as a
    // failure.
    for (const std::string& fault : TakeFaults()) {
        ADD_FAILURE() << "Unexpected fault: " << fault;
    }
}

Application& Journey::App() const {
    return *parts_->game;
}

void Journey::Open(W window) {
    App().Open(window);
    Settle();
}

void Journey::Settle() {
    SettleWhile([this] { return WaitingForServer(); });
}

// Created on first use. From then on, `WaitingForServer` also waits for it to be quiet.
ScriptedPeer& Journey::Peer() {
    if (!parts_->peer) {
        parts_->peer.emplace(ScriptedPeer::Mode::Relay, network_.Real());
    }
    return *parts_->peer;
}

bool Journey::WaitingForServer() const {
    return network_.Waiting() || (parts_->peer && !parts_->peer->Quiet());
}

void Journey::SettleWhile(const std::function<bool()>& waiting) {
    QTimer patience;
    patience.setSingleShot(true);
    // Besides limiting the wait, this timer wakes the event loop below, which could otherwise
    // block forever if nothing else happened.
    patience.start(kPatience);
    // The window settles before each check, because handling one reply may send the next request.
    for (TestWindow::Settle(); waiting(); TestWindow::Settle()) {
        if (!patience.isActive()) {
            throw std::runtime_error("The server kept the game waiting: " +
                                     testing::PrintToString(Texts()));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void Journey::Advance(std::int64_t milliseconds) {
    Settle();
    // Without painting, unless the timer set something going: a game has thousands of ticks.
    Clock().Advance(milliseconds, [this] {
        // Lets a reply arrive before the clock moves on; otherwise the game's time would run ahead
        // of a server that answers in real time.
        if (WaitingForServer()) {
            Settle();
        }
    });
    Settle();
}

void Journey::TapNth(const std::string& caption, std::size_t position) {
    // Positions count from 0. Too few matches end this method with a fatal failure, but the
    // calling test goes on unless it checks for that.
    const auto found = FindAll(caption);
    ASSERT_LT(position, found.size()) << "Too few of \"" << caption << "\" " << *this;
    Tap(*found[position]);
}

std::vector<ui::TextField*> Journey::Fields() {
    Stage().Settle();
    std::vector<ui::TextField*> fields;
    for (const ui::Stage::Item& item : Stage().Items()) {
        // An item whose component is gone gives null here and is left out, as is anything but a
        // text field. The position in the result is the number that `Fill` takes.
        if (auto* field = dynamic_cast<ui::TextField*>(item.component.Get())) {
            fields.push_back(field);
        }
    }
    return fields;
}

std::vector<std::string> Journey::Entries() {
    std::vector<std::string> entries;
    for (const ui::TextField* field : Fields()) {
        entries.push_back(field->Text());
    }
    return entries;
}

void Journey::Fill(std::size_t field, const std::string& text) {
    const auto fields = Fields();
    ASSERT_LT(field, fields.size()) << "Too few text fields " << *this;
    // Emptied first so that the typed text replaces the old one; the tap then brings the typing to
    // this field.
    fields[field]->SetText("");
    Tap(*fields[field]);
    Type(text);
}

bool Journey::Mentions(const std::string& part) {
    return std::ranges::any_of(
        Texts(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

std::vector<std::string> Journey::TakeFaults() {
    // Empties the list as it hands it over, so each fault is reported once, here or by the
    // destructor.
    return std::exchange(parts_->game->faults, {});
}

const std::vector<platform::Sound>& Journey::SoundsPlayed() const {
    return parts_->sounds.played;
}

void Journey::ReleaseReplies() {
    network_.ReleaseReplies();
    Settle();
}

void Journey::StopServer() {
    // Lets outstanding replies arrive first, so that the stop does not cut them off. Afterwards
    // the game must notice the lost connection before this returns.
    Settle();
    parts_->Server().Stop();
    if (parts_->peer) {
        parts_->peer->HangUp();
    }
    AwaitHangUp();
}

void Journey::AwaitHangUp() {
    SettleWhile([this] { return network_.Connected() || WaitingForServer(); });
}

void Journey::StartServer() {
    parts_->Server().Start();
}

std::uint16_t Journey::ServerPort() const {
    return parts_->serverPort != 0 ? parts_->serverPort : parts_->Server().Port();
}

const std::filesystem::path& Journey::DataFolder() const {
    return parts_->folder;
}

std::filesystem::path Journey::StorageFolder() const {
    return DataFolder() / "storage";
}

std::ostream& operator<<(std::ostream& out, const Journey& journey) {
    out << "on view:";
    // Does not settle first, so a failure message shows the stage as it is at that moment.
    for (const ui::Stage::Item& item : journey.Stage().Items()) {
        const ui::Component* component = item.component.Get();
        if (component != nullptr && !component->Caption().empty()) {
            out << " \"" << component->Caption() << '"';
        }
    }
    for (const std::string& fault : journey.parts_->game->faults) {
        out << "\nfault: " << fault;
    }
    return out;
}

void PlayEarlierRun(const JourneyOptions& options, const std::function<void(Journey&)>& play) {
    ASSERT_FALSE(options.dataFolder.empty()) << "The runs need a data folder to share";
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "Qt and its threads cannot be forked";

    // Otherwise text still in the buffers would be copied into the child and come out twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            Journey journey(options);
            play(journey);
        } catch (const std::exception& error) {
            // An exception must not leave the child's branch, or the child would carry on with the
            // parent's tests.
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        // The journey has ended by now, so its leftover faults count too. `_Exit` skips the exit
        // handlers and static destructors inherited from the parent, and does not promise to
        // flush, hence the flush above.
        std::_Exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Zero only if the child exited normally with code 0. An exit code of 1 shows up as 256, and a
    // crash as the number of its signal.
    ASSERT_EQ(status, 0) << "The earlier run failed";
}

}  // namespace quorvex::test
