#pragma once

#include <array>
#include <string_view>

#include "protocol/bytes.h"

// The fuzz targets. Each takes any bytes at all; a crash, a sanitizer report or an escaped
// exception is a finding. The fuzzers and the replay of the kept inputs run the same code.
namespace quorvex::fuzz {

/// Bytes from the socket as the game's reply to one of its requests, on through the command's
/// parser to the board and the review that show the game.
void GameReply(ByteView input);

/// Bytes from a socket as the server's requests, on through framing and the dispatcher to every
/// command handler and a database of its own.
void ServerRequest(ByteView input);

struct Target {
    /// Names the fuzzer, its dictionary and its folder of kept inputs.
    std::string_view name;
    void (*run)(ByteView input);
};

inline constexpr std::array kTargets{
    Target{"game_reply", GameReply},
    Target{"server_request", ServerRequest},
};

}  // namespace quorvex::fuzz
