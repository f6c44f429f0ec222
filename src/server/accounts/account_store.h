#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/bytes.h"
#include "server/command/command.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;
class PlayerStore;
class Row;

/// What a player gives at registration and may edit later.
struct Details {
    std::string email;
    std::string firstName;
    std::string lastName;
    int country = 0;
};

struct Account {
    PlayerId player = 0;
    Bytes userId;
    Details details;
    std::string teacherEmail;
    int preferences = 0;
    /// Of the passwords that open it now: its own, and a temporary one until that expires.
    std::vector<std::string> passwordHashes;
    std::optional<Time> temporaryPasswordSent;
    /// Tells a repeat of the registration from somebody else's attempt at the same login.
    Bytes registrationKey;
};

/// The form in which logins are compared: without case, and without blanks at either end.
std::string LoginOf(const std::string& email);

/// The accounts of registered players. Logins ignore case and blanks at either end.
class AccountStore {
public:
    static constexpr std::chrono::hours kTemporaryPasswordLifetime{24};

    explicit AccountStore(Context& context);

    std::optional<Account> Find(PlayerId player);
    std::optional<Account> FindByLogin(const std::string& email);
    /// Whether the login is neither blank nor another player's.
    bool IsAvailable(const std::string& email, PlayerId player);

    /// Turns the temporary identity into an account, and returns the account's user id.
    Bytes Add(PlayerId player, const Details& details, int preferences,
              const std::string& passwordHash, ByteView registrationKey);
    void SetDetails(PlayerId player, const Details& details);
    void SetTeacherEmail(PlayerId player, const std::string& email);
    void SetPreferences(PlayerId player, int preferences);
    /// Ends a temporary password too, and the registration's key: a repeat of the registration
    /// would otherwise learn the id that the change withdrew.
    void SetPassword(PlayerId player, const std::string& hash);
    void SetTemporaryPassword(PlayerId player, const std::string& hash);

    /// Removes the account and all its data. Only its user id is remembered, for a while.
    void Delete(PlayerId player, ByteView userId);
    bool WasDeleted(ByteView userId);

private:
    Account ToAccount(const Row& row) const;

    Context& context_;
    PlayerStore& players_;
};

}  // namespace quorvex::server
