#pragma once

#include <array>

#include "dialogs/modal.h"
#include "foundation/application.h"
#include "screen/buttons.h"

namespace quorvex {

/// The message box: a title, up to four lines and Okay. Screens reach it through `tmo`.
class TMO : public Modal {
public:
    TMO();

    void Start(const Message& message);

private:
    void ckTMO_Okay();

    ui::Label* tTitle = nullptr;
    std::array<ui::Label*, 4> lines_{};
    ImageButton* bTMO_Okay = nullptr;
    Callback g_cbTMO_Okay;
};

}  // namespace quorvex
