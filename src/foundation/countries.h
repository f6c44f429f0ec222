#pragma once

#include <span>
#include <string>
#include <string_view>

/// The countries that a user can choose from.
namespace quorvex::cUniqueID_Countries {

struct Country {
    /// What is sent to the server and stored.
    int nCountryCode;
    std::string_view szName;
};

/// Sorted by name.
std::span<const Country> GetArrayCollection();
/// "Error!" for an unknown code.
std::string GetCountryName(int nCountryCode);

}  // namespace quorvex::cUniqueID_Countries
