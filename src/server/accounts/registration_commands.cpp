/*
 * Draws the security code for the registration form and turns a completed form into an account.
 * The code travels as glyph numbers beside a block of digit shapes in shuffled order. A
 * registration runs in two steps around the slow password hash: the cheap checks come first, and
 * the step after the hash checks again what may have changed, then adds the account and posts the
 * welcome mail. A form that is sent again is known by its key and gets the existing account's id.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "protocol/command_ids.h"
#include "protocol/constants.h"
#include "protocol/digit_shapes.h"
#include "protocol/type_ids.h"
#include "server/accounts/account_commands.h"
#include "server/accounts/account_store.h"
#include "server/accounts/fields.h"
#include "server/accounts/login_guard.h"
#include "server/accounts/outbox.h"
#include "server/accounts/passwords.h"
#include "server/accounts/security_code_store.h"
#include "server/accounts/terminal_commands.h"
#include "server/command/context.h"
#include "server/support/request_limit.h"

namespace quorvex::server {

namespace {

/// Room for a school behind one address.
constexpr int kRegistrationsAnHour = 200;

/// Which digit each glyph of a block shows.
using GlyphOrder = std::array<int, 10>;

GlyphOrder ShuffledDigits(RandomSource& random) {
    GlyphOrder order{};
    std::iota(order.begin(), order.end(), 0);
    // From the last place down, each digit swaps with one at or before its own place. The place
    // itself must stay in the draw, or some orders could never come up.
    for (int last = order.size() - 1; last > 0; --last) {
        std::swap(order[last], order[random.Below(last + 1)]);
    }
    return order;
}

// The shapes follow in the order's sequence, so glyph number 0 is the first shape of the block,
// whichever digit that is.
Bytes GlyphBlock(const GlyphOrder& order) {
    Bytes block = {TID::QX_NUMBER_IMAGE_48x70, 0};
    for (const int digit : order) {
        AppendBytes(block, DigitShape(digit));
    }
    return block;
}

/// A chunk: its own length, the code's length, and a glyph for each digit.
Bytes CodePicture(const std::string& digits, const GlyphOrder& order) {
    Bytes chunk;
    // The first length counts itself and the second one: seven digits give 9, then 7. If the order
    // starts 3, 7, 0, a code's digit 7 is sent as 1, the place where it stands.
    AppendNumber(chunk, std::ssize(digits) + 2, 1);
    AppendNumber(chunk, std::ssize(digits), 1);
    for (const char digit : digits) {
        AppendNumber(chunk, std::ranges::find(order, digit - '0') - order.begin(), 1);
    }
    return chunk;
}

Mail WelcomeMail(const Details& details) {
    return {.kind = "welcome",
            .from = "Quorvex",
            .to = details.email,
            .subject = "Welcome to Quorvex",
            .body = "Hello " + details.firstName +
                    ",\n\nWelcome to Quorvex! Your account is ready. Log in with this e-mail "
                    "address, " +
                    details.email +
                    ", and your password on any device, and your progress and your knockout "
                    "matches come with you.\n\nIf you did not register, do nothing: without the "
                    "password nobody can use the account.\n"};
}

struct Application {
    Details details;
    std::string password;
    int preferences = 0;
    /// The sender's temporary id and the form's retry id.
    Bytes key;
    Bytes codeId;
    std::string typedCode;
};

// Each read moves the reader on, so these lines must keep the order in which the form sends its
// fields, including those that are read only to be skipped.
Application ReadApplication(Request& request) {
    ElementReader& data = request.data;
    Application application;
    SkipBuild(data);
    application.details.email = ReadField(data);
    application.password = ReadNewPassword(data);
    application.details.firstName = ReadField(data);
    application.details.lastName = ReadField(data);
    application.details.country = data.U8();
    application.preferences = data.U16();
    const Bytes retryId = data.Binary();
    Require(retryId.size() == G::LENGTH_DB_UR_RETRY_UNIQUE, "a retry id");
    // A device that missed the answer still sends its temporary id, which `PlayerStore::Register`
    // keeps valid for a new player, so the same form gives the same key again.
    application.key = request.userId;
    AppendBytes(application.key, retryId);
    data.U8();  // There is only one kind of security code.
    application.codeId = data.Binary();
    application.typedCode = ReadField(data);
    return application;
}

class RegistrationCommands {
public:
    explicit RegistrationCommands(Context& context)
        : context_(context),
          accounts_(context.Use<AccountStore>()),
          codes_(context.Use<SecurityCodeStore>()),
          guard_(context.Use<LoginGuard>()),
          outbox_(context.Use<Outbox>()) {}

    int DrawSecurityCode(Request& request) {
        Require(request.data.U8() == TID::QX_NUMBER_IMAGE_48x70, "the 48 x 70 glyph set");
        const SecurityCode code = codes_.Issue(request.player);
        // One order serves both the picture and the block, since the glyph numbers mean nothing
        // without it. It is drawn anew for each code.
        const GlyphOrder order = ShuffledDigits(context_.Random());
        request.reply.Binary(code.id)
            .Chunk(CodePicture(code.digits, order))
            .Binary(GlyphBlock(order));
        return RC::OKAY;
    }

    int Register(Request& request) {
        const Application application = ReadApplication(request);
        if (request.registered) {
            return RC::BAD;
        }
        // This comes before the other checks because a repeat would fail them: `Complete` has
        // removed the player's codes, and the login is taken by the very account that the form
        // made.
        if (const auto account = MadeBefore(application)) {
            return Repeat(request, application, *account);
        }
        // The code is checked before the login, so only a form that passes it learns whether an
        // address is taken. A right code is not used up here: after a refusal further down, the
        // player can correct the form and send the same code.
        if (!PassesCode(request, application)) {
            return RC::UR_ADD_SECURITY_CODE_MISMATCH;
        }
        if (!accounts_.IsAvailable(application.details.email, request.player)) {
            return RC::UR_ADD_EMAILLOGIN_ALREADY_EXISTS;
        }
        // Without room for the welcome mail that the game promises, the form shows the limit.
        if (!outbox_.HasRoomFor("a registration") ||
            !limit_.Allow(request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }
        // The hash runs after this call has returned, so the password and the application are
        // copied into the callbacks rather than referred to.
        return request.Later([password = application.password] { return HashPassword(password); },
                             std::bind_front(&RegistrationCommands::Complete, this, application));
    }

private:
    std::optional<Account> MadeBefore(const Application& application) {
        const std::optional<Account> account = accounts_.FindByLogin(application.details.email);
        // An account with this login but another key is somebody else's or another form's. It
        // counts as none here, and the availability check deals with it.
        return account && account->registrationKey == application.key ? account : std::nullopt;
    }

    bool PassesCode(const Request& request, const Application& application) {
        // In developer mode an empty code passes without touching the store, while a typed one is
        // still checked.
        const bool testRegistration = context_.Developer() && application.typedCode.empty();
        return testRegistration ||
               codes_.Try(request.player, application.codeId, application.typedCode);
    }

    /// Somebody may have taken the login while the password was being hashed.
    int Complete(const Application& application, Request& request, const std::string& hash) {
        // Two copies of one form may be hashed at the same time. The one that finishes second
        // finds the account of the first and is answered as a repeat.
        if (const auto account = MadeBefore(application)) {
            return Repeat(request, application, *account);
        }
        if (!accounts_.IsAvailable(application.details.email, request.player)) {
            return RC::UR_ADD_EMAILLOGIN_ALREADY_EXISTS;
        }
        // Other mails may have filled the outbox during the hash, and `Post` would throw then, so
        // a full outbox is turned into an ordinary refusal before anything changes.
        if (!outbox_.HasRoomFor("a registration")) {
            return RC::REQUEST_LIMIT;
        }
        // Only now can no check refuse the form any more, so all the player's codes go, including
        // those that were drawn and not typed.
        codes_.Remove(request.player);
        request.reply.Binary(accounts_.Add(request.player, application.details,
                                           application.preferences, hash, application.key));
        outbox_.Post(WelcomeMail(application.details));
        return RC::OKAY;
    }

    /// The first answer got lost. The repeat gets the account's id only with its password, which
    /// is guessed no faster than at the login.
    int Repeat(Request& request, const Application& application, const Account& account) {
        const std::string login = LoginOf(account.details.email);
        if (!guard_.Allow(login, request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }
        // The login and the user id are captured by value: `account` refers to a local of the
        // caller, which is gone by the time the match is known.
        return request.Later(
            std::bind_front(MatchPassword, application.password, account.passwordHashes),
            [this, login, userId = account.userId](Request& later,
                                                   const std::optional<std::string>& match) {
                // A wrong password gets the same answer as any form whose login is taken.
                if (!match) {
                    return RC::UR_ADD_EMAILLOGIN_ALREADY_EXISTS;
                }
                guard_.Opened(login, later.address);
                later.reply.Binary(userId);
                return RC::OKAY;
            });
    }

    Context& context_;
    AccountStore& accounts_;
    SecurityCodeStore& codes_;
    LoginGuard& guard_;
    Outbox& outbox_;
    RequestLimit limit_{kRegistrationsAnHour, std::chrono::hours(1)};
};

}  // namespace

void AddRegistrationCommands(Context& context) {
    context.Add(CID::UR_SECURITY_CODE, Access::Player, &RegistrationCommands::DrawSecurityCode);
    context.Add(CID::UR_ADD, Access::Player, &RegistrationCommands::Register);
}

}  // namespace quorvex::server
