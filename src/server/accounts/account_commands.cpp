/*
 * Handles what a player does with an account, from login to deletion. A handler reads its fields
 * in the order they were sent, and the two that check a typed password ask the shared guard before
 * anything is hashed. Hashing goes to Request::Later: the first function works on copies alone,
 * and the second gets its result and finishes the command. The account may have changed by then,
 * so the second function looks it up again before it stores or answers anything.
 */
#include "server/accounts/account_commands.h"

#include <algorithm>

#include "protocol/command_ids.h"
#include "server/accounts/account_store.h"
#include "server/accounts/fields.h"
#include "server/accounts/login_guard.h"
#include "server/accounts/outbox.h"
#include "server/accounts/passwords.h"
#include "server/accounts/player_store.h"
#include "server/accounts/terminal_commands.h"
#include "server/command/context.h"
#include "server/support/request_limit.h"

namespace quorvex::server {

namespace {

// Counted from the time stored with the account: after a mail at 12:00 the next is refused at
// 14:59 and allowed at 15:00.
constexpr std::chrono::hours kBetweenTemporaryPasswords{3};
/// Temporary passwords that one address may have mailed, to any logins.
constexpr int kTemporaryPasswordsAnHour = 10;

/// The hash that a typed password matched, if any.
using Match = std::optional<std::string>;

// Carries the result of the hashing to the step that stores it. Without a current match newHash is
// empty, so current must be checked first.
struct PasswordChange {
    Match current;
    std::string newHash;
};

// The mail goes to the address stored with the account, not to the text typed into the request,
// which may differ in case and blanks.
Mail TemporaryPasswordMail(const Details& details, const std::string& password) {
    return {.kind = "password",
            .from = "Quorvex",
            .to = details.email,
            .subject = "Your temporary Quorvex password",
            .body = "Hello " + details.firstName + ",\n\nTemporary password: " + password +
                    "\n\nIt works for " +
                    std::to_string(AccountStore::kTemporaryPasswordLifetime.count()) +
                    " hours. Log in with it, then press Edit to choose a new password.\n"
                    "If you did not ask for it, do nothing: your own password still works.\n"};
}

// The functions given to Later keep a plain this, so the object must outlive the requests still
// being hashed.
class AccountCommands {
public:
    explicit AccountCommands(Context& context)
        : context_(context),
          accounts_(context.Use<AccountStore>()),
          players_(context.Use<PlayerStore>()),
          guard_(context.Use<LoginGuard>()),
          outbox_(context.Use<Outbox>()) {}

