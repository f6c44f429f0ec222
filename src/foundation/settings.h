#pragma once

/// The values that belong to one deployment of the game. Change them here before shipping it.
namespace quorvex::settings {

/// The domain of the game's servers and web site.
inline constexpr char kServerDomain[] = "quorvex.example";
/// Where players can write for help.
inline constexpr char kSupportMailbox[] = "support@quorvex.example";

/// The throw-away account that a development build registers at its first start. Its e-mail login
/// is a random name followed by `kTestAccountMailSuffix`.
inline constexpr char kTestAccountMailSuffix[] = "@test.example";
inline constexpr char kTestAccountPassword[] = "test";

}  // namespace quorvex::settings
