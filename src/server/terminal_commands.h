#pragma once

#include "protocol/element_reader.h"

namespace quorvex::server {

class Context;

/// The commands of an installation: its temporary identity and the internet test.
void AddTerminalCommands(Context& context);

/// Reads past the platform, region and region version with which a game introduces itself.
void SkipBuild(ElementReader& data);

}  // namespace quorvex::server