    /// A refused try is answered without hashing, so that guessing costs other players nothing.
    int LogIn(Request& request) {
        // The guard counts by this text, so it is folded first: tries with other capitals or outer
        // blanks add to the same count.
        const std::string login = LoginOf(ReadField(request.data));
        const std::string password = ReadField(request.data);
        SkipBuild(request.data);
        if (!guard_.Allow(login, request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }
        const std::optional<Account> account = accounts_.FindByLogin(login);
        if (!account) {
            return RC::UR_LOGIN_UNKNOWN_EMAIL_OR_BAD_PASSSWORD;
        }
        return request.Later(
            std::bind_front(MatchPassword, password, account->passwordHashes),
            [this, login, player = account->player](Request& later, const Match& match) {
                const int returnCode = CompleteLogin(player, later, match);
                if (returnCode == RC::OKAY) {
                    // Takes the try back under the same folded login that Allow counted; another
                    // spelling would miss the entry. After a refusal the try stays counted as
                    // failed.
                    guard_.Opened(login, later.address);
                }
                return returnCode;
            });
    }

    int EditDetails(Request& request) {
        ElementReader& data = request.data;
        // Braces fix the evaluation order from left to right, so the reads follow the message:
        // email, first name, last name, country. As arguments of a function call they could run in
        // another order.
        const Details details{ReadField(data), ReadField(data), ReadField(data), data.U8()};
        // This is the one refusal that the form can show, so a blank login gets it as well.
        if (!accounts_.IsAvailable(details.email, request.player)) {
            return RC::UR_UPDATE_DETAILS_EMAIL_LOGIN_ALREADY_EXISTS;
        }
        accounts_.SetDetails(request.player, details);
        return RC::OKAY;
    }

    /// The current password is guessed no faster than at the login: the device may be a thief's.
    int EditPassword(Request& request) {
        const std::string current = ReadField(request.data);
        const std::string replacement = ReadNewPassword(request.data);
        const Account account = accounts_.Find(request.player).value();
        // The login comes from the account, not the request, so these tries and those of LogIn
        // share one count.
        const std::string login = LoginOf(account.details.email);
        if (!guard_.Allow(login, request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }
        return request.Later(
            [current, replacement, hashes = account.passwordHashes] {
                const Match match = MatchPassword(current, hashes);
                return PasswordChange{match, match ? HashPassword(replacement) : ""};
            },
            [this, login](Request& later, const PasswordChange& change) {
                // Of two changes sent together with the same old password, the first to finish
                // replaces the hash; the second then finds its match gone from the account and is
                // refused.
                if (!Opened(later.player, change.current)) {
                    return RC::UR_UPDATE_PASSWORD_OLD_PASSWORD_MISMATCH;
                }
                guard_.Opened(login, later.address);
                accounts_.SetPassword(later.player, change.newHash);
                players_.WithdrawLogins(later.player, later.userId);
                return RC::OKAY;
            });
    }

    int EditPreferences(Request& request) {
        accounts_.SetPreferences(request.player, request.data.U16());
        return RC::OKAY;
    }

    int EditTeacher(Request& request) {
        accounts_.SetTeacherEmail(request.player, ReadField(request.data));
        return RC::OKAY;
    }

    int SendTemporaryPassword(Request& request) {
        const std::string email = ReadField(request.data);
        request.data.Finished();
        if (const int refusal = MaySendTemporaryPassword(email); refusal != RC::OKAY) {
            return refusal;
        }
        // The screen tells the player to try again in a few hours, which suits these refusals too.
        if (!temporaryPasswordLimit_.Allow(request.address, context_.Now())) {
            return RC::UR_CREATE_TEMPORARY_PASSWORD_SENT_TOO_SOON;
        }
        const std::string password = MakeTemporaryPassword(context_.Random());
        return request.Later(std::bind_front(HashPassword, password),
                             [this, email, password](Request&, const std::string& hash) {
                                 // Asked again because two requests for one login can both pass
                                 // the first check while neither hash is ready. The second to
                                 // finish finds the time stored by the first and is refused. The
                                 // check also proves that the account still exists, as value()
                                 // below needs.
                                 if (const int refusal = MaySendTemporaryPassword(email);
                                     refusal != RC::OKAY) {
                                     return refusal;
                                 }
                                 const Account account = accounts_.FindByLogin(email).value();
                                 accounts_.SetTemporaryPassword(account.player, hash);
                                 outbox_.Post(TemporaryPasswordMail(account.details, password));
                                 return RC::OKAY;
                             });
    }

    /// Open to anyone, because the id of a repeated deletion is no longer a player's.
    int Delete(Request& request) {
        if (request.registered) {
            accounts_.Delete(request.player, request.userId);
        } else if (request.player != 0) {
            // A player who has not registered has no account to delete. Past this point the id is
            // no current player's: a remembered one gets OKAY again, so a client that missed the
            // first reply can repeat the command.
            return RC::BAD;
        } else if (!accounts_.WasDeleted(request.userId)) {
            throw UnknownPlayer();
        }
        return RC::OKAY;
    }

private:
    /// The account, if the match still opens it: it may have changed during the hashing.
    std::optional<Account> Opened(PlayerId player, const Match& match) {
        const std::optional<Account> account = accounts_.Find(player);
        // Compares the matched hash, not the password, with the hashes in force now. A temporary
        // password that expired during the hashing is no longer among them, so it opens nothing.
        const bool opens =
            account && match && std::ranges::count(account->passwordHashes, *match) > 0;
        return opens ? account : std::nullopt;
    }

    int CompleteLogin(PlayerId player, Request& request, const Match& match) {
        const std::optional<Account> account = Opened(player, match);
        if (!account) {
            return RC::UR_LOGIN_UNKNOWN_EMAIL_OR_BAD_PASSSWORD;
        }
        const Details& details = account->details;
        request.reply.Binary(players_.AddLogin(player)).MyString(account->teacherEmail);
        request.reply.MyString(details.firstName).MyString(details.lastName);
        request.reply.U8(details.country).U16(account->preferences);
        return RC::OKAY;
    }

    int MaySendTemporaryPassword(const std::string& email) {
        const std::optional<Account> account = accounts_.FindByLogin(email);
        if (!account) {
            return RC::UR_CREATE_TEMPORARY_PASSWORD_EMAIL_LOGIN_DOES_NOT_EXISTS;
        }
        const std::optional<Time>& sent = account->temporaryPasswordSent;
        // A password change empties the stored time, so the wait does not apply after one.
        const bool tooSoon = sent && context_.Now() - *sent < kBetweenTemporaryPasswords;
        return tooSoon || !outbox_.HasRoomFor("a temporary password")
                   ? RC::UR_CREATE_TEMPORARY_PASSWORD_SENT_TOO_SOON
                   : RC::OKAY;
    }

    Context& context_;
    AccountStore& accounts_;
    PlayerStore& players_;
    LoginGuard& guard_;
    Outbox& outbox_;
    RequestLimit temporaryPasswordLimit_{kTemporaryPasswordsAnHour, std::chrono::hours(1)};
};

}  // namespace

// The access level is what a handler may assume: EditPassword calls value() on the account because
// it is registered for Access::Registered, while Delete, open to Anyone, has to sort out its
// callers itself.
void AddAccountCommands(Context& context) {
    context.Add(CID::UR_LOGIN, Access::Player, &AccountCommands::LogIn);
    context.Add(CID::UR_TEMP_PASSWORD, Access::Player, &AccountCommands::SendTemporaryPassword);
    context.Add(CID::UR_EDIT_DETAILS, Access::Registered, &AccountCommands::EditDetails);
    context.Add(CID::UR_EDIT_PASSWORD, Access::Registered, &AccountCommands::EditPassword);
    context.Add(CID::UR_EDIT_PREFERENCES, Access::Registered, &AccountCommands::EditPreferences);
    context.Add(CID::UR_EDIT_TEACHER, Access::Registered, &AccountCommands::EditTeacher);
    context.Add(CID::UR_EDIT_DELETE, Access::Anyone, &AccountCommands::Delete);
}

}  // namespace quorvex::server
