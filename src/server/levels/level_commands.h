#pragma once

namespace quorvex::server {

class Context;

/// Adds the level tracks: their list, their pages and their games.
void AddLevelCommands(Context& context);

}  // namespace quorvex::server
