#pragma once

#include <optional>

#include "server/command/command.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;

/// What was uploaded for a game, and what was answered.
struct Receipt {
    int milliseconds = 0;
    Bytes answers;
    Bytes rightAnswers;
    Bytes marks;
    int score = 0;
};

/// The recent uploads, so that each counts once and a repeat gets the same answer, even from a
/// server that has been restarted in between: the table `game_receipts`.
class ReceiptStore {
public:
    explicit ReceiptStore(Context& context);

    void Add(PlayerId player, ByteView gameId, const Receipt& receipt);
    std::optional<Receipt> Find(PlayerId player, ByteView gameId);
    void ForgetBefore(Time time);

private:
    Context& context_;
};

}  // namespace quorvex::server
