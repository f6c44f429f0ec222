/*
 * Offers a form for a support request and sends it through SendSupportRequest. Enter in either
 * single-line field does the same as the create button. Each opening starts with empty fields,
 * while a failed check or a refused request leaves the text in place for another try.
 */
#include "about/support.h"

#include "about/support_request.h"
#include "account/form.h"
#include "dialogs/messages.h"
#include "foundation/application.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

constexpr double kLabelWidth = 660;

// Runs only once the server has accepted the request. It touches no member of the screen, so it
// can be passed on as a plain function.
void Received() {
    s::ssHome();
    tmo::ThankYou("We have received", "your support request!");
}

}  // namespace

Support::Support() : Screen("Support") {
    // The limit of 40 characters holds for the single-line fields only. The description has none
    // here, so its length is first judged in SendSupportRequest.
    const ui::FieldStyle line{.width = 2600, .maxChars = 40, .allowed = FitsOneByte};
    const ui::FieldStyle area{.size = 100, .width = 2600, .height = 900, .allowed = FitsOneByte};
    const auto create = [this] { ckCreate(); };
    Add(TBC(FormPanel(
        FormRow("Email:", kLabelWidth, TextInput(line).Keep(iEmailAddress).OnEnter(create)),
        FormRow("Subject:", kLabelWidth, TextInput(line).Keep(iSubject).OnEnter(create)),
        FormRow("Decription:", kLabelWidth, TextArea(area).Keep(tDescription)),
        HB({.gap = 40},  //
           Button(GID::BUTTON_CREATE, 180).OnTap(create),
           Button(GID::BUTTON_BACK, 180).OnTap(s::ssHome)))));
}

void Support::Start() {
    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::SUPPORT); });
    for (ui::TextField* field : {iEmailAddress, iSubject, tDescription}) {
        field->SetText("");
    }
    ShowWhenLaidOut();
}

void Support::ckCreate() {
    if (CheckFilledIn(*iEmailAddress, "Email address") && CheckFilledIn(*iSubject, "Subject") &&
        CheckFilledIn(*tDescription, "Description")) {
        // The form asks for no name, so the subject travels in that field.
        SendSupportRequest(iSubject->Text(), iEmailAddress->Text(), tDescription->Text(), Received);
    }
}

}  // namespace quorvex
