#pragma once

#include <array>
#include <cstdint>

#include "protocol/bytes.h"
#include "protocol/constants.h"

namespace quorvex {

using PublicTable = std::array<std::uint8_t, G::SSL_PUBLIC_SIZE>;
using PrivateTable = std::array<std::uint8_t, G::SSL_PRIVATE_SIZE>;

/// What a server issues for scrambling: the private table is the key, and the public one, which
/// travels in clear, tells the server which key that is.
struct ScramblingTables {
    PublicTable publicTable{};
    PrivateTable privateTable{};

    bool operator==(const ScramblingTables&) const = default;
};

/// Scrambles a body, or descrambles it: the operation is its own inverse. It keeps casual eyes off
/// the traffic and is not encryption.
Bytes Scramble(ByteView body, const PrivateTable& table);

}  // namespace quorvex
