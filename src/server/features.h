#pragma once

namespace quorvex::server {

class Context;

/// Has every feature set up its stores and add its commands.
void AddFeatures(Context& context);

}  // namespace quorvex::server
