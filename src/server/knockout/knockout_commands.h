#pragma once

namespace quorvex::server {

class Context;

/// Adds the knockout matches: creating, copying, joining and listing them, following one, and
/// playing its rounds and practices.
void AddKnockoutCommands(Context& context);

}  // namespace quorvex::server
