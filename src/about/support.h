#pragma once

#include "screen/screen.h"
#include "ui/text_field.h"

namespace quorvex {

/// The Support screen: a request with an e-mail address, a subject and a description.
class Support : public Screen {
public:
    Support();

    void Start();

private:
    void ckCreate();

    ui::TextField* iEmailAddress = nullptr;
    ui::TextField* iSubject = nullptr;
    ui::TextField* tDescription = nullptr;
};

}  // namespace quorvex
