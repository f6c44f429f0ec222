#pragma once

#include <string>
#include <string_view>

#include "foundation/view_ids.h"
#include "screen/controls.h"
#include "screen/screen.h"

// What the game's forms are made of.
namespace quorvex {

/// A screen with a view of its own.
class FormScreen : public Screen {
public:
    FormScreen(std::string_view className, V view) : Screen(className), view_(view) {}

    /// Shows it again as it was left, on behalf of the operation `F`.
    void Resume(std::string_view F);

protected:
    /// For `Start`. The screen itself stays invisible.
    void ShowView(int point = 11);

private:
    V view_;
};

inline constexpr double kFormLabelWidth = 740;
inline constexpr double kFormFieldWidth = 2660;

/// The framed column that holds a form's rows and, at its right edge, the buttons.
template <class... Kinds>
Node<ui::Box> FormPanel(Node<Kinds>... rows) {
    return Framed(VB({.align = Right, .gap = 50, .padding = 100}, std::move(rows)...));
}

/// The framed column of a screen that only asks or offers something.
template <class... Kinds>
Node<ui::Box> CentredPanel(double gap, Node<Kinds>... rows) {
    return Framed(
        VB({.align = Centre, .gap = gap, .padding = Insets(200, 140)}, std::move(rows)...));
}

/// A row of a form: the label, in a column of that width, before the field.
Node<ui::Box> FormRow(const std::string& label, double labelWidth, Node<ui::Component> field);
inline Node<ui::Box> FormRow(const std::string& label, Node<ui::Component> field) {
    return FormRow(label, kFormLabelWidth, std::move(field));
}

/// For an address that is to be stored, and so must arrive as it was typed.
Node<ui::TextField> EmailInput();
/// For an address that is only looked up.
Node<ui::TextField> LoginInput();
Node<ui::TextField> PasswordInput();
Node<ui::TextField> NameInput();

// Each check is false for a field that fails it, which gets the focus while the player is told.

bool Check(bool passed, ui::TextField& field, const std::string& message);
/// "<name> is required!"
bool CheckFilledIn(ui::TextField& field, const std::string& name);
/// "<name> cannot be empty!"
bool CheckNotEmpty(ui::TextField& field, const std::string& name);

}  // namespace quorvex
