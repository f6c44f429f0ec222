#pragma once

#include <string>

#include "ui/containers.h"
#include "ui/label.h"

namespace quorvex::ui {

/// A plain button with a text on it.
class LabelledButton : public Box {
public:
    LabelledButton(const std::string& label, double fontSize);

    void SetLabel(const std::string& label) { label_->SetText(label); }

private:
    Label* label_ = nullptr;
};

}  // namespace quorvex::ui
