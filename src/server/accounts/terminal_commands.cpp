#include "server/accounts/terminal_commands.h"

#include "protocol/command_ids.h"
#include "server/accounts/player_store.h"
#include "server/command/context.h"
#include "server/support/request_limit.h"

namespace quorvex::server {

namespace {

class TerminalCommands {
public:
    explicit TerminalCommands(Context& context)
        : context_(context), players_(context.Use<PlayerStore>()) {}

    /// Each identity is a row for good, so one address cannot have them without end. The game
    /// asks for one only while it starts, and shows this refusal with Try Again.
    int AddIdentity(Request& request) {
        SkipBuild(request.data);
        if (!limit_.Allow(request.address, context_.Now())) {
            throw Refused("too many temporary identities from one address");
        }
        request.reply.Binary(players_.Add().userId);
        return RC::OKAY;
    }

private:
    Context& context_;
    PlayerStore& players_;
    RequestLimit limit_{kTemporaryIdentitiesAnHour, std::chrono::hours(1)};
};

}  // namespace

void SkipBuild(ElementReader& data) {
    data.U8();
    data.U8();
    data.U8();
}

void AddTerminalCommands(Context& context) {
    context.Add(CID::UT_ADD, Access::Anyone, &TerminalCommands::AddIdentity);
    context.Add(CID::UT_INTERNET_TEST, Access::Player, [](Request&) { return RC::OKAY; });
}

}  // namespace quorvex::server
