#pragma once

#include <algorithm>

#include <gmock/gmock.h>

#include "link/current_user.h"
#include "link/envelopes.h"
#include "link/server_address.h"
#include "protocol/server_body.h"
#include "support/game_client.h"
#include "support/mischief.h"
#include "support/player.h"
#include "support/scripted_reply.h"
#include "support/server_client.h"

// What the journeys through the levels and the trainings share.
namespace quorvex::test {

inline constexpr char kRegisterBar[] = "Don't forget to";

/// The position of its tile on the Single Player picker.
enum class Mode { Levels, Training };

/// From any screen with the title bar.
inline void OpenMode(Journey& game, Mode mode) {
    game.Tap("Home");
    game.Tap("Start");
    game.Tap("Single Player");
    game.TapNth("Go", static_cast<std::size_t>(mode));
}

/// Plays as the journey's player on another device, which takes no taps.
inline void PlayElsewhere(Journey& game, const std::function<void(GameClient&)>& play) {
    ServerClient client(game.ServerPort());
    client.tables = cSSL::Tables();
    client.userId = cUPID::Get();
    GameClient player(client);
    play(player);
}

/// Makes the player a registered one, as far as the game can tell.
inline void PretendRegistered() {
    cSC_UR::UpdateFromLS({.baUPID = cUPID::Get(), .szFirst = "Ada"});
}

/// How many requests the game has sent since the last call.
inline std::size_t TakeRequestCount(Journey& game) {
    return std::exchange(game.Network().requests, {}).size();
}

/// The texts on view after the first that reads `caption`.
inline std::vector<std::string> TextsAfter(Journey& game, const std::string& caption,
                                           std::size_t count) {
    std::vector<std::string> texts = game.Texts();
    const auto found = std::ranges::find(texts, caption);
    texts.erase(texts.begin(), found == texts.end() ? found : std::next(found));
    texts.resize(count);
    return texts;
}

/// Expects the alert for that fault, and leaves it for Home.
inline void RecoverFrom(Journey& game, const std::string& fault) {
    EXPECT_THAT(game.TakeFaults(), testing::Contains(testing::HasSubstr(fault)));
    ASSERT_TRUE(game.Shows("Application Error!")) << game;
    game.Tap("Try Again");
    game.Advance(1000);
}

}  // namespace quorvex::test
