#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Checks and tidies what a user has typed.
namespace quorvex::cString {

/// True for a text of nothing but spaces and tabs.
bool CheckEmptyString(std::string_view sz);
/// Takes spaces and tabs off both ends.
std::string StripLeadingTrailingSpaces(std::string_view sz);
/// Removes spaces; tabs stay.
std::string StripAllSpacers(std::string sz);
/// Removes line feeds and carriage returns.
std::string StripCarriageReturns(std::string sz);
/// Turns line feeds into spaces.
std::string CarriageReturnToSpace(std::string sz);
std::string StringToUnderScore(std::string sz);
/// The two texts with two spaces between them, whatever the length.
std::string SpaceAppend(std::string_view text, int length, std::string_view appended);
/// The first character in upper case and the others in lower case, for A to Z only.
std::string FormatName(std::string szName);
/// False for a text that starts with a letter and holds exactly one "@" and one ".".
bool InvalidEmail(std::string_view sz);
/// The words between spaces, followed by one empty text.
std::vector<std::string> Words(std::string_view sz);

}  // namespace quorvex::cString
