/*
 * Registers the installation commands: one adds a player and replies with the new user id, the
 * other merely answers that all is well.
 */
#include "server/terminal_commands.h"

#include "protocol/command_ids.h"
#include "server/context.h"
#include "server/player_store.h"

namespace quorvex::server {

namespace {

class TerminalCommands {
public:
    explicit TerminalCommands(Context& context) : players_(context.Use<PlayerStore>()) {}

    int AddIdentity(Request& request) {
        // These bytes come first in the request and play no part in the new identity.
        SkipBuild(request.data);
        request.reply.Binary(players_.Add().userId);
        return RC::OKAY;
    }

private:
    PlayerStore& players_;
};

}  // namespace

void SkipBuild(ElementReader& data) {
    data.U8();
    data.U8();
    data.U8();
}

void AddTerminalCommands(Context& context) {
    context.Add(CID::UT_ADD, Access::Anyone, &TerminalCommands::AddIdentity);
    // The success code alone is the answer.
    context.Add(CID::UT_INTERNET_TEST, Access::Player, [](Request&) { return RC::OKAY; });
}

}  // namespace quorvex::server
