#pragma once

/// The build switches: which kind of build this executable is, and for which platform and region.
namespace quorvex::cBuild {

/// 0 development, 1 live. Defined per executable, in apps/build_switches.cpp.
extern const int BUILD;
/// Non-zero turns a live build into a live-development build. Defined with `BUILD`.
extern const int BUILD_LIVE_DEV;

inline constexpr int kAndroid = 10;
inline constexpr int kApple = 11;
inline constexpr int PLATFORM = kAndroid;
inline constexpr int REGION = 0;
inline constexpr int REGION_VERSION = 0;

inline bool Dev() {
    return BUILD == 0;
}
inline bool Live() {
    return BUILD != 0;
}
inline bool Live_Dev() {
    return !Dev() && BUILD_LIVE_DEV != 0;
}
/// The name of the game's program, which heads the lines that it writes on the standard error.
inline const char* ProgramName() {
    return Dev() ? "quorvex-dev" : "quorvex";
}
constexpr bool Android() {
    return PLATFORM == kAndroid;
}
constexpr bool Apple() {
    return PLATFORM == kApple;
}
constexpr int Platform() {
    return PLATFORM;
}
constexpr int Region() {
    return REGION;
}
constexpr int Region_Version() {
    return REGION_VERSION;
}

}  // namespace quorvex::cBuild
