#pragma once

#include <array>
#include <string>

#include "dialogs/modal.h"
#include "foundation/application.h"
#include "screen/buttons.h"

namespace quorvex {

/// A full-screen developer console: Reset and Okay above the texts that the traces send it. The
/// application object shows it, raises it and hides it; Okay only asks it to.
class ConsoleOverlay : public Modal {
public:
    /// Takes one trace text.
    virtual void Add(const std::string& sz) = 0;

protected:
    /// `hide` is the application's operation that hides this console.
    ConsoleOverlay(std::string_view className, void (Application::*hide)());

    /// The column below the buttons, for the texts.
    ui::Box* texts_ = nullptr;

private:
    virtual void ckReset() = 0;
    void ckOkay();

    void (Application::*hide_)();
};

/// The line console: 26 lines, filled one after another until Reset.
class TMD : public ConsoleOverlay {
public:
    static constexpr int ELEMENT_COUNT = 26;

    TMD();

    /// Past the last line the text is dropped.
    void Add(const std::string& sz) override;
    const std::string& Line(int index) const;

private:
    void ckReset() override;

    std::array<ui::Label*, ELEMENT_COUNT> SO{};
    int g_nNext = 0;
};

/// The running-text console: every text since Reset, each followed by a blank, in one paragraph.
class TMC : public ConsoleOverlay {
public:
    TMC();

    void Add(const std::string& sz) override;
    /// All that was added since Reset, also what no longer fits on the screen.
    const std::string& Content() const { return content_; }

private:
    void ckReset() override;
    void ShowEnd();

    ui::Label* SO_0 = nullptr;
    std::string content_;
};

}  // namespace quorvex
