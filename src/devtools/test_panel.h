#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/buttons.h"
#include "screen/controls.h"

namespace quorvex {

/// A panel of the testing menu: a row with Back and a heading, above the panel's own controls.
/// It is made once, with the menu, so that what it holds lasts as long as the process.
class TestPanel : public Canvas {
public:
    TestPanel(std::string_view className, std::string heading);

    /// Gives Back its picture. The menu runs it, or the panel's own start, before it shows the
    /// panel.
    void Start();
    /// The menu's rows of panels again.
    static void BackToMenu();

    const std::string CN;

protected:
    /// Adds a row, or any other part, below those added before.
    void AddRow(Node<ui::Component> row);
    static void ckBack() { BackToMenu(); }

private:
    ImageButton* bBack = nullptr;
    ui::Box* column_ = nullptr;
};

/// A plain button that makes one call, under its own name in fault reports.
Node<ui::LabelledButton> TestButton(const std::string& label, std::string_view CN,
                                    std::function<void()> call);

/// The whole number at the start of a text, after any blanks and a sign; 0 if there is none.
/// Beyond the range of an `int` it stops at the nearest end.
int LeadingNumber(std::string_view text);
/// The text as a decimal number, cut toward zero; 0 if it is not one. Beyond the range of an `int`
/// it stops at the nearest end.
int WholeNumber(std::string_view text);

/// A panel of nothing but buttons, one call each.
class ButtonPanel : public TestPanel {
public:
    struct Entry {
        std::string label;
        std::function<void()> call;
    };
    /// The buttons of one row.
    using Row = std::vector<Entry>;

    ButtonPanel(std::string_view className, std::string heading, const std::vector<Row>& rows);
};

}  // namespace quorvex
