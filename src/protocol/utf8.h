#pragma once

#include <string>
#include <string_view>

namespace quorvex {

/// The characters of a UTF-8 text. Each malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

std::string EncodeUtf8(std::u32string_view characters);

}  // namespace quorvex
