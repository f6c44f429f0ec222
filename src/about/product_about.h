#pragma once

#include "screen/screen.h"

namespace quorvex {

/// The game's own about page, which tells how it came to be.
class QX_About : public Screen {
public:
    QX_About();

    void Start();

private:
    void ckBack();
};

}  // namespace quorvex
