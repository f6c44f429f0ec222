/*
 * Supplies the parts that the account forms share: view switching, labelled rows, input fields
 * with their limits, and checks. The checks return their result, so forms chain them with && and
 * stop at the first field that fails.
 */
#include "account/form.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/strings.h"

namespace quorvex {
namespace {

constexpr int kLongestEmail = 43;
constexpr int kLongestPassword = 18;
constexpr int kLongestName = 14;

// Accepts A to Z and a to z only: a space, a digit, a hyphen or an accented letter such as U+00E9
// is refused.
constexpr bool IsPlainLetter(char32_t character) {
    return (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z');
}

}  // namespace

void FormScreen::ShowView(int point) {
    Guard(CN, "Start", point, [this] { cApp::Get().ShowView(view_); });
}

// Unlike a form's Start, this leaves the fields alone, so what was typed before the detour is
// still there.
void FormScreen::Resume(std::string_view F) {
    Guard(CN, F, 10, [this] { cApp::Get().ShowView(view_); });
    sv();
}

// Rows given the same label width line up: by default the label takes 740, the gap 40 and the
// field 2660, 3440 in all.
Node<ui::Box> FormRow(const std::string& label, double labelWidth, Node<ui::Component> field) {
    return HB({.gap = 40},
              HB({.width = labelWidth, .align = Right, .padding = Insets(0, 15, 0, 0)},
                 Text(label, {.size = 120})),
              std::move(field));
}

Node<ui::TextField> EmailInput() {
    return TextInput({.width = kFormFieldWidth, .maxChars = kLongestEmail, .allowed = FitsOneByte});
}

// Has the same length limit as EmailInput but no character filter.
Node<ui::TextField> LoginInput() {
    return TextInput({.width = kFormFieldWidth, .maxChars = kLongestEmail});
}

Node<ui::TextField> PasswordInput() {
    return TextInput({.width = kFormFieldWidth, .maxChars = kLongestPassword, .masked = true});
}

Node<ui::TextField> NameInput() {
    return TextInput(
        {.width = kFormFieldWidth, .maxChars = kLongestName, .allowed = IsPlainLetter});
}

// Hands `passed` back unchanged, so a call can stand directly in a condition.
bool Check(bool passed, ui::TextField& field, const std::string& message) {
    if (!passed) {
        field.SetFocus();
        tmo::error(message);
    }
    return passed;
}

bool CheckFilledIn(ui::TextField& field, const std::string& name) {
    if (!cString::CheckEmptyString(field.Text())) {
        return true;
    }
    field.SetFocus();
    tmo::Required(name);
    return false;
}

bool CheckNotEmpty(ui::TextField& field, const std::string& name) {
    return Check(!cString::CheckEmptyString(field.Text()), field, name + " cannot be empty!");
}

}  // namespace quorvex
