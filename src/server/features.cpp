/*
 * Registers the terminal commands inside the start's transaction, once `KeyStore` and
 * `PlayerStore` are set up.
 */
#include "server/features.h"

#include "server/terminal_commands.h"

namespace quorvex::server {

void AddFeatures(Context& context) {
    AddTerminalCommands(context);
}

}  // namespace quorvex::server
