/*
 * Fetches a code, draws it as seven glyphs and sends the saved registration together with what the
 * player typed. Start asks for the code, and the reply brings an id and a chunk: the id is kept to
 * go back with the answer, and the chunk fills the picture. The result of the registration then
 * decides between going home, returning to the form and another try on the same code.
 */
#include "account/security_code.h"

#include "account/registration.h"
#include "account/security_code_command.h"
#include "dialogs/messages.h"
#include "foundation/data_chunk.h"
#include "game/glyphs.h"
#include "link/account_commands.h"
#include "protocol/return_codes.h"
#include "protocol/type_ids.h"
#include "screen/buttons.h"
#include "screen/windows.h"
#include "tiles/number_cell.h"

namespace quorvex {
namespace {

constexpr double kPictureScale = 0.75;
constexpr double kCodeWidth = 1500;
constexpr double kButtonHeight = 270;

// The form may be absent or of another type; the cast then gives null and nothing is wiped.
void ForgetPassword() {
    if (auto* const form = dynamic_cast<User_Register*>(cW::Get(W::USER_REGISTER_OR_EDIT))) {
        form->ForgetPassword();
    }
}

}  // namespace

UserRegistered_SecurityCode::UserRegistered_SecurityCode() : Box(ui::Axis::Across, {.gap = 50}) {
    SetScale(kPictureScale);
    for (NI*& cell : cells_) {
        Add(Make<NI>().Keep(cell));
    }
}

void UserRegistered_SecurityCode::Load(ByteView acSC) {
    cDataChunk chunk;
    // Leaves before any cell is touched, so a faulty chunk does not draw half a code.
    if (!chunk.Setup(acSC)) {
        return;
    }
    cNI_Digits::Clear();
    // Read only to step past it: otherwise the first cell would take the length for a glyph index.
    chunk.Get_NextByte();  // The length of the code.
    for (NI* cell : cells_) {
        cell->Load(chunk.Get_NextByte());
    }
}

User_Register_Security::User_Register_Security()
    : FormScreen("User_Register_Security", V::USER_REGISTER_SECURITY) {
    const auto send = [this] { ckRegister(); };
    Add(TBC_Top(CentredPanel(
        80,
        Plate({.width = kCodeWidth, .padding = 30},
              Make<UserRegistered_SecurityCode>().Keep(picture_)),
        TextInput({.size = 170, .width = kCodeWidth, .maxChars = 10}).Keep(iUser_SC).OnEnter(send),
        HB({.gap = 60},  //
           Button(GID::BUTTON_REGISTER, kButtonHeight).OnTap(send),
           Button(GID::BUTTON_CANCEL, kButtonHeight).OnTap(s::ssHome)))));
}

void User_Register_Security::Start() {
    ShowView(10);
    iUser_SC->SetFocus();
    iUser_SC->SetText("");
    // The screen shows itself from the reply, once the id and the picture of the same code are in
    // place.
    cSC_UR_SecurityCode::Go(
        WhileOpen([this](int /*nRC*/, const Bytes& acPID_SC, const Bytes& acSC) {
            g_acPID_SC = acPID_SC;
            picture_->Load(acSC);
            ShowWhenLaidOut();
        }));
}

void User_Register_Security::ckRegister() {
    if (!CheckNotEmpty(*iUser_SC, "Security Code")) {
        return;
    }
    const cUser_Register::Entries& entries = cUser_Register::Get();
    cSC_UR_Add::Go([this](int nRC, bool bRequestLimit) { cbAdd(nRC, bRequestLimit); },
                   entries.g_szEmail, entries.g_szPassword, entries.g_szFirst, entries.g_szLast,
                   entries.g_nCountry, entries.g_nPreferences, TID::SECURITY_CODE_ORIGINAL,
                   g_acPID_SC, iUser_SC->Text());
}

void User_Register_Security::cbAdd(int nRC, bool bRequestLimit) {
    // Tested before nRC, which is not looked at in this case.
    if (bRequestLimit) {
        s::ssHome();
        tmo::RequestLimit();
        return;
    }
    switch (nRC) {
    case RC::OKAY:
        // Success wipes the password at once; a mismatch keeps it, because the next try sends the
        // saved entries again.
        ForgetPassword();
        tmo::Success("New user added", "Look in your SPAM folder", "for our welcome email!", "",
                     s::ssHome);
        break;
    case RC::UR_ADD_EMAILLOGIN_ALREADY_EXISTS:
        Guard(CN, "cbAdd", 10, [] { cApp::Get().svUser_Register_EmailAlreadyExists(); });
        break;
    case RC::UR_ADD_SECURITY_CODE_MISMATCH:
        // The picture and g_acPID_SC stay, so the next try answers the same code.
        tmo::error("Security Code doesn't match!");
        iUser_SC->SetFocus();
        iUser_SC->SetText("");
        break;
    default:
        cF::UN(CN, "cbAdd", 11, nRC);
    }
}

}  // namespace quorvex
