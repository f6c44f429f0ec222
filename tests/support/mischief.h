#pragma once

#include <functional>
#include <vector>

#include "protocol/bytes.h"

namespace quorvex::test {

/// How a reply reaches the game.
struct Delivery {
    /// The game reads each piece before the next is sent.
    std::vector<Bytes> pieces{};
    /// Sent only on `ScriptedPeer::Release`.
    Bytes held{};
    /// Closes the connection after the pieces.
    bool hangUp = false;
};

/// What a scripted peer does to a reply, given its whole envelope.
using Mischief = std::function<Delivery(const Bytes& reply)>;

/// Offsets beyond the reply count as its end.
namespace mischief {

/// Closes the connection, after sending that many bytes of the reply.
Mischief Drop(std::size_t after = 0);
/// Holds back the reply, but for that many bytes, and keeps the connection open.
Mischief Stall(std::size_t after = 0);
Mischief Split(std::size_t at);
Mischief ByteByByte();
/// Flips bits of one byte of the envelope.
Mischief Damage(std::size_t offset, std::uint8_t bits = 0xFF);
/// Sends these bytes instead.
Mischief Replace(Bytes bytes);
/// Sends one of the error statuses `G::BC_RESPONSE_...` instead.
Mischief Status(int status);
Mischief Maintenance(int stage1Seconds, int stage2Seconds);

// These leave the envelope sound, so that the damage is met further in.

/// Changes the body, which the edit sees descrambled.
Mischief EditBody(std::function<void(Bytes& body)> edit);
/// For a command: a return code, without data.
Mischief ReturnCode(int code);
/// For a command: changes the elements after the echo, and puts the stream's length and check
/// right again. A reply without data stays as it is.
Mischief EditElements(std::function<void(Bytes& elements)> edit);

}  // namespace mischief

/// The body of a command's reply with code 0: the echo, then the elements of the closed stream.
Bytes CommandReplyBody(int commandId, ByteView stream);
/// The same, from the bare elements, in a stream whose length and check are put right.
Bytes ReplyBodyWithElements(int commandId, ByteView elements);

}  // namespace quorvex::test
