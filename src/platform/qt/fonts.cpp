/*
 * Turns the program's font descriptions into Qt fonts, outlines and widths. Outlines and widths
 * are both taken at one large size and scaled linearly, so that a measured line and a drawn one
 * agree at any size. The metrics object caches widths at size 1 and is the installed service from
 * its construction to its destruction.
 */
#include "platform/qt/fonts.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QResource>
#include <QTransform>

#include "platform/services.h"

namespace quorvex::platform {
namespace {

// Text is shaped at this one size and then scaled, so that widths are in proportion to sizes and
// Qt keeps a single engine for each face.
constexpr double kShapingSize = 512;

// A running stopwatch makes new texts without end.
constexpr std::size_t kMostWidthsKept = 4096;

struct Face {
    const char* file;
    const char* family;
};

constexpr Face kQuicksand{":/assets/fonts/Quicksand-Bold.ttf", "Quicksand"};
constexpr Face kAndika{":/assets/fonts/AndikaNewBasic-B.ttf", "Andika New Basic"};

template <const Face& face>
QString LoadedFamily() {
    // Each instance of the template has its own static, so a face is registered once, by whoever
    // comes first.
    [[maybe_unused]] static const int id =
        QFontDatabase::addApplicationFontFromData(QResource(face.file).uncompressedData());
    return face.family;
}

QString Family(FontFamily family) {
    const bool figures = family == FontFamily::FF_Combo || family == FontFamily::FF_Score;
    return figures ? LoadedFamily<kAndika>() : LoadedFamily<kQuicksand>();
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void LoadFonts() {
    LoadedFamily<kQuicksand>();
    LoadedFamily<kAndika>();
}

QFont ToQFont(const Font& font) {
    QFont result(QStringList{Family(font.family)});
    result.setBold(true);
    result.setPixelSize(std::max(1, qRound(font.size)));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

QPainterPath TextOutline(std::string_view line, const Font& font) {
    QPainterPath outline;
    // Where the contours of a glyph overlap, the odd-even rule would leave holes.
    outline.setFillRule(Qt::WindingFill);
    outline.addText(0, 0, ToQFont({font.family, kShapingSize}), ToQString(line));
    // At size 32 the scale is 0.0625, so an outline 800 units long comes out 50 long.
    const double scale = font.size / kShapingSize;
    return QTransform::fromScale(scale, scale).map(outline);
}

double TextWidth(std::string_view line, const Font& font) {
    const QFontMetricsF metrics(ToQFont({font.family, kShapingSize}));
    return metrics.horizontalAdvance(ToQString(line)) * font.size / kShapingSize;
}

QtTextMetrics::QtTextMetrics() {
    Installed().textMetrics = this;
}

QtTextMetrics::~QtTextMetrics() {
    Installed().textMetrics = nullptr;
}

double QtTextMetrics::Width(std::string_view line, const Font& font) {
    auto& widths = widths_[font.family];
    auto known = widths.find(line);
    if (known == widths.end()) {
        // A full cache is emptied for this family alone. Clearing leaves no stale iterator behind,
        // as `known` is set anew below.
        if (widths.size() >= kMostWidthsKept) {
            widths.clear();
        }
        known = widths.emplace(line, TextWidth(line, {font.family, 1})).first;
    }
    return known->second * font.size;
}

}  // namespace quorvex::platform
