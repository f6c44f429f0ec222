#pragma once

namespace quorvex::server {

class Context;

/// The security code and the registration.
void AddRegistrationCommands(Context& context);
/// Login, the edits, the temporary password and deletion.
void AddAccountCommands(Context& context);
/// The support message.
void AddSupportCommands(Context& context);

}  // namespace quorvex::server
