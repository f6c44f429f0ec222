/*
 * Turns a reply body into a CommandReply whose reader has already passed the echoed command id.
 */
#include "support/command_reply.h"

#include <stdexcept>

namespace quorvex::test {

CommandReply::CommandReply(int commandId, int envelopeStatus, const ReplyBody& body)
    : status(envelopeStatus),
      returnCode(status == G::BC_RESPONSE_OKAY ? body.returnCode : -1),
      bytes(body.data),
      data([commandId, status = status, returnCode = returnCode](const StreamFault& fault) {
          throw std::runtime_error("reply to " + std::to_string(commandId) + " (status " +
                                   std::to_string(status) + ", return code " +
                                   std::to_string(returnCode) + "): " + fault.text);
      }) {
    // Setup returns true on failure. Reading the id here moves the reader on to the first field of
    // the answer; a reply that is not okay skips both steps.
    if (Okay() && (data.Setup(bytes) || data.U16() != commandId)) {
        throw std::runtime_error("the reply does not echo " + std::to_string(commandId));
    }
}

}  // namespace quorvex::test
