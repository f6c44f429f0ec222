#pragma once

#include <array>
#include <string>

#include "devtools/test_panel.h"
#include "foundation/interval.h"
#include "link/local_files.h"

namespace quorvex {

/// Echo requests one after another, each sent once the reply to the one before has come, until
/// Stop. Only one is ever in flight, and none of them holds back taps, so that Stop stays
/// within reach.
class EchoLoop {
public:
    /// `cbReply` runs for every reply that passed the echo checks.
    explicit EchoLoop(Callback cbReply) : cbReply_(std::move(cbReply)) {}

    /// Sends at once, unless a request is still in flight: its reply goes on with the loop.
    void Start();
    /// The reply to a request in flight still comes, but no request follows it.
    void Stop() { g_bStarted = false; }
    bool Started() const { return g_bStarted; }

private:
    void Send();
    void cbReply();

    Callback cbReply_;
    bool g_bStarted = false;
    bool inFlight_ = false;
    cInterval next_;
};

/// The Comms DOR panel: counts the replies of an echo loop.
class QX_Testing_Comms_DOR : public TestPanel {
public:
    QX_Testing_Comms_DOR();

    void TryAgainComms() { loop_.Stop(); }

private:
    void cbDOR();

    EchoLoop loop_{[this] { cbDOR(); }};
    ui::Label* tCount = nullptr;
    int g_nCount = 0;
};

/// The Reuse panel: times the round trips of an echo loop, with their count, average, maximum
/// and the last fifty.
class QX_Testing_Reuse : public TestPanel {
public:
    static constexpr std::size_t kRing = 50;

    QX_Testing_Reuse();

private:
    void Comms_Start();
    void Comms_Stop();
    void NextRequest();
    void cbCDL();
    void SetCount(int n);

    EchoLoop loop_{[this] { cbCDL(); }};
    ui::Label* tCount = nullptr;
    ui::Label* tAverage = nullptr;
    ui::Label* tMaximum = nullptr;
    ui::Label* tTimeTaken = nullptr;

    bool g_bComms_Active = false;
    int g_nRequestID = 0;
    std::int64_t g_nTimerStart = 0;
    std::array<int, kRing> g_anTimeTaken{};
    std::size_t g_nTimeTakenPos = 0;
    std::int64_t g_nTimeTaken_Total = -1;
    int g_nTimeTaken_Maximum = -1;
    int g_nTimeTaken_Average = 0;
};

/// The FileIO panel: whether a small file can be made and read back under each of the four roots.
class QX_Testing_FileIO : public TestPanel {
public:
    static constexpr int kRoots = 4;

    QX_Testing_FileIO();

    /// All four roots, in order.
    void Test();

private:
    void Test_DeviceID(int n);

    cFile g_oFileIO;
    std::array<ui::Label*, kRoots> tStatus{};
};

}  // namespace quorvex
