#pragma once

#include <string>
#include <vector>

#include "dialogs/modal.h"
#include "screen/buttons.h"

namespace quorvex {

/// What a dialog says and offers.
struct DialogContent {
    struct Line {
        std::string text;
        double size;
        FontFamily family = FontFamily::FF_Default;
    };

    struct Choice {
        std::string_view szGID;
        /// The name of the callback in reports. Without one the button only hides the dialog.
        std::string_view handlerName{};
        Callback callback{};
        double height = 200;
        bool hides = true;
    };

    std::string title;
    std::vector<Line> lines;
    std::vector<Choice> choices;
};

/// A confirmation or a notice above the current screen: a title, some lines and a row of buttons.
class Dialog : public Modal {
public:
    explicit Dialog(std::string_view className);

    void Start(const DialogContent& content);

private:
    void Choose(const DialogContent::Choice& choice);

    ui::Label* tTitle = nullptr;
    ui::Box* lines_ = nullptr;
    ui::Box* choices_ = nullptr;
};

}  // namespace quorvex
