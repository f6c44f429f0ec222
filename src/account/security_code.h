#pragma once

#include <array>

#include "account/form.h"
#include "protocol/bytes.h"

namespace quorvex {

class NI;

/// The picture of a security code: seven digits, drawn from the glyph block in force.
class UserRegistered_SecurityCode : public ui::Box {
public:
    UserRegistered_SecurityCode();

    /// A chunk whose length byte is wrong is a fault, and draws nothing.
    void Load(ByteView acSC);

private:
    std::array<NI*, 7> cells_{};
};

/// The second step of a registration: the player copies a code, and the registration is sent.
class User_Register_Security : public FormScreen {
public:
    User_Register_Security();

    void Start();

private:
    void ckRegister();
    void cbAdd(int nRC, bool bRequestLimit);

    UserRegistered_SecurityCode* picture_ = nullptr;
    ui::TextField* iUser_SC = nullptr;
    /// The id of the code on show.
    Bytes g_acPID_SC;
};

}  // namespace quorvex
