#include "support/training_crowd.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "support/game_client.h"

namespace quorvex::test {
namespace {

constexpr int kTrainings = 8;
constexpr int kDifficulties = 4;

/// The training ids in turn, so that no player reaches the most scores that one of them keeps.
int TrainingId(int game) {
    return 1000 + 100 * (game / kDifficulties % kTrainings) + game % kDifficulties;
}

}  // namespace

TrainingCrowd::TrainingCrowd(std::uint16_t port, int players) {
    for (int number = 0; number < players; ++number) {
        players_.push_back(std::make_unique<Player>(port));
        players_.back()->client.Introduce();
    }
    for (const auto& player : players_) {
        player->thread = std::thread([this, &player = *player] { Play(player); });
    }
}

TrainingCrowd::~TrainingCrowd() {
    Stop();
}

void TrainingCrowd::Stop() {
    stopping_ = true;
    for (const auto& player : players_) {
        if (player->thread.joinable()) {
            player->thread.join();
        }
    }
}

void TrainingCrowd::Play(Player& player) {
    GameClient games(player.client);
    for (int game = 0; !stopping_; ++game) {
        const int trainingId = TrainingId(game);
        bool acknowledged = false;
        try {
            acknowledged = games.PlayTraining(trainingId).returnCode == RC::OKAY;
        } catch (const std::exception&) {
            // A refused create or fetch, or a connection that the server closed.
        }
        if (acknowledged) {
            ++player.acknowledged[trainingId];
            ++acknowledged_;
        } else {
            ++failed_;
            // As a child reads the error before it taps Try Again, if only for a moment.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The server closes a connection after an error.
            try {
                player.client.Reconnect();
            } catch (const std::exception&) {
            }
        }
    }
}

int TrainingCrowd::Lost() {
    int lost = 0;
    for (const auto& player : players_) {
        player->client.Reconnect();
        for (const auto& [trainingId, acknowledged] : player->acknowledged) {
            const Bytes request = ElementWriter().U32(trainingId).MB(false).MB(false).Close();
            ElementReader data = player->client.Call(CID::TRAINING_SCORES_END, request).data;
            data.U32();
            lost += std::max(0, acknowledged - data.U16());
        }
    }
    return lost;
}

}  // namespace quorvex::test
