#include "devtools/test_game_command.h"

#include "game/game_commands.h"
#include "protocol/command_ids.h"

namespace quorvex {

void cSC_QX_Testing_GQ_Create::Go(Callback cbApp, int nQID) {
    // The id goes out as its 32 bits, whatever its sign.
    ElementWriter& data = bSC::Data().U32(static_cast<std::uint32_t>(nQID));
    cSC_GQ::QX_Testing_Set();
    bSC::Send(CID::QX_TESTING_GQ_CREATE, data, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        ReadCreatedGame(reply);
        reply.CallBack({"cQX_SC_GQ_Testing_Create", 11}, cbApp);
    });
}

}  // namespace quorvex
