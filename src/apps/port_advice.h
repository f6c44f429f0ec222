#pragma once

namespace quorvex {

/// Told by both programs' --help and by the README, in these words, so that a game is pointed at
/// the port on which the class server listens.
inline constexpr const char* kPortAdvice =
    "A game's --server port is 443 unless given, and quorvex-server listens on 4430 unless told "
    "otherwise: give the port, as in --server 192.0.2.10:4430.";

}  // namespace quorvex
