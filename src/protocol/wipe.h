#pragma once

#include <algorithm>
#include <string>

namespace quorvex {

/// Empties a secret text and overwrites the memory that held it.
inline void WipeText(std::string& text) {
    text.resize(text.capacity());
    std::fill_n(static_cast<volatile char*>(text.data()), text.size(), 0);
    text.clear();
}

}  // namespace quorvex
