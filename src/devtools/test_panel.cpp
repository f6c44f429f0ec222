/*
 * Gives the testing panels their common frame, their guarded buttons and their reading of typed
 * numbers. The TestPanel constructor lays out the column first, so that derived constructors can
 * add rows to it, and ButtonPanel does so from a table. The number readers turn any text into an
 * int without failing: what cannot be read becomes 0, and what is too large stops at the limit.
 */
#include "devtools/test_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/application.h"

namespace quorvex {
namespace {

constexpr double kBackHeight = 160;

bool Blank(char character) {
    return character == ' ' || character == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Clamped before the cast, because converting a double outside the range of int is undefined. 1e12
// becomes 2147483647.
int Saturated(double value) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}

bool Digit(char character) {
    return character >= '0' && character <= '9';
}

}  // namespace

TestPanel::TestPanel(std::string_view className, std::string heading) : CN(className) {
    Add(VB({.gap = 40},
           HB({.verticalAlign = Middle, .gap = 20},  //
              Button().Keep(bBack).OnTap(ckBack), Text(std::move(heading), {.size = 140})))
            .Keep(column_));
}

// Not virtual: a panel that declares a Start of its own hides this one and has to call it by its
// qualified name, as the Start2 methods do.
void TestPanel::Start() {
    bBack->Set(GID::BUTTON_BACK, kBackHeight);
}

void TestPanel::AddRow(Node<ui::Component> row) {
    column_->Add(std::move(row));
}

void TestPanel::BackToMenu() {
    Guard("QX_Testing", "ckBack", 10, [] { cApp::Get().ssTesting(false, false, false); });
}

Node<ui::LabelledButton> TestButton(const std::string& label, std::string_view CN,
                                    std::function<void()> call) {
    // The label is copied, but CN is only a view, so the string behind it must outlive the button.
    // The panels pass their own CN member, which does.
    return PushButton(label).OnTap(
        [CN, label, call = std::move(call)] { Guard(CN, label, 10, call); });
}

// " -12x" gives -12. A blank after the sign ends the number at once, so "- 5" gives 0.
int LeadingNumber(std::string_view text) {
    while (!text.empty() && Blank(text.front())) {
        text.remove_prefix(1);
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    for (const char character : text) {
        if (!Digit(character)) {
            break;
        }
        // Once past the range it stays there; a double holds every int exactly.
        value = std::min(value * 10 + (character - '0'), 1e12);
    }
    return Saturated(negative ? -value : value);
}

int WholeNumber(std::string_view text) {
    text = Trimmed(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    // Only plain decimals: no exponents, no hexadecimal, no infinities.
    const std::size_t point = digits.find('.');
    // Without a point, find returns npos and this takes all the digits.
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    const auto allDigits = [](std::string_view part) { return std::ranges::all_of(part, Digit); };
    if (whole.empty() && fraction.empty()) {
        return 0;
    }
    // An empty part passes the test, so "5." and ".5" are accepted as numbers.
    if (!allDigits(whole) || !allDigits(fraction)) {
        return 0;
    }
    return LeadingNumber(text);
}

ButtonPanel::ButtonPanel(std::string_view className, std::string heading,
                         const std::vector<Row>& rows)
    : TestPanel(className, std::move(heading)) {
    for (const Row& row : rows) {
        auto box = HB({.gap = 40});
        for (const Entry& entry : row) {
            // CN is the panel's member here, not the className argument, whose text may not last
            // as long as the button.
            box->Add(TestButton(entry.label, CN, entry.call));
        }
        AddRow(std::move(box));
    }
}

}  // namespace quorvex
