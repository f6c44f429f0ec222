/*
 * Holds the fixed table of country codes and names, hands it out whole and finds a name by its
 * code. The table is ordered by name and not by code, so the lookup walks it from the start.
 */
#include "foundation/countries.h"

#include <algorithm>

namespace quorvex::cUniqueID_Countries {
namespace {

// The codes run from 0 to 17, each used once. They are stored, so an existing one must keep its
// country; a new country takes an unused code and goes in at its place by name.
constexpr Country kCountries[] = {
    {5, "Australia"}, {4, "Austria"},      {0, "Belgium"},      {1, "Canada"},
    {10, "England"},  {7, "France"},       {3, "Germany"},      {6, "Greece"},
    {11, "Ireland"},  {15, "Japan"},       {16, "Netherlands"}, {17, "New Zealand"},
    {12, "Scotland"}, {8, "South Africa"}, {14, "Sweden"},      {2, "Switzerland"},
    {9, "USA"},       {13, "Wales"},
};
// Stops the build if an entry is put out of name order.
static_assert(std::ranges::is_sorted(kCountries, {}, &Country::szName));

}  // namespace

// The view is over a constant with static storage, so it stays valid for the whole run.
std::span<const Country> GetArrayCollection() {
    return kCountries;
}

std::string GetCountryName(int nCountryCode) {
    // Code 9 finds "USA"; code 18 runs to the end and gives the error text without reporting a
    // fault.
    const auto* country = std::ranges::find(kCountries, nCountryCode, &Country::nCountryCode);
    return std::string(country == std::end(kCountries) ? "Error!" : country->szName);
}

}  // namespace quorvex::cUniqueID_Countries
