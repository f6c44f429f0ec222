/*
 * Calls a function and keeps its exceptions in: an empty function does nothing, and one that
 * throws ends as a logged warning.
 */
#include "platform/qt/event_guard.h"

#include <exception>

#include <QtGlobal>

namespace quorvex::platform {

void RunFromEventLoop(std::function<void()> callback) noexcept {
    try {
        if (const auto run = std::move(callback)) {
            run();
        }
    } catch (const std::exception& error) {
        qWarning("Unhandled error: %s", error.what());
    } catch (...) {
        qWarning("Unhandled error");
    }
}

}  // namespace quorvex::platform
