/*
 * Holds the words of the alert panels and the table that leads from alert ids to them. A caller
 * first asks PanelOf() for the panel of an id, then TextOf() for its title, lines and Try Again
 * choice. Both work from constants and the platform, and keep no state between calls.
 */
#include "dialogs/alert_texts.h"

#include <stdexcept>
#include <utility>

#include "foundation/build.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

// Names the last field of AlertText in the returns below. Where it is left out, tryAgain keeps its
// default of false and the alert has no button.
constexpr bool kTryAgain = true;

// An id missing here makes PanelOf() return nothing, which TMA::Start() reports as unknown. A new
// alert id therefore needs a row here as well as a case in TextOf().
constexpr std::pair<int, AlertPanel> kPanels[] = {
    {TID::TMA_ERROR_CD, AlertPanel::BadRequest},
    {TID::TMA_ERROR_GENERIC, AlertPanel::ApplicationError},
    {TID::TMA_ERROR_HTTP, AlertPanel::BadResponse},
    {TID::TMA_ERROR_INTERNET, AlertPanel::InternetError},
    {TID::TMA_ERROR_RECONNECT, AlertPanel::ReconnectNeeded},
    {TID::TMA_ERROR_STARTED, AlertPanel::ServerNotStarted},
    {TID::TMA_ERROR_VERSION, AlertPanel::NewVersion},
    {TID::TMA_MM_STAGE_2, AlertPanel::Maintenance},
    {TID::TMA_RESTARTING, AlertPanel::Restarting},
};

}  // namespace

AlertText TextOf(AlertPanel panel) {
    // The pieces join into one sentence: on Android, storeOnDevice is "Go to the Google Play Store
    // on your device," and update carries on from its comma.
    const std::string store = cBuild::Android() ? "Go to the Google Play Store" : "Go to App Store";
    const std::string storeOnDevice = store + " on your device,";
    const std::string update = "and update to the latest version!";

    switch (panel) {
    case AlertPanel::BadRequest:
        // One entry of lines may hold several rows, split by "\n". The array has four entries, and
        // those not given stay empty.
        return {"Bad Server Request!", {storeOnDevice + "\n" + update}, kTryAgain};
    case AlertPanel::ApplicationError:
        return {
            "Application Error!", {"If the problem continues:", store + ",\n" + update}, kTryAgain};
    case AlertPanel::BadResponse:
        return {"Bad Response",
                {"We are connected to the Internet,\n"
                 "but received a bad response from the Server!\n\n"
                 "Open a browser, visit a website or two,\n"
                 "and make sure everything looks good!"},
                kTryAgain};
    case AlertPanel::InternetError:
        return {"Internet Error",
                {"We cannot communicate with our Servers!\n\n"
                 "If the problem continues:\n"
                 "* Wait a few hours before trying again\n"
                 "* Use a different Wifi or Internet connection\n"
                 "* Update this App to the latest version"},
                kTryAgain};
    case AlertPanel::ReconnectNeeded:
        return {"Reconnect Needed",
                {"Our server was reset,", "and we need to reconnect..."},
                kTryAgain};
    case AlertPanel::ServerNotStarted:
        return {"Server not Started!", {"Cannot connect to Server!"}, kTryAgain};
    case AlertPanel::NewVersion:
        return {"New Version Available", {storeOnDevice, update}};
    case AlertPanel::Maintenance:
        // The second line is left empty for TMA::Start(), which may put the remaining time there.
        return {"Maintenance Mode", {"We are currently in maintenance mode!"}};
    case AlertPanel::Restarting:
        return {"Restarting", {"Attempting to connect", "to our servers..."}};
    case AlertPanel::VersionMismatch:
        return {"Version mismatch", {storeOnDevice + "\n" + update}, kTryAgain};
    case AlertPanel::PleaseWait:
        return {"Re-starting", {"Please wait (we are re-starting!)"}};
    case AlertPanel::ServerMoved:
        return {"DNS IP Error",
                {"We've just moved to a new Server,", "but you're still pointing to the old one!",
                 "Close your app down,", "and try again in a few hours!"}};
    }
    // Reached only by a value that has no case above, such as a new enumerator or a bad cast.
    throw std::invalid_argument("No such alert panel");
}

std::optional<AlertPanel> PanelOf(int nTMA) {
    for (const auto& [id, panel] : kPanels) {
        if (id == nTMA) {
            return panel;
        }
    }
    return std::nullopt;
}

}  // namespace quorvex
