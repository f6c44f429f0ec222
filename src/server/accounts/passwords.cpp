/*
 * Hashes passwords with libsodium's Argon2id, finds which stored hash a password fits and draws
 * temporary passwords. Since a hash string carries its own salt and costs, changing the costs here
 * leaves older hashes valid.
 */
#include "server/accounts/passwords.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <sodium.h>

#include "server/support/random_source.h"

namespace quorvex::server {

namespace {

// OWASP's recommendation for Argon2id, which lets a class log in at once on a modest computer.
constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemoryBytes = 19 << 20;

}  // namespace

std::string HashPassword(const std::string& password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), kPasses, kMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("not enough memory to hash a password");
    }
    return hash.data();
}

std::optional<std::string> MatchPassword(const std::string& password,
                                         const std::vector<std::string>& hashes) {
    // Each hash that is tried costs a full Argon2id run, so the time grows with the list until one
    // matches. An empty list gives none.
    const auto match = std::ranges::find_if(hashes, [&password](const std::string& hash) {
        return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    });
    return match == hashes.end() ? std::nullopt : std::optional(*match);
}

std::string MakeTemporaryPassword(RandomSource& random) {
    constexpr std::string_view kAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
    constexpr std::size_t kLength = 10;
    std::string password(kLength, ' ');
    // The alphabet has 31 characters, so ten places give about 8 * 10^14 passwords.
    std::ranges::generate(password, [&] { return kAlphabet[random.Below(kAlphabet.size())]; });
    return password;
}

}  // namespace quorvex::server
