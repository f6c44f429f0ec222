#pragma once

#include <gtest/gtest.h>

#include "platform/qt/qt_network.h"
#include "support/fake_application.h"
#include "support/manual_clock.h"
#include "support/memory_files.h"
#include "support/qt_application.h"
#include "support/scripted_peer.h"

namespace quorvex::test {

/// A fake application whose alerts reset the request queue where the real ones do.
class LinkApplication : public FakeApplication {
public:
    void tmaError(int nTMA) override;
};

/// The server link without any screens, talking to a scripted peer. For tests of commands: set the
/// peer's answer, send, `peer.Settle()`.
class LinkFixture : public testing::Test {
protected:
    explicit LinkFixture(ScriptedPeer::Mode mode = ScriptedPeer::Mode::Script);

    /// Runs the start-up chain, and says whether it came to its end.
    bool StartUp();
    /// Lets that much of the game's time go by, with all the traffic that it causes.
    void Wait(int milliseconds);
    /// Does what Try Again does before it restarts the link, and forgets the alerts so far.
    void ClearErrors();

    QtApplication qt;
    ManualClock clock;
    MemoryFiles files;
    platform::QtNetwork network;
    LinkApplication application;
    ScriptedPeer peer;
    /// Whether the chain started last has come to its end by now.
    bool ready = false;
};

}  // namespace quorvex::test
