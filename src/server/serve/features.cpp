/*
 * Wires the features into a context in two steps: first each group of commands is added by its own
 * function, later the Outbox sends what it has recorded. The Outbox is the only one with work to
 * resume here.
 */
#include "server/serve/features.h"

#include "server/accounts/account_commands.h"
#include "server/accounts/outbox.h"
#include "server/accounts/terminal_commands.h"
#include "server/command/context.h"
#include "server/games/testing_commands.h"
#include "server/knockout/knockout_commands.h"
#include "server/levels/level_commands.h"
#include "server/training/training_commands.h"

namespace quorvex::server {

void AddFeatures(Context& context) {
    AddTerminalCommands(context);
    AddTrainingCommands(context);
    AddLevelCommands(context);
    AddTestingCommands(context);
    AddKnockoutCommands(context);
    AddRegistrationCommands(context);
    AddAccountCommands(context);
    AddSupportCommands(context);
}

void ResumeFeatures(Context& context) {
    context.Use<Outbox>().SendRecorded();
}

}  // namespace quorvex::server
