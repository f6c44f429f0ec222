/*
 * Checks and rewrites short texts byte by byte, without locale or shared state. Functions that
 * take a string by value edit that copy and return it, so the caller's text stays as it was. Bytes
 * outside ASCII pass through unchanged, because only ASCII characters are compared or replaced.
 */
#include "foundation/strings.h"

#include <algorithm>

namespace quorvex::cString {
namespace {

constexpr std::string_view kBlanks = " \t";

// Not those of <cctype>, which follow the locale and could damage UTF-8.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
char ToUpper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// An empty text counts too, since the search finds nothing in it either.
bool CheckEmptyString(std::string_view sz) {
    return sz.find_first_not_of(kBlanks) == std::string_view::npos;
}

std::string StripLeadingTrailingSpaces(std::string_view sz) {
    // Without this exit `first` would be npos for a blank text, and `substr` would throw.
    if (CheckEmptyString(sz)) {
        return "";
    }
    const std::size_t first = sz.find_first_not_of(kBlanks);
    return std::string(sz.substr(first, sz.find_last_not_of(kBlanks) - first + 1));
}

std::string StripAllSpacers(std::string sz) {
    std::erase(sz, ' ');
    return sz;
}

std::string StripCarriageReturns(std::string sz) {
    std::erase_if(sz, [](char c) { return c == '\n' || c == '\r'; });
    return sz;
}

std::string CarriageReturnToSpace(std::string sz) {
    std::ranges::replace(sz, '\n', ' ');
    return sz;
}

std::string StringToUnderScore(std::string sz) {
    std::ranges::replace(sz, ' ', '_');
    return sz;
}

std::string SpaceAppend(std::string_view text, int /*length*/, std::string_view appended) {
    return std::string(text).append("  ").append(appended);
}

std::string FormatName(std::string szName) {
    // Lowers the whole name before raising its first character, so "aNNA" becomes "Anna".
    std::ranges::transform(szName, szName.begin(), ToLower);
    if (!szName.empty()) {
        szName.front() = ToUpper(szName.front());
    }
    return szName;
}

bool InvalidEmail(std::string_view sz) {
    // The test for an empty text must come first, because `front` needs a character.
    return sz.empty() || !IsLower(ToLower(sz.front())) || std::ranges::count(sz, '@') != 1 ||
           std::ranges::count(sz, '.') != 1;
}

std::vector<std::string> Words(std::string_view sz) {
    std::vector<std::string> words;
    for (std::size_t start = sz.find_first_not_of(' '); start != std::string_view::npos;) {
        // At the last word `end` is npos: `substr` then stops at the end of the text, and the next
        // search from npos finds nothing and ends the loop. Runs of spaces make no empty words, so
        // "a  b" gives "a", "b" and the closing empty text.
        const std::size_t end = sz.find(' ', start);
        words.emplace_back(sz.substr(start, end - start));
        start = sz.find_first_not_of(' ', end);
    }
    words.emplace_back();
    return words;
}

}  // namespace quorvex::cString
