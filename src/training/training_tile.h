#pragma once

#include "screen/controls.h"
#include "training/catalogue.h"

namespace quorvex {

/// A training's name and its number of plays, in a frame. A tap opens the training's page.
class QX_Training_Item : public Canvas {
public:
    /// In the chooser all tiles have one size; on the training page the tile fits its name.
    enum class Type { List, Detail };

    explicit QX_Training_Item(Type type);

    void Load(const sQX_Training& oQX_Training);
    void Select();

private:
    sQX_Training g_oQX_Training;
    ui::Label* tDescription1 = nullptr;
    ui::Label* tDescription2 = nullptr;
    ui::Label* tPlayCount = nullptr;
};

}  // namespace quorvex
