#pragma once

#include <map>
#include <optional>
#include <string>

namespace quorvex {

/// Where a session bus is looked for: the process's environment, and the files it names.
struct SessionBusPlaces {
    std::map<std::string, std::string> environment;
    /// The files that may hold the machine's id, which names the record of a bus started for an X
    /// display. The first that holds one counts.
    std::string machineIdFiles[2] = {"/var/lib/dbus/machine-id", "/etc/machine-id"};
};

/// The session bus address that the game must be given, if any. None where the bus library finds a
/// running bus by itself: the one that the environment names, or the user's bus in the runtime
/// folder. Otherwise the address of a bus that an earlier program started for this X display, or,
/// failing that, an address of no bus at all: the library would start a bus of its own, in a child
/// process that it waits for, and which may never end where no bus can run.
std::optional<std::string> SessionBusToGive(const SessionBusPlaces& places);

/// Sets the address for this process and its children, before Qt's application object is made.
void KeepToARunningSessionBus();

}  // namespace quorvex
