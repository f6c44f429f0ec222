/*
 * Sizes and draws a picture in its own proportions. Measuring derives a missing side from the
 * given one, and painting fits the picture centred into the area that the layout settled on.
 */
#include "ui/picture_view.h"

#include <algorithm>

namespace quorvex::ui {

double PictureView::MeasureContent(Axis axis) {
    const Size natural = picture_ ? picture_->NaturalSize() : Size{};
    if (natural.width <= 0 || natural.height <= 0) {
        return 0;
    }
    if (axis == Axis::Down) {
        // Needs the width to be settled first: a 400 by 200 picture laid out 100 wide asks for 50.
        return OwnSize(Axis::Across) / natural.width * natural.height;
    }
    const Length& height = Requested(Axis::Down);
    return height.kind == Length::Kind::Fixed ? height.value / natural.height * natural.width
                                              : natural.width;
}

void PictureView::Paint(const PaintContext& context) const {
    const Size natural = picture_->NaturalSize();
    const Rect& area = context.area;
    if (natural.width <= 0 || natural.height <= 0) {
        return;
    }
    const double scale = std::min(area.width / natural.width, area.height / natural.height);
    // Negative growth shrinks the area: 100 by 50 in 200 by 200 loses 50 at top and bottom.
    context.painter.DrawPicture(area.Grown((natural.width * scale - area.width) / 2,
                                           (natural.height * scale - area.height) / 2),
                                picture_);
}

}  // namespace quorvex::ui
