/*
 * Writes the three build bytes in a fixed order, and reads a user id that must have exactly
 * `G::LENGTH_UPID` bytes.
 */
#include "link/identity_fields.h"

#include <stdexcept>

#include "foundation/build.h"
#include "protocol/constants.h"

namespace quorvex {

ElementWriter& WriteBuildFields(ElementWriter& data) {
    return data.U8(cBuild::Platform()).U8(cBuild::Region()).U8(cBuild::Region_Version());
}

Bytes ReadUserId(ElementReader& data) {
    Bytes id = data.Binary();
    if (id.size() != G::LENGTH_UPID) {
        throw std::runtime_error("The reply holds no user id");
    }
    return id;
}

}  // namespace quorvex
