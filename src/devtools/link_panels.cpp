/*
 * Tests the link to the server and the local file roots. EchoLoop sends an echo request, hands the
 * reply to its owner's callback, and sends the next one from the event loop, so that requests
 * follow each other without overlapping. One panel counts those replies and another times them,
 * each with a loop of its own. The file panel stands apart: it looks for a small file under each
 * root and makes it where it is absent.
 */
#include "devtools/link_panels.h"

#include <algorithm>

#include "foundation/application.h"
#include "link/echo.h"
#include "link/request_queue.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace quorvex {
namespace {

constexpr double kTextSize = 100;

std::int64_t Now() {
    return platform::GetClock().Milliseconds();
}

}  // namespace

// Pressing Stop and then Start within one round trip puts out no second request: only the flag is
// set again, and cbReply carries on from the reply.
void EchoLoop::Start() {
    g_bStarted = true;
    // A request whose reply failed its checks, or that the link gave up on, is no longer queued.
    if (!inFlight_ || !cTCP_Request::Busy()) {
        Send();
    }
}

void EchoLoop::Send() {
    // Set before the request goes out, so that it cannot overwrite the clearing done in cbReply.
    inFlight_ = true;
    // A request sent by itself raises no overlay over the panel; one that has to wait its turn
    // behind a screen's request does, when its turn comes.
    cComms::Disable();
    cSC_DOR::Get([this] { cbReply(); }, true);
    cComms::Enable();
}

void EchoLoop::cbReply() {
    inFlight_ = false;
    // Runs before the flag is tested, so a Stop made inside the callback ends the loop.
    Guard("EchoLoop", "cbReply", 10, cbReply_);
    if (g_bStarted) {
        // From the event loop, once the reply has left the request queue.
        next_.Single(
            [this] {
                // Both are tested again because a tap may come before this runs: Stop must prevent
                // the request, and a Start in between has already sent one.
                if (g_bStarted && !inFlight_) {
                    Send();
                }
            },
            0);
    }
}

QX_Testing_Comms_DOR::QX_Testing_Comms_DOR()
    : TestPanel("QX_Testing_Comms_DOR", "Comms DOR (QK=0)") {
    AddRow(HB({.verticalAlign = Middle, .gap = 40},  //
              Text("DOR", {.size = kTextSize}),
              TestButton("Start", CN,
                         [this] {
                             g_nCount = 0;
                             loop_.Start();
                         }),
              TestButton("Stop", CN, [this] { loop_.Stop(); }),
              Text("Count: ", {.size = kTextSize}),
              Figures("0", {.size = kTextSize}).Keep(tCount)));
}

// Also runs for a reply that arrives after Stop, so the count can still rise by one.
void QX_Testing_Comms_DOR::cbDOR() {
    ++g_nCount;
    tCount->SetText(std::to_string(g_nCount));
}

QX_Testing_Reuse::QX_Testing_Reuse() : TestPanel("QX_Testing_Reuse", "Reuse") {
    AddRow(HB({.gap = 40},  //
              TestButton("Start", CN, [this] { Comms_Start(); }),
              TestButton("Stop", CN, [this] { Comms_Stop(); })));
    AddRow(HB({.gap = 80},  //
              Figures("", {.size = kTextSize}).Keep(tCount),
              Figures("", {.size = kTextSize}).Keep(tAverage),
              Figures("", {.size = kTextSize}).Keep(tMaximum)));
    AddRow(Figures("", {.size = 80, .width = 3400}).Keep(tTimeTaken));
}

void QX_Testing_Reuse::Comms_Start() {
    // Has to be set before NextRequest, which does nothing while it is false. NextRequest in turn
    // comes before the loop starts, so that the clock is running when the first request goes out.
    g_bComms_Active = true;
    g_nRequestID = 0;
    g_nTimeTakenPos = 0;
    g_nTimeTaken_Total = 0;
    g_nTimeTaken_Maximum = -1;
    NextRequest();
    g_anTimeTaken.fill(0);
    loop_.Start();
}

