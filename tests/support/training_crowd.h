#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "support/server_client.h"

namespace quorvex::test {

/// Players who play training games on a server over its sockets as fast as it answers, each on a
/// thread and a connection of its own, and count the results that it acknowledged.
class TrainingCrowd {
public:
    /// Introduces the players, on this thread, and sets them playing.
    TrainingCrowd(std::uint16_t port, int players);
    ~TrainingCrowd();
    TrainingCrowd(const TrainingCrowd&) = delete;
    TrainingCrowd& operator=(const TrainingCrowd&) = delete;

    /// Lets each player end the game that it plays, and waits for them all.
    void Stop();

    /// The uploads that the server answered with a score, and those that it answered otherwise or
    /// not at all, so far.
    int Acknowledged() const { return acknowledged_.load(); }
    int Failed() const { return failed_.load(); }

    /// Once stopped: the acknowledged results that the server no longer holds, as each player asks
    /// for its scores over a new connection.
    int Lost();

private:
    struct Player {
        explicit Player(std::uint16_t port) : client(port) {}

        ServerClient client;
        /// By training id.
        std::map<int, int> acknowledged;
        std::thread thread;
    };

    void Play(Player& player);

    std::vector<std::unique_ptr<Player>> players_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> acknowledged_ = 0;
    std::atomic<int> failed_ = 0;
};

}  // namespace quorvex::test
