#pragma once

#include <string>

#include "protocol/element_reader.h"
#include "server/command/command.h"

namespace quorvex::server {

/// Reads what was typed into a one-line input. The limit is far above that of any form.
inline std::string ReadField(ElementReader& data) {
    constexpr std::size_t kLongest = 256;
    std::string text = data.MyString();
    Require(text.size() <= kLongest, "a shorter text");
    return text;
}

inline std::string ReadNewPassword(ElementReader& data) {
    std::string password = ReadField(data);
    Require(!password.empty(), "a password");
    return password;
}

}  // namespace quorvex::server
