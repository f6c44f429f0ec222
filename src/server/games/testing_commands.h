#pragma once

namespace quorvex::server {

class Context;

/// Adds the test games by question-set id, to a developer's server only.
void AddTestingCommands(Context& context);

}  // namespace quorvex::server
