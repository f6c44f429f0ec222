#pragma once

#include <string>

#include "protocol/bytes.h"
#include "server/command/command.h"

namespace quorvex::server {

class Context;

struct SecurityCode {
    Bytes id;
    std::string digits;
};

/// The security codes that have been shown and not yet used, each good for one player only.
class SecurityCodeStore {
public:
    explicit SecurityCodeStore(Context& context);

    SecurityCode Issue(PlayerId player);
    /// Whether this is the code, blanks aside. A wrong try counts against it.
    bool Try(PlayerId player, ByteView id, std::string typed);
    void Remove(PlayerId player);

private:
    Context& context_;
};

}  // namespace quorvex::server
