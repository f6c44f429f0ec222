#pragma once

#include <optional>

#include "protocol/bytes.h"
#include "server/command/command.h"

namespace quorvex::server {

class Context;

struct Player {
    PlayerId id = 0;
    /// What the player's requests carry: the id of a temporary identity, the one that an account
    /// was registered under, or one of its logins'. Whoever knows it is that player, so it is never
    /// logged.
    Bytes userId;
    bool registered = false;
};

/// Everybody the server knows, anonymous or registered: the table `players`.
class PlayerStore {
public:
    explicit PlayerStore(Context& context);

    /// A new temporary identity.
    Player Add();
    std::optional<Player> Find(ByteView userId);
    /// Makes the player a registered one, with all its progress and under a new user id, which is
    /// returned. The temporary id stays valid for a new player who has nothing, so that a device
    /// which missed the answer goes on working without holding the key to the account.
    Bytes Register(PlayerId player);
    /// A further id for the player, which one login hands to its device.
    Bytes AddLogin(PlayerId player);
    /// Every id of the player but `kept` stops working: the ids of its logins and the one that it
    /// registered under.
    void WithdrawLogins(PlayerId player, ByteView kept);
    /// Removes the player, with the ids of all its logins, and, through the features' hooks, all of
    /// its data.
    void Delete(PlayerId player);

private:
    Player Insert(Bytes userId);

    Context& context_;
};

}  // namespace quorvex::server
