#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The two rules for a match's join code: twelve capital letters, shown in three groups of four.
namespace quorvex::cMatch {

inline constexpr std::size_t kLength = 12;

/// "AAAA BBBB CCCC" for a text of twelve characters, after its blanks are taken out; any other
/// text as it is.
std::string Format(std::string_view szMatch);
/// The code in what was typed: its letters, in capitals, if there are exactly twelve of them and
/// nothing else but separators; otherwise the empty text.
std::string Compress(const std::optional<std::string>& szTyped);

}  // namespace quorvex::cMatch
