#pragma once

#include "ui/component.h"

namespace quorvex::ui {

/// Shows a picture at its natural size, or as large as fits the size that it is given. Given only
/// a width or only a height, it takes the other from the picture's proportions.
class PictureView : public Component {
public:
    explicit PictureView(platform::PicturePointer picture = {}) : picture_(std::move(picture)) {}

    const platform::PicturePointer& Picture() const { return picture_; }
    void SetPicture(platform::PicturePointer picture) { Change(picture_, picture); }

    std::string Caption() const override { return picture_ ? picture_->Caption() : std::string(); }

protected:
    double MeasureContent(Axis axis) override;
    bool Paints() const override { return picture_ != nullptr; }
    void Paint(const PaintContext& context) const override;

private:
    platform::PicturePointer picture_;
};

}  // namespace quorvex::ui
