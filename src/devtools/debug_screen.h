#pragma once

#include <cstdint>

#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

/// The developer "Debug" screen: the debug log, Clear, and a speed test of one exchange with the
/// server, whose time goes into the log.
class Debug : public Screen {
public:
    /// The log's latest lines that the screen has room for.
    static constexpr int kShownLines = 20;

    Debug();

    void Start();

private:
    void Clear();
    void InternetConnectionTest();
    void cbInternetTest();

    ui::Label* tDebugBottom = nullptr;
    std::int64_t g_nGetTimer_InternetConnectionTest = 0;
};

}  // namespace quorvex
