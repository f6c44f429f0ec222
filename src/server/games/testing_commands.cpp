#include "server/games/testing_commands.h"

#include "protocol/command_ids.h"
#include "server/command/context.h"
#include "server/games/game_desk.h"
#include "server/questions/curriculum.h"

namespace quorvex::server {
namespace {

constexpr GameRoute kRoute{CID::QX_TESTING_GQ_GET, CID::QX_TESTING_GQ_UPLOAD};

int CreateTestGame(GameDesk& desk, Request& request) {
    const auto questionSetId = static_cast<std::uint32_t>(request.data.U32());
    // An id always names the same questions, so that whatever one shows can be seen again.
    Dice dice(questionSetId);
    const GamePlan plan = PlanQuestionSet(questionSetId, dice);
    return desk.Create(request, kRoute, plan, dice, {.note = ElementWriter().Close()});
}

}  // namespace

void AddTestingCommands(Context& context) {
    if (!context.Developer()) {
        return;
    }
    auto& desk = context.Use<GameDesk>();
    // A test game is only marked.
    desk.AddRoute(kRoute, [](const GameResult&, ElementReader&) { return RC::OKAY; });
    context.Add(CID::QX_TESTING_GQ_CREATE, Access::Player,
                std::bind_front(CreateTestGame, std::ref(desk)));
}

}  // namespace quorvex::server
