/*
 * Builds the Contact screen, a message form with the support address below it, and sends what is
 * typed there. A tap on the send button checks the fields in turn and passes them to
 * SendSupportRequest, which calls back only when the message was accepted. The fields are emptied
 * at that point alone, so a refused message, or one left half written, is still there when the
 * screen is opened again.
 */
#include "about/contact.h"

#include "about/support_request.h"
#include "account/form.h"
#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/settings.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

constexpr double kPanelWidth = 3600;
constexpr double kLabelWidth = 520;

Node<ui::Box> Contact_Email() {
    return Framed(VB({.width = kPanelWidth, .align = Centre, .gap = 10, .padding = 50},
                     Text("Type in your message above, or send us an email...", {.size = 120}),
                     Text(settings::kSupportMailbox, {.size = 140, .colour = palette::kAccent})));
}

}  // namespace

Contact_Support::Contact_Support() {
    const ui::FieldStyle line{.width = 2340, .allowed = FitsOneByte};
    const ui::FieldStyle area{.size = 100, .width = 2340, .height = 800, .allowed = FitsOneByte};
    Add(Framed(VB({.width = kPanelWidth, .gap = 40, .padding = 70},
                  FormRow("Name", kLabelWidth, TextInput(line).Keep(tName)),
                  FormRow("Email", kLabelWidth, TextInput(line).Keep(tEmail)),
                  HB({.verticalAlign = Bottom, .gap = 70},
                     FormRow("Message", kLabelWidth, TextArea(area).Keep(tMessage)),
                     Button(GID::BUTTON_SEND, 240).OnTap([this] { ckSend(); })))));
}

void Contact_Support::ckSend() {
    // The checks stop at the first field that fails, so the player gets one message at a time and
    // the focus lands on the field it names.
    if (CheckFilledIn(*tName, "Name") && CheckFilledIn(*tEmail, "Email") &&
        CheckFilledIn(*tMessage, "Message")) {
        // Sent works on this form's fields, so the callback is bound through lifetime_ and not
        // handed over bare.
        SendSupportRequest(tName->Text(), tEmail->Text(), tMessage->Text(),
                           lifetime_.Bind([this] { Sent(); }));
    }
}

void Contact_Support::Sent() {
    for (ui::TextField* field : {tName, tEmail, tMessage}) {
        field->SetText("");
    }
    tmo::show("Thank you!", "Message sent!");
}

Contact::Contact() : Screen("Contact") {
    Add(TBC_Top({.gap = 60}, Make<Contact_Support>(), Contact_Email()));
}

void Contact::Start() {
    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::CONTACT); });
    sv();
}

}  // namespace quorvex
