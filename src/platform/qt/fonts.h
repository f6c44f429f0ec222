#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QFont>
#include <QPainterPath>

#include "platform/text.h"

// Everything here needs a QGuiApplication. Each face is loaded when it is first asked for.
namespace quorvex::platform {

/// Starts the system's font configuration and registers the embedded faces, which takes a while on
/// a first use. Safe on any thread once the application object exists, so that the window can be
/// made meanwhile; whoever asks for a face first waits for it.
void LoadFonts();

/// The embedded face of the font's family, unhinted, at its size rounded to whole pixels.
QFont ToQFont(const Font& font);

/// The shape of one line of text at the font's exact size, starting at the origin on its baseline.
QPainterPath TextOutline(std::string_view line, const Font& font);

/// The exact width of that line. `QtTextMetrics` gives the same, and remembers it.
double TextWidth(std::string_view line, const Font& font);

/// Measures text in the embedded fonts. It is the platform's text metrics while it lives.
class QtTextMetrics : public TextMetrics {
public:
    QtTextMetrics();
    ~QtTextMetrics() override;
    QtTextMetrics(const QtTextMetrics&) = delete;
    QtTextMetrics& operator=(const QtTextMetrics&) = delete;

    double Width(std::string_view line, const Font& font) override;

private:
    /// Widths at size 1, by family and line.
    std::map<FontFamily, std::map<std::string, double, std::less<>>> widths_;
};

}  // namespace quorvex::platform
