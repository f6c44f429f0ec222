#pragma once

namespace quorvex::server {

class Context;

/// Adds the trainings: their games, play counts and stored scores.
void AddTrainingCommands(Context& context);

}  // namespace quorvex::server
