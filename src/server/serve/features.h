#pragma once

namespace quorvex::server {

class Context;

/// Has every feature set up its stores and add its commands.
void AddFeatures(Context& context);
/// Has every feature finish what the server last left undone, once its database is open and on the
/// disk, before the first command.
void ResumeFeatures(Context& context);

}  // namespace quorvex::server
