/*
 * Names the settings as constants and declares three accessors that look them up by type. A caller
 * passes one of the key constants to `Int`, `MB` or `Str`, and its choice of accessor states which
 * type it expects the setting to have. The compiler can't check that choice, because every key has
 * the same kind of type, so a mismatch shows up only at run time, as a fault.
 */
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

/// The configuration keys.
namespace INI {

// The text of each key repeats its identifier letter for letter, so a key seen in a message can be
// searched for in the code. Keep the two equal when adding or renaming one. Being `inline`, each
// array is one object across the whole program.
inline constexpr char APPLICATION_SCREENS_LOG_ALL_CREATE_TIME[] =
    "APPLICATION_SCREENS_LOG_ALL_CREATE_TIME";
inline constexpr char APPLICATION_TESTING[] = "APPLICATION_TESTING";
inline constexpr char APP_LISTING_TEST_ACTIVE[] = "APP_LISTING_TEST_ACTIVE";
inline constexpr char ASSETS_DIR[] = "ASSETS_DIR";
// The text has the same spelling as the identifier, MANANGER, and a lookup by text needs exactly
// that.
inline constexpr char ASSET_MANANGER_DOWNLOAD_TIMEOUT[] = "ASSET_MANANGER_DOWNLOAD_TIMEOUT";
inline constexpr char AUTO_START_QX_LOGIN[] = "AUTO_START_QX_LOGIN";
inline constexpr char AUTO_START_QX_TESTING[] = "AUTO_START_QX_TESTING";
inline constexpr char DEBUG_ERROR_BUTTONS[] = "DEBUG_ERROR_BUTTONS";
inline constexpr char DESKTOP_SCALE[] = "DESKTOP_SCALE";
inline constexpr char FA_STRICT_USER_REGISTER[] = "FA_STRICT_USER_REGISTER";
inline constexpr char LOG_COMMS[] = "LOG_COMMS";
inline constexpr char MM_INTERVAL_DURATION[] = "MM_INTERVAL_DURATION";
inline constexpr char PLAY_MAIN_TIMEOUT[] = "PLAY_MAIN_TIMEOUT";
inline constexpr char QX_GQ_TESTING_ERROR[] = "QX_GQ_TESTING_ERROR";
inline constexpr char QX_GQ_WIDTH_LOGGING[] = "QX_GQ_WIDTH_LOGGING";
inline constexpr char QX_IGNORE_FAKE_QUESTIONS[] = "QX_IGNORE_FAKE_QUESTIONS";
inline constexpr char SOUNDS_ACTIVE[] = "SOUNDS_ACTIVE";
inline constexpr char START_QX_HOME[] = "START_QX_HOME";
inline constexpr char ST_DURATION_5_MINUTE_TEST[] = "ST_DURATION_5_MINUTE_TEST";
inline constexpr char ST_DURATION_30_MINUTE_TEST[] = "ST_DURATION_30_MINUTE_TEST";
inline constexpr char ST_DURATION_24_HOUR_TEST[] = "ST_DURATION_24_HOUR_TEST";
inline constexpr char TCP_SOCKET_TIMEOUT_CONNECT[] = "TCP_SOCKET_TIMEOUT_CONNECT";
inline constexpr char TCP_SOCKET_TIMEOUT_READ[] = "TCP_SOCKET_TIMEOUT_READ";
inline constexpr char TEST_USER_UNIQUE_STRING_MOBILE[] = "TEST_USER_UNIQUE_STRING_MOBILE";
inline constexpr char TMC[] = "TMC";
inline constexpr char TMD[] = "TMD";
inline constexpr char TRAINING_PLAYCOUNT_FORCE_RELOAD_REQUEST[] =
    "TRAINING_PLAYCOUNT_FORCE_RELOAD_REQUEST";
inline constexpr char UR_ADD_TEST[] = "UR_ADD_TEST";
inline constexpr char SHOW_ALERT[] = "SHOW_ALERT";

}  // namespace INI

/// Answers a key with its compiled-in development or live value, by the kind of build. Asking the
/// wrong accessor is a fault and gives 0, false or the empty text.
namespace cINI {

// A result of 0 can be a real setting or the answer after a fault; the caller can't tell which
// from the value alone.
int Int(std::string_view key);
// As with `Int`, false may also stand for a failed lookup.
bool MB(std::string_view key);
std::string Str(std::string_view key);

}  // namespace cINI

}  // namespace quorvex
