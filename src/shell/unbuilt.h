#pragma once

#include "shell/screen_table.h"

namespace quorvex {

/// Stands for a screen or an overlay that does not exist yet: put the real class in its place, in
/// its row and in its openers. Its window is not registered, so opening it is a fault.
class Unbuilt : public Screen {
public:
    Unbuilt() : Screen("Unbuilt") {}

    template <class... Arguments>
    void Start(const Arguments&... /*arguments*/) {}
};

template <>
inline constexpr ScreenKind Kind<Unbuilt>{};

}  // namespace quorvex
