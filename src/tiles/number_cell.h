#pragma once

#include "ui/containers.h"
#include "ui/label.h"
#include "ui/picture_view.h"

namespace quorvex {

/// One digit position of a number: a glyph, the "?" box of a blank, or nothing.
class NI : public ui::Box {
public:
    NI();

    /// Shows what the cell code stands for. True if the glyph block does not hold it, in which
    /// case the cell keeps its content. Does nothing during the warm-up pass.
    bool Load(int code);
    /// Puts a digit in place of the "?". A cell that showed a glyph is left empty.
    void Load_Answer_FITB(int digit);

private:
    enum class Content { Nothing, Glyph, Blank };

    bool LoadGlyph(int code, const ui::Insets& margins);
    void Show(Content content, const ui::Insets& margins);

    ui::Box* content_ = nullptr;
    ui::PictureView* glyph_ = nullptr;
    ui::Box* hFITB = nullptr;
    ui::Label* tAnswer_FITB = nullptr;
};

}  // namespace quorvex
