#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvex::server {

class RandomSource;

// Hashing is slow on purpose: these two belong inside `Request::Later`.

/// A salted Argon2id hash that names its own parameters.
std::string HashPassword(const std::string& password);
/// The first of the hashes that is this password's.
std::optional<std::string> MatchPassword(const std::string& password,
                                         const std::vector<std::string>& hashes);

/// A password that a child can copy: no capitals, and no characters that look alike.
std::string MakeTemporaryPassword(RandomSource& random);

}  // namespace quorvex::server
