/*
 * Chooses a value for DBUS_SESSION_BUS_ADDRESS and sets it where one is needed.
 * KeepToARunningSessionBus copies four environment variables into a SessionBusPlaces;
 * SessionBusToGive decides from that copy and the file system, and changes nothing itself. The
 * first candidate that holds wins: the named address, the socket in the runtime folder, the
 * recorded bus of the X display, then no bus.
 */
#include "apps/session_bus.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quorvex {
namespace {

/// The bus library reads this, and knows no such kind of address: it connects nowhere.
constexpr char kNoBus[] = "disabled:";

std::string Get(const std::map<std::string, std::string>& environment, const std::string& name) {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
}

bool IsSocket(const std::filesystem::path& path) {
    std::error_code error;
    // With an error code, a missing or unreadable path counts as no socket instead of throwing.
    return std::filesystem::is_socket(path, error);
}

bool Runs(const std::string& processId) {
    char* end = nullptr;
    const long number = std::strtol(processId.c_str(), &end, 10);
    // Signal 0 only asks whether the process exists; EPERM means that it does, under another user.
    // Zero and negative numbers are refused because kill takes them for groups of processes.
    return number > 0 && end != processId.c_str() && *end == '\0' &&
           (kill(static_cast<pid_t>(number), 0) == 0 || errno == EPERM);
}

/// The display's number, as in ":1", "host:1" or ":1.0".
std::string DisplayNumber(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return {};
    }
    // For "host:1.0" the colon is at 4 and the dot at 6, which leaves one character, "1". Without
    // a dot the length is huge and substr stops at the end.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos
               ? number
               : std::string();
}

/// A bus that dbus-launch started for this display keeps its address and its process in a file
/// named after the machine and the display.
std::string BusOfDisplay(const SessionBusPlaces& places) {
    const std::string home = Get(places.environment, "HOME");
    const std::string number = DisplayNumber(Get(places.environment, "DISPLAY"));
    std::string machine;
    for (const std::string& file : places.machineIdFiles) {
        if (machine.empty()) {
            std::ifstream(file) >> machine;
        }
    }
    if (home.empty() || number.empty() || machine.empty()) {
        return {};
    }
    std::ifstream record(std::filesystem::path(home) / ".dbus" / "session-bus" /
                         (machine + "-" + number));
    std::string address;
    std::string processId;
    for (std::string line; std::getline(record, line);) {
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        // Split at the first equals sign only, since a bus address contains more of them.
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (name == "DBUS_SESSION_BUS_ADDRESS") {
            address = value;
        } else if (name == "DBUS_SESSION_BUS_PID") {
            processId = value;
        }
    }
    // The record can outlive its bus, so the address counts only while the process runs.
    return Runs(processId) ? address : std::string();
}

}  // namespace

std::optional<std::string> SessionBusToGive(const SessionBusPlaces& places) {
    if (!Get(places.environment, "DBUS_SESSION_BUS_ADDRESS").empty()) {
        return std::nullopt;
    }
    if (const std::string runtime = Get(places.environment, "XDG_RUNTIME_DIR");
        !runtime.empty() && IsSocket(std::filesystem::path(runtime) / "bus")) {
        return std::nullopt;
    }
    if (std::string launched = BusOfDisplay(places); !launched.empty()) {
        return launched;
    }
    return kNoBus;
}

void KeepToARunningSessionBus() {
    SessionBusPlaces places;
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME", "DISPLAY"}) {
        if (const char* value = std::getenv(name)) {
            places.environment[name] = value;
        }
    }
    // Overwrites, because a variable that is set but empty counts as missing.
    if (const std::optional<std::string> address = SessionBusToGive(places)) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
}

}  // namespace quorvex
