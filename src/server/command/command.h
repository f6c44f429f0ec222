#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "protocol/bytes.h"
#include "protocol/element_reader.h"
#include "protocol/element_writer.h"
#include "protocol/return_codes.h"

namespace quorvex::server {

/// A player's key in the database. It is never sent and never used twice, and it stays the same
/// when the player registers.
using PlayerId = std::int64_t;

/// Who may send a command.
enum class Access {
    Anyone,
    /// A temporary identity or an account; any other id is an `UnknownPlayer`.
    Player,
    /// An account; a temporary identity gets `RC::BAD`.
    Registered,
};

/// Thrown for data that no sound game sends. The sender gets the status `BC_RESPONSE_BAD_CD`.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Thrown for a user id that nobody has. The sender gets the status `BC_RESPONSE_BAD_IPM`.
class UnknownPlayer : public std::runtime_error {
public:
    UnknownPlayer() : std::runtime_error("unknown user id") {}
};

/// Thrown to turn a sender away for a while, in a way that the game shows at any step of its
/// start-up, with Try Again. The sender gets the status `BC_RESPONSE_BAD_SNS`.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `BadRequest` unless the condition holds; `what` names it in the log.
void Require(bool condition, const char* what);

/// A reader that throws `BadRequest` at the stream's first fault.
ElementReader StrictReader(ByteView stream);

struct Request;

/// Carries out one command, inside one transaction, and gives its return code. The transaction is
/// kept whatever that code is, and undone if the handler throws.
using Handler = std::function<int(Request&)>;

/// One command, as its handler sees it.
struct Request {
    /// Return this to have `work()` run on another thread, where it must touch nothing shared, and
    /// `then(request, result)` go on with the command afterwards, in a new transaction.
    template <class Work, class Then>
    int Later(Work work, Then then) {
        rest = [work = std::move(work), then = std::move(then)]() -> Handler {
            return [then, result = work()](Request& request) { return then(request, result); };
        };
        return RC::OKAY;
    }

    int commandId = 0;
    Bytes userId{};
    /// 0 if the user id is unknown, which only `Access::Anyone` lets through.
    PlayerId player = 0;
    bool registered = false;
    /// The sender's network address.
    std::string address{};
    /// A strict reader, so a handler need not check it. Elements left unread by a handler that
    /// returns `RC::OKAY` make a bad request too; call `Finished` before any effect that
    /// the transaction cannot undo.
    ElementReader data = ElementReader();
    /// Already holds the command id. It is sent with `RC::OKAY` only.
    ElementWriter reply{};
    /// Set it for an effect outside the database, so that a resend does not repeat that either.
    bool changedData = false;
    /// Set it to have a resend of this command told from a new command across a restart of the
    /// server too, until the sender's next command. Such a resend, whose answer went with the
    /// restart, runs again with `resendOfKept`, and must get the answer of the first.
    bool keepForResend = false;
    bool resendOfKept = false;
    /// The sender had hung up before the command was read, and will not read its answer.
    bool senderHungUp = false;
    /// Set it when the handler did nothing because the sender had hung up: its answer is then not
    /// given to a resend, which runs again.
    bool answeredNobody = false;
    /// Set it to hear, in a transaction of its own, if it turns out that every copy of the answer
    /// went to a sender that had hung up before it was written: nobody has read it. Such an
    /// answer is then not written at all, and not given to a later resend, which runs again.
    std::function<void()> onReachedNobody{};
    /// Set by `Later`: does the slow work and gives the handler that follows it.
    std::function<Handler()> rest{};
};

struct Command {
    Access access = Access::Player;
    Handler handler;
};

}  // namespace quorvex::server
