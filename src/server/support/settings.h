#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/support/pause_watch.h"
#include "server/support/random_source.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

/// Where a server keeps its data, and what it takes from the outside world.
struct Settings {
    /// Made if it is missing, with the folders missing on its way, each private from the instant it
    /// exists. A folder that exists keeps its mode: it must belong to the user who runs the
    /// server, and nobody else may write in it or rename what holds it. Others may read it; the
    /// server's files are private all the same. A start refuses any other folder, and one in which
    /// a file of the server's is a link, with one line that says why and what to do, and makes
    /// nothing in it.
    std::filesystem::path dataFolder;
    /// Allows test games, the extra training ids and registration without a security code.
    bool developer = false;
    WallClock clock = SystemTime;
    std::shared_ptr<RandomSource> random = std::make_shared<SystemRandom>();
    /// None with a clock that a test drives, on which the pauses of the process do not show.
    std::shared_ptr<PauseSource> pauses = std::make_shared<PauseWatch>();
};

/// Where a server listens, and how much it puts up with.
struct ListenSettings {
    std::string address = "127.0.0.1";
    /// 0 picks a free one.
    std::uint16_t port = 0;
    /// Well above the 50 seconds after which the game closes an idle connection itself.
    std::chrono::milliseconds idleLimit = std::chrono::minutes(2);
    /// Below the usual limit of 1024 open files. One more closes the longest idle.
    std::size_t connectionLimit = 900;
};

/// "127.0.0.1:4430", or "[::1]:4430".
inline std::string EndpointText(const std::string& address, std::uint16_t port) {
    const bool version6 = address.find(':') != std::string::npos;
    return (version6 ? '[' + address + ']' : address) + ':' + std::to_string(port);
}

}  // namespace quorvex::server
