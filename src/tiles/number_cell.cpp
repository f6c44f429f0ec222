/*
 * Draws one digit position by switching a single content box between a glyph, a "?" box and
 * nothing. `Load` sorts the cell code into one of these cases, and for a glyph the current image
 * kind picks the margins. `Show` then applies the choice, while `Load_Answer_FITB` later writes a
 * digit over the "?" without changing which part is on view.
 */
#include "tiles/number_cell.h"

#include <string>

#include "foundation/fault.h"
#include "game/element_decoder.h"
#include "game/glyphs.h"
#include "game/question_log.h"
#include "protocol/type_ids.h"
#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/cell_metrics.h"

namespace quorvex {
namespace {

// The ink of a 5 x 7 glyph reaches its edges, and would run into that of the next cell.
constexpr Insets kSmallGlyphMargins{cell::kOverlap, 0};
// The top and bottom insets cancel out, so the glyph shifts by `kDrop` while the content keeps its
// height.
constexpr Insets kLargeGlyphMargins{0, cell::kDrop, 0, -cell::kDrop};

// With `kBlankMargins` a blank takes 20 + 152 + 20 = 192 across.
constexpr BoxStyle kBlankStyle{.width = 152,
                               .height = 216,
                               .align = Centre,
                               .verticalAlign = Middle,
                               .background = 0xFFFF00,
                               .radius = 20};
/// With these a blank is as wide as the digit that it stands for.
constexpr Insets kBlankMargins{20, 0};

}  // namespace

NI::NI() : Box(ui::Axis::Across, {.height = cell::kHeight, .verticalAlign = Middle}) {
    Add(HB(Make<ui::PictureView>().Keep(glyph_).Hidden(),
           HB(kBlankStyle, Text("?", {.size = 180, .colour = 0x0000CC}).Keep(tAnswer_FITB))
               .Keep(hFITB)
               .Hidden())
            .Keep(content_));
}

bool NI::Load(int code) {
    if (cNI::CheckFakeQuestions()) {
        return false;
    }
    // A cell without a digit is hidden whole, which lets its neighbours close up. Any other code
    // brings back a cell that an earlier number had hidden.
    cVisible::Set(this, code != kNoDigit);
    if (code == kNoDigit) {
        return false;
    }
    if (code == kBlankDigit) {
        tAnswer_FITB->SetText("?");
        cGQ_Error::FITB_Set();
        Show(Content::Blank, kBlankMargins);
        return false;
    }
    switch (const int kind = cNI::Get_TID()) {
    case TID::QX_NUMBER_IMAGE_FAKE:
        Show(Content::Nothing, {});
        return false;
    case TID::QX_NUMBER_IMAGE_5x7:
        return LoadGlyph(code, kSmallGlyphMargins);
    case TID::QX_NUMBER_IMAGE_48x70:
        return LoadGlyph(code, kLargeGlyphMargins);
    default:
        cF::UN("NI", "Load", 10, kind);
        return false;
    }
}

// The digit must be from 0 to 9, since it is added to the character '0': 7 gives "7".
void NI::Load_Answer_FITB(int digit) {
    cVisible::Hide(glyph_);
    tAnswer_FITB->SetText(std::string(1, static_cast<char>('0' + digit)));
}

bool NI::LoadGlyph(int code, const Insets& margins) {
    const platform::PicturePointer picture = cNI::Glyph(code);
    if (!picture) {
        return true;
    }
    glyph_->SetPicture(picture);
    Show(Content::Glyph, margins);
    return false;
}

// Sets both parts and the margins on every call, so nothing of the previous content carries over
// and glyph and blank cannot show together.
void NI::Show(Content content, const Insets& margins) {
    cVisible::Set(glyph_, content == Content::Glyph);
    cVisible::Set(hFITB, content == Content::Blank);
    content_->SetStyle({.padding = margins});
}

}  // namespace quorvex
