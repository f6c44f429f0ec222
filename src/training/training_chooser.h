#pragma once

#include <array>

#include "screen/pager.h"
#include "screen/screen.h"
#include "training/training_tile.h"

namespace quorvex {

/// The training chooser: the catalogue as tiles, four to a page.
class QX_Training_Select : public Screen {
public:
    QX_Training_Select();

    void Start();

private:
    void cbPlayCount_All();
    void cbPage(int nPage);

    std::array<QX_Training_Item*, cQX_List_Training::kPerPage> L{};
    Page* pager_ = nullptr;
    int g_nPage = 1;
};

}  // namespace quorvex
