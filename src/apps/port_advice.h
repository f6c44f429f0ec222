#pragma once

namespace quorvex {

/// Told by both programs' --help and by the README, in these words, so that a game is pointed at
/// the port on which the class server listens.
inline constexpr const char* kPortAdvice =
    "The game connects to port 443 unless --server names one, and quorvex-server listens on 4430 "
    "unless --listen names another, so give the port: --server 192.0.2.10:4430.";

}  // namespace quorvex
