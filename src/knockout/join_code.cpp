/*
 * Converts join codes between their stored and displayed forms, without keeping any state.
 */
#include "knockout/join_code.h"

#include "foundation/strings.h"

namespace quorvex {

std::string cMatch::Format(std::string_view szMatch) {
    if (szMatch.size() != kLength) {
        return std::string(szMatch);
    }
    const std::string letters = cString::StripAllSpacers(std::string(szMatch));
    std::string grouped;
    for (std::size_t group = 0; group < 3; ++group) {
        if (group > 0) {
            grouped += ' ';
        }
        // Blanks count towards the twelve characters, so fewer letters may remain. With 5 letters
        // the third group would start at 8, and `substr` would throw.
        if (group * 4 < letters.size()) {
            grouped += letters.substr(group * 4, 4);
        }
    }
    return grouped;
}

std::string cMatch::Compress(const std::optional<std::string>& szTyped) {
    if (!szTyped) {
        return {};
    }
    std::string letters;
    // Anything outside A to Z is dropped: "abcd-efgh ijkl" becomes "ABCDEFGHIJKL".
    for (const char character : *szTyped) {
        if (character >= 'A' && character <= 'Z') {
            letters += character;
        } else if (character >= 'a' && character <= 'z') {
            letters += static_cast<char>(character - 'a' + 'A');
        }
    }
    return letters.size() == kLength ? letters : std::string();
}

}  // namespace quorvex
