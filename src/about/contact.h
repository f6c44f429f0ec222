#pragma once

#include "screen/screen.h"
#include "ui/text_field.h"

namespace quorvex {

/// The message form of the Contact screen. It keeps what was typed until that has been sent.
class Contact_Support : public ui::Canvas {
public:
    Contact_Support();

private:
    void ckSend();
    void Sent();

    ui::TextField* tName = nullptr;
    ui::TextField* tEmail = nullptr;
    ui::TextField* tMessage = nullptr;
    Lifetime lifetime_;
};

/// The Contact screen: a form for writing to support, above support's e-mail address.
class Contact : public Screen {
public:
    Contact();

    void Start();
};

}  // namespace quorvex
