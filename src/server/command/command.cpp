#include "server/command/command.h"

#include <algorithm>

namespace quorvex::server {

void Require(bool condition, const char* what) {
    if (!condition) {
        throw BadRequest(std::string("expected ") + what);
    }
}

ElementReader StrictReader(ByteView stream) {
    ElementReader reader([](const StreamFault& fault) { throw BadRequest(fault.text); });
    // The zero-size header has no check byte for `Finished` to read.
    if (std::ranges::equal(stream, cBE::CreateZeroSizeHeader())) {
        reader.Setup(ElementWriter().Close());
    } else {
        reader.Setup(stream);
    }
    return reader;
}

}  // namespace quorvex::server
