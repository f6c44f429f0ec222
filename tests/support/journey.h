#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/application.h"
#include "platform/sounds.h"
#include "support/tapped_network.h"
#include "support/test_window.h"
#include "ui/text_field.h"

namespace quorvex::test {

class ScriptedPeer;

/// The game's time in which the link gives up on a server that it cannot reach: three attempts,
/// each counted at the watchdog's first look after its 3 s limit.
inline constexpr int kGivingUpTime = 3 * 4500;

struct JourneyOptions {
    int width = 1280;
    int height = 800;
    /// For the game's files and the server's. Without one, a scratch folder.
    std::filesystem::path dataFolder{};
    /// Otherwise nothing listens on the server's port until `StartServer`.
    bool serverUp = true;
    /// As `--developer`. A development build's server always is.
    bool developerServer = false;
    /// The port of a server that runs apart, on this machine. Then none runs in the process, and
    /// the data folder holds only the game's files.
    std::uint16_t serverPort = 0;
    /// In force from the first request on.
    TappedNetwork::Script script{};
    /// Given `Journey::Peer` before the first request.
    std::function<void(ScriptedPeer&)> preparePeer{};
};

/// The whole game, offscreen, against the real server over loopback, on a clock that stands still
/// and that the server in the process follows too:
///
///     Journey game;
///     game.Tap("Start");
///     EXPECT_TRUE(game.Shows("Single Player")) << game;
///
/// It begins on the first screen, and every action ends when the server has answered and the layout
/// has settled. A fault that the test does not take fails it. The game's class-wide state allows
/// one journey in a process.
class Journey : public TestWindow {
public:
    explicit Journey(const JourneyOptions& options = {});
    ~Journey() override;

    /// For what no tap can do. Call `Settle` afterwards.
    Application& App() const;
    /// Opens a screen without the taps that lead to it, if there are any.
    void Open(W window);
    void Settle() override;
    /// Moves the clock on, and settles after every timer.
    void Advance(std::int64_t milliseconds);

    /// Taps one of several with that caption, counted from 0 in the order of `FindAll`.
    void TapNth(const std::string& caption, std::size_t position);
    /// The text fields on view, in the order in which they are declared.
    std::vector<ui::TextField*> Fields();
    /// What `Fields` hold, masked or not.
    std::vector<std::string> Entries();
    /// Empties one of `Fields`, taps it and types.
    void Fill(std::size_t field, const std::string& text);
    /// Whether any text on view contains this.
    bool Mentions(const std::string& part);

    /// The log lines of the faults so far, which then no longer fail the test.
    std::vector<std::string> TakeFaults();
    const std::vector<platform::Sound>& SoundsPlayed() const;

    /// A peer that relays to the server and can spoil any reply, down to its bytes. From the first
    /// call on it takes the place of `Network`.
    ScriptedPeer& Peer();
    TappedNetwork& Network() { return network_; }
    /// Until `ReleaseReplies` the server's answers stay on the way, and actions end without them.
    void HoldReplies() { network_.HoldReplies(); }
    void ReleaseReplies();

    /// Returns once the game has noticed that its connection is gone. Only for the server in the
    /// process, as is the next one.
    void StopServer();
    /// On the same port and folder.
    void StartServer();
    /// Returns once the game has noticed that its connection is gone, after the server that runs
    /// apart has stopped.
    void AwaitHangUp();
    /// For other players: see `ServerClient`. The server's that runs apart, where one does.
    std::uint16_t ServerPort() const;
    /// Holds the server's database, `server.log` and `outbox`.
    const std::filesystem::path& DataFolder() const;
    /// Holds the game's own records.
    std::filesystem::path StorageFolder() const;

    /// What is on view and the faults so far, for the message of a failed expectation.
    friend std::ostream& operator<<(std::ostream& out, const Journey& journey);

private:
    struct Parts;

    bool WaitingForServer() const;
    void SettleWhile(const std::function<bool()>& waiting);

    TappedNetwork network_;
    std::unique_ptr<Parts> parts_;
};

/// Plays a run of the game in a process of its own, so that the test's own journey can be a later
/// start on the same data folder. It must come before that journey; its failures fail the test.
void PlayEarlierRun(const JourneyOptions& options, const std::function<void(Journey&)>& play);

}  // namespace quorvex::test
