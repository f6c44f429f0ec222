#pragma once

#include "protocol/element_reader.h"
#include "protocol/server_body.h"

namespace quorvex::test {

/// The server's answer to a command.
struct CommandReply {
    /// Throws if the data does not echo the command id.
    CommandReply(int commandId, int envelopeStatus, const ReplyBody& body);

    bool Okay() const { return returnCode == RC::OKAY; }

    int status;
    /// -1 unless the status is okay.
    int returnCode;
    /// The whole reply stream, for comparing two replies.
    Bytes bytes;
    /// Stands after the command id, and throws at a read that fails.
    ElementReader data;
};

}  // namespace quorvex::test
