#pragma once

#include <functional>

namespace quorvex::platform {

/// Runs a callback for the event loop. An exception is logged and goes no further, because Qt
/// cannot unwind through its own frames. The callback is a copy, so it may replace itself.
void RunFromEventLoop(std::function<void()> callback) noexcept;

}  // namespace quorvex::platform
