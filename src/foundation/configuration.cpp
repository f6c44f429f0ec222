/*
 * Answers settings by key from three constant tables, one for each type of value. A row holds a
 * development and a live value, and the build switch picks between them at each call. A key is
 * searched only in the table of the type asked for, so the same key can have a row in two of them:
 * APPLICATION_TESTING is 100 or 200 as a number and true or false as a switch.
 */
#include "foundation/configuration.h"

#include <span>

#include "foundation/build.h"
#include "foundation/fault.h"

namespace quorvex {
namespace {

template <class Value>
struct Entry {
    std::string_view key;
    Value development;
    Value live;
};

// Times are in milliseconds.
constexpr Entry<int> kIntegers[] = {
    {INI::APPLICATION_TESTING, 100, 200},
    {INI::ASSET_MANANGER_DOWNLOAD_TIMEOUT, 1000, 4000},
    {INI::MM_INTERVAL_DURATION, 5000, 5000},
    {INI::PLAY_MAIN_TIMEOUT, 100000, 100000},
    {INI::ST_DURATION_5_MINUTE_TEST, 600000, 300000},
    {INI::ST_DURATION_30_MINUTE_TEST, 50000, 1800000},
    {INI::ST_DURATION_24_HOUR_TEST, 100000, 86400000},
    {INI::TCP_SOCKET_TIMEOUT_CONNECT, 7000, 7000},
    {INI::TCP_SOCKET_TIMEOUT_READ, 4000, 6000},
};

constexpr Entry<bool> kSwitches[] = {
    {INI::APPLICATION_SCREENS_LOG_ALL_CREATE_TIME, true, false},
    {INI::APPLICATION_TESTING, true, false},
    {INI::APP_LISTING_TEST_ACTIVE, false, false},
    {INI::AUTO_START_QX_LOGIN, false, false},
    {INI::AUTO_START_QX_TESTING, false, false},
    {INI::DEBUG_ERROR_BUTTONS, true, false},
    {INI::DESKTOP_SCALE, false, true},
    {INI::FA_STRICT_USER_REGISTER, false, true},
    {INI::LOG_COMMS, true, false},
    {INI::QX_GQ_TESTING_ERROR, false, false},
    {INI::QX_GQ_WIDTH_LOGGING, false, false},
    {INI::QX_IGNORE_FAKE_QUESTIONS, false, false},
    {INI::SOUNDS_ACTIVE, false, true},
    {INI::START_QX_HOME, false, true},
    {INI::TMC, true, false},
    {INI::TMD, true, false},
    // On in both builds: after a training game the page shows the server's counts, which a
    // local count would miss when a game scored before Cancel Game or crossed the time-out.
    {INI::TRAINING_PLAYCOUNT_FORCE_RELOAD_REQUEST, true, true},
    {INI::UR_ADD_TEST, true, false},
};

constexpr Entry<std::string_view> kTexts[] = {
    {INI::ASSETS_DIR, "Assets/", "Assets/"},
    {INI::TEST_USER_UNIQUE_STRING_MOBILE, "", ""},
};

// Callers name Value themselves, as it cannot be deduced from an array passed for a span.
template <class Value>
Value Answer(std::span<const Entry<Value>> entries, std::string_view F, std::string_view key) {
    for (const Entry<Value>& entry : entries) {
        if (entry.key == key) {
            // Dev looks at BUILD alone, so a live-development build reads the live column.
            return cBuild::Dev() ? entry.development : entry.live;
        }
    }
    cF::Error("cINI", F, 10, "Cannot find >" + std::string(key) + "<");
    // Gives 0, false or an empty text, which looks like a real setting to the caller.
    return {};
}

}  // namespace

int cINI::Int(std::string_view key) {
    return Answer<int>(kIntegers, "Int", key);
}

bool cINI::MB(std::string_view key) {
    const bool console = key == INI::TMC || key == INI::TMD;
    // A live-development build turns both consoles on without reading the table, whose live column
    // has them off.
    return (console && cBuild::Live_Dev()) || Answer<bool>(kSwitches, "MB", key);
}

std::string cINI::Str(std::string_view key) {
    return std::string(Answer<std::string_view>(kTexts, "Str", key));
}

}  // namespace quorvex
