#pragma once

#include <array>
#include <optional>
#include <string>

namespace quorvex {

/// The alert's panels of text. No alert id leads to the last three.
enum class AlertPanel {
    BadRequest,
    ApplicationError,
    BadResponse,
    InternetError,
    ReconnectNeeded,
    ServerNotStarted,
    NewVersion,
    Maintenance,
    Restarting,
    VersionMismatch,
    PleaseWait,
    ServerMoved,
};

/// What one panel says, and whether it offers Try Again.
struct AlertText {
    std::string title;
    std::array<std::string, 4> lines;
    bool tryAgain = false;
};

AlertText TextOf(AlertPanel panel);
/// The panel of a `TID::TMA_...` id. The start-up id has none.
std::optional<AlertPanel> PanelOf(int nTMA);

}  // namespace quorvex
