/*
 * Turns two macros set for the build into named constants.
 */
#include "foundation/build.h"

namespace quorvex::cBuild {

const int BUILD = QUORVEX_BUILD;
const int BUILD_LIVE_DEV = QUORVEX_BUILD_LIVE_DEV;

}  // namespace quorvex::cBuild
