#pragma once

#include <functional>
#include <optional>

#include "protocol/bytes.h"
#include "protocol/keystream.h"

namespace quorvex {

/// The scrambling tables in force. Until there are some, scrambling changes nothing.
namespace cSSL {

void Set(const ScramblingTables& tables);
const ScramblingTables& Tables();
/// Scrambles or descrambles.
Bytes SSL(ByteView body);

/// Nothing unless both tables have their proper lengths.
std::optional<ScramblingTables> MakeTables(ByteView publicTable, ByteView privateTable);

}  // namespace cSSL

/// The game's side of the envelopes in which every request and reply travels.
namespace cBC {

/// `nRequest` is one of `G::BC_REQUEST_...`.
Bytes Create(ByteView body, int nRequest, bool bSSL = false);
/// The notice that the connection is about to close.
Bytes SSC();

/// Reads the reply received so far: `RC::OKAY` once it is whole and `body` holds its content,
/// `RC::RESPONSE_INCOMPLETE`, or `RC::RESPONSE_REMOVE` for one that ends in a fault, an alert or
/// the maintenance countdown.
int Extract(ByteView received, Bytes& body);

/// Queues a request. The handler gets the body of a sound reply and returns the queue's result;
/// after any other reply it is not called.
void Send(ByteView body, int nRequest, bool bSSL, std::function<int(const Bytes& body)> handler);

}  // namespace cBC

}  // namespace quorvex
