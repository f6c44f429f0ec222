/*
 * Tries out whether a support message can be written, then sends it and reports the outcome. The
 * caller's callback runs only on RC::OKAY, so a form may safely clear itself there.
 */
#include "about/support_request.h"

#include "dialogs/messages.h"
#include "link/account_commands.h"
#include "protocol/element_writer.h"
#include "protocol/return_codes.h"

namespace quorvex {

void SendSupportRequest(const std::string& szName, const std::string& szEmail,
                        const std::string& szMessage, Callback accepted) {
    // A trial run: the written element is thrown away, and only its being empty counts, as the
    // sign that the text did not fit. Nothing is sent in that case.
    if (ElementWriter()
            .MyString(szName)
            .MyString(szEmail)
            .MyString_Large(szMessage)
            .Close()
            .empty()) {
        tmo::error("Your message is too long!", "Please shorten it and try again.");
        return;
    }
    cSC_Support_Create::Go(
        [accepted = std::move(accepted)](int nRC) {
            if (nRC == RC::OKAY) {
                accepted();
            } else {
                tmo::error("Your message could not be sent!", "Please try again later.");
            }
        },
        szName, szEmail, szMessage);
}

}  // namespace quorvex