// Clearing the panel's own flag makes cbCDL ignore a reply that is still on its way.
void QX_Testing_Reuse::Comms_Stop() {
    g_bComms_Active = false;
    loop_.Stop();
}

void QX_Testing_Reuse::NextRequest() {
    if (!g_bComms_Active) {
        return;
    }
    g_nTimerStart = Now();
    ++g_nRequestID;
    SetCount(g_nRequestID);
}

void QX_Testing_Reuse::cbCDL() {
    if (!g_bComms_Active) {
        return;
    }
    // The bounds keep the cast within an int: a clock that went backwards gives 0, and the longest
    // time kept is 1 << 30 milliseconds.
    const int taken = static_cast<int>(std::clamp<std::int64_t>(Now() - g_nTimerStart, 0, 1 << 30));
    g_anTimeTaken.at(g_nTimeTakenPos) = taken;
    g_nTimeTakenPos = (g_nTimeTakenPos + 1) % kRing;
    g_nTimeTaken_Maximum = std::max(g_nTimeTaken_Maximum, taken);
    g_nTimeTaken_Total += taken;
    // The id counts the request just answered, so it equals the number of replies here. Round
    // trips of 30 and 50 give 80 / 2 = 40; NextRequest then shows "Count: 3", one ahead, with that
    // average.
    g_nTimeTaken_Average = static_cast<int>(g_nTimeTaken_Total / std::max(g_nRequestID, 1));
    std::string times;
    for (std::size_t position = 0; position < g_nTimeTakenPos; ++position) {
        times += std::to_string(g_anTimeTaken.at(position)) + ",";
    }
    tTimeTaken->SetText(times);
    NextRequest();
}

void QX_Testing_Reuse::SetCount(int n) {
    tCount->SetText("Count: " + std::to_string(n));
    tAverage->SetText("Avg: " + std::to_string(g_nTimeTaken_Average));
    tMaximum->SetText("Max: " + std::to_string(g_nTimeTaken_Maximum));
}

QX_Testing_FileIO::QX_Testing_FileIO() : TestPanel("QX_Testing_FileIO", "File IO") {
    AddRow(TestButton("Test DeviceID", CN, [this] { Test(); }));
    for (int n = 1; n <= kRoots; ++n) {
        AddRow(HB({.gap = 20},  //
                  Text("OpenType " + std::to_string(n) + ": ", {.size = kTextSize}),
                  Text("", {.size = kTextSize}).Keep(tStatus.at(static_cast<std::size_t>(n - 1)))));
    }
}

void QX_Testing_FileIO::Test() {
    for (int n = 1; n <= kRoots; ++n) {
        Test_DeviceID(n);
    }
}

// The file is left in place, so the first press reports "Created" and a later one "Found", with 5
// bytes for a file made here.
void QX_Testing_FileIO::Test_DeviceID(int n) {
    const std::string name = "QX_Testing_FileIO_" + std::to_string(n) + ".txt";
    const Bytes content{static_cast<std::uint8_t>(n), 10, 11, 12, 13};
    std::string status;
    // One file object serves the four roots, so the type must be set before the calls below.
    g_oFileIO.SetType(n);
    if (g_oFileIO.Exists(name)) {
        const std::optional<Bytes> read = g_oFileIO.ReadBytes(name);
        status = read ? "Found: " + name + "(" + std::to_string(read->size()) + " bytes)"
                      : "ErrorQ,cannot read " + name;
    } else {
        g_oFileIO.WriteBytes(name, content);
        // The file service has reported a failed write already; the row says so too.
        status = g_oFileIO.Exists(name) ? "Created: " + name : "ErrorQ,cannot write " + name;
    }
    tStatus.at(static_cast<std::size_t>(n - 1))->SetText(status);
}

}  // namespace quorvex
