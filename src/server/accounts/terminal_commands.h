#pragma once

#include "protocol/element_reader.h"

namespace quorvex::server {

class Context;

/// Temporary identities that one address may be given: room for a school of several hundred whose
/// devices keep none, each started a few times within the hour.
inline constexpr int kTemporaryIdentitiesAnHour = 2000;

/// The commands of an installation: its temporary identity and the internet test.
void AddTerminalCommands(Context& context);

/// Reads past the platform, region and region version with which a game introduces itself.
void SkipBuild(ElementReader& data);

}  // namespace quorvex::server
