#pragma once

#include <array>
#include <string_view>

/// The values that belong to one deployment of the game. Change them here before shipping it.
namespace quorvex::settings {

/// The domain of the game's servers and web site.
inline constexpr char kServerDomain[] = "quorvex.example";
/// Where the game asks for the addresses of its servers, unless `--server` names another host.
inline constexpr char kLookupHost[] = "lookup.quorvex.example";
/// Where players can write for help.
inline constexpr char kSupportMailbox[] = "support@quorvex.example";

// What the About screen shows.
inline constexpr char kAuthorMailbox[] = "author@quorvex.example";
inline constexpr char kSponsorLocation[] = "Example City";
inline constexpr char kSponsorMailbox[] = "hello@morvane.example";
inline constexpr char kSponsorTelephone[] = "+1 202 555 0100";
inline constexpr char kSoundEffectsCredit[] = "the Quorvex project";
inline constexpr char kMusicCredit[] = "the Quorvex project";

/// The account that Home logs in to when `AUTO_START_QX_LOGIN` is on. Fill in your own.
inline constexpr char kDeveloperEmail[] = "developer@test.example";
inline constexpr char kDeveloperPassword[] = "";

/// The throw-away account that a development build registers at its first start. Its e-mail login
/// is a random name followed by `kTestAccountMailSuffix`.
inline constexpr char kTestAccountMailSuffix[] = "@test.example";
inline constexpr char kTestAccountPassword[] = "test";

/// The account into which `AUTO_START_QX_LOGIN` signs on one developer's machine, which is known by
/// the first 36 characters of its storage folder. The login serves as the password too.
struct DeveloperLogin {
    std::string_view storagePath;
    std::string_view login;
};
inline constexpr std::array<DeveloperLogin, 0> kDeveloperLogins{};
/// The login on every other machine; empty for none.
inline constexpr char kDefaultDeveloperLogin[] = "";

}  // namespace quorvex::settings
