/*
 * Paints with a QPainter, snapping fills, outlines, pictures and texts to whole device pixels and
 * keeping pictures and texts as images once they are drawn. A QtPainter turns stage coordinates
 * into device pixels and asks the PaintCache for images, which draws on the spot what it lacks.
 * Prepare runs the same painting beforehand with a Gatherer that records what is missing, draws it
 * on several threads and stores the results from the calling thread. Both paths must compute sizes
 * and keys alike, through the helpers they share, or the prepared images would not be found.
 */
#include "platform/qt/qt_painter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <QPainterPath>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_picture.h"

namespace quorvex::platform {
namespace {

/// Nothing that matters is larger; it bounds what an absurd text or size can cost.
constexpr int kLargestImageSide = 8192;
constexpr double kHaloThickness = 0.032;  // Of the font size.
/// The most threads beside the game's that draw a frame's new pictures and texts.
constexpr unsigned kMostHelpers = 3;
/// With fewer new pixels than this to draw, about three milliseconds' worth, starting threads
/// costs about as much as it wins: a new question's texts are drawn on the game's thread alone.
constexpr qint64 kLeastPixelsToShare = 100'000;

QPen RoundPen(Colour colour, double thickness) {
    return {ToQColor(colour), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

// Limits each side to 1 to 8192 pixels, so 0 by 20000 becomes 1 by 8192. The lower bound matters
// too: an image without width or height is null, and CopyTiles steps by the size of its tile.
QSize Bounded(QSize size) {
    return size.boundedTo({kLargestImageSide, kLargestImageSide}).expandedTo({1, 1});
}

/// The image of a line of text, where it stands, and its drawing. Its outline needs the game's
/// thread, and is made at once; the drawing may then run on any thread.
struct TextDrawing {
    QSize pixels;
    QPoint offset;
    std::function<void(QPainter&)> paint;
};

TextDrawing DrawingOfText(std::string_view line, const Font& font, Colour colour,
                          std::optional<Colour> halo) {
    QPainterPath shape = TextOutline(line, font);
    // Outlines of neighbouring glyphs may overlap; the odd-even rule would leave holes where they
    // do.
    shape.setFillRule(Qt::WindingFill);
    // At a font size of 50 the rim is 1.6 pixels; below 31.25 the minimum of one pixel takes over.
    const double rim = halo ? std::max(1.0, font.size * kHaloThickness) : 0;
    // The control points enclose the curves and are quicker to measure than the exact bounds. The
    // rectangle is rounded outwards, so that no edge pixel is cut off.
    const QRect bounds = shape.controlPointRect().adjusted(-rim, -rim, rim, rim).toAlignedRect();
    return {Bounded(bounds.size()), bounds.topLeft(),
            [shape, rim, corner = bounds.topLeft(), colour, halo](QPainter& painter) {
                painter.setRenderHint(QPainter::Antialiasing);
                // The outline is measured from the start of the baseline; this moves its top left
                // corner to the image's.
                painter.translate(-corner);
                if (halo) {
                    // The pen is centred on the outline, so half its width, one rim, shows
                    // outside; the fill then goes over the inner half.
                    painter.strokePath(shape, RoundPen(*halo, 2 * rim));
                }
                painter.fillPath(shape, ToQColor(colour));
            }};
}

// Everything that decides how a text looks, in 16 bytes of fixed length, followed by the text
// itself. Sizes count in 64ths of a pixel: 20.0 and 20.01 both give 1280 and share an image, while
// 20.02 gives 1281. No halo is keyed like a transparent one.
QByteArray TextKey(std::string_view line, const Font& font, Colour colour,
                   std::optional<Colour> halo) {
    const std::array<QRgb, 4> look{static_cast<QRgb>(font.family),
                                   static_cast<QRgb>(font.size * 64), ToQColor(colour).rgba(),
                                   ToQColor(halo.value_or(kTransparent)).rgba()};
    QByteArray key(reinterpret_cast<const char*>(look.data()), sizeof look);
    key.append(line.data(), static_cast<qsizetype>(line.size()));
    return key;
}

// Reads each row as 32-bit pixels, which is the format that Canvas makes, and stops at the first
// one that lets anything through.
bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) < 255; })) {
            return false;
        }
    }
    return true;
}

/// Paints a shape with rounded corners: `straight` in whole pixels, and `smooth` only within the
/// corners. Qt spreads a large smooth shape over threads, and the frame would wait for them.
template <typename Draw>
void PaintRounded(QPainter& painter, const QRect& area, double radius, QRegion straight,
                  const QBrush& brush, Draw smooth) {
    const int side = static_cast<int>(std::ceil(radius));
    // Two corners must fit side by side. With a side of 8 and a height of 15 they would overlap,
    // and a translucent colour would be blended twice there, so the whole shape is painted smooth
    // instead.
    if (2 * side > std::min(area.width(), area.height())) {
        smooth();
        return;
    }
    // For an area of 100 by 40 at the origin and a radius of 7.5, the side is 8, and the corners
    // start at x 0 and 92 and y 0 and 32.
    for (const int x : {area.x(), area.x() + area.width() - side}) {
        for (const int y : {area.y(), area.y() + area.height() - side}) {
            const QRect corner(x, y, side, side);
            straight -= corner;
            painter.save();
            // Intersecting keeps a clip that Confine has set; replacing it would let corners show
            // outside.
            painter.setClipRect(corner, Qt::IntersectClip);
            smooth();
            painter.restore();
        }
    }
    for (const QRect& part : straight) {
        painter.fillRect(part, brush);
    }
}

/// A picture's image as it is kept.
QImage Kept(QImage image) {
    if (Opaque(image)) {
        // Copying is quicker than blending.
        image.convertTo(QImage::Format_RGB32);
    }
    return image;
}

QSize PictureSize(const QTransform& toDevice, const Rect& area) {
    return toDevice.mapRect(ToQRect(area)).size().toSize();
}

// Uses the horizontal scale in both directions, so the transform is expected to scale evenly and
// not to turn.
QSize TileSize(const QTransform& toDevice, const Picture& tile, double scale) {
    const Size natural = tile.NaturalSize();
    return (QSizeF(natural.width, natural.height) * (scale * toDevice.m11())).toSize();
}

Font DeviceFont(const QTransform& toDevice, const Font& font) {
    return font.Scaled(toDevice.m11());
}

/// Runs every job, in their order, on this thread and on up to `helpers` others: fewer where the
/// system has no more threads to give. A job's exception comes out once all have run.
void RunSideBySide(const std::vector<std::function<void()>>& jobs, std::size_t helpers) {
    std::atomic<std::size_t> next = 0;
    std::mutex failed;
    std::exception_ptr failure;
    const auto work = [&] {
        // The counter hands each index to one thread, so no job runs twice, and a quick thread
        // goes on to take more.
        for (std::size_t index = next++; index < jobs.size(); index = next++) {
            try {
                jobs[index]();
            } catch (...) {
                const std::scoped_lock lock(failed);
                // The first exception is kept and later ones are dropped; the remaining jobs still
                // run.
                failure = failure ? failure : std::current_exception();
            }
        }
    };
    {
        // The system may report 0 cores when it does not know. This thread counts as a lane: 5
        // jobs, 3 helpers and 2 cores make 2 lanes, hence one new thread.
        const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const std::size_t lanes = std::min({jobs.size(), helpers + 1, cores});
        std::vector<std::jthread> threads;
        while (threads.size() + 1 < lanes) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        // Leaving this block joins the threads, so afterwards every job is done and the failure
        // can be read without the lock.
        work();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

/// Paints nothing, and notes the pictures and texts that a `QtPainter` would have drawn afresh.
class PaintCache::Gatherer : public Painter {
public:
    struct Picture {
        PictureKey key;
        // Keeps the picture alive until it is drawn; the key holds a bare address.
        PicturePointer picture;
    };
    struct Text {
        QByteArray key;
        std::string line;
        Font font;
        Colour colour;
        std::optional<Colour> halo;
    };

    Gatherer(const QTransform& toDevice, const PaintCache& cache)
        : toDevice_(toDevice), cache_(cache) {}

    void Fill(const Rect& /*area*/, double /*radius*/, Colour /*colour*/) override {}
    void FillTiled(const Rect& /*area*/, double /*radius*/, const PicturePointer& tile,
                   double scale) override {
        Want(tile, TileSize(toDevice_, *tile, scale));
    }
    void Outline(const Rect& /*area*/, double /*radius*/, double /*thickness*/,
                 Colour /*colour*/) override {}
    void DrawPicture(const Rect& area, const PicturePointer& picture) override {
        Want(picture, PictureSize(toDevice_, area));
    }
    void DrawText(Point /*start*/, std::string_view line, const Font& font, Colour colour,
                  std::optional<Colour> halo) override {
        // The same test as in QtPainter::DrawText, which asks the cache for nothing in this case.
        if (line.empty() || font.size <= 0) {
            return;
        }
        const Font device = DeviceFont(toDevice_, font);
        QByteArray key = TextKey(line, device, colour, halo);
        if (!cache_.texts_.contains(key) &&
            std::ranges::find(texts, key, &Text::key) == texts.end()) {
            texts.push_back({std::move(key), std::string(line), device, colour, halo});
        }
    }
    void DrawChevron(const Rect& /*area*/, Colour /*colour*/) override {}
    void Confine(std::optional<Rect> /*area*/) override {}

    std::vector<Picture> pictures;
    std::vector<Text> texts;

private:
    void Want(const PicturePointer& picture, QSize pixels) {
        // The size goes into the key as requested, before Bounded, just as PaintCache::Picture
        // does it.
        const PictureKey key(picture.get(), pixels.width(), pixels.height());
        if (cache_.KeptPicture(key) == nullptr &&
            std::ranges::find(pictures, key, &Picture::key) == pictures.end()) {
            pictures.push_back({key, picture});
        }
    }

    QTransform toDevice_;
    const PaintCache& cache_;
};

void PaintCache::Prepare(const QTransform& toDevice, const std::function<void(Painter&)>& paint) {
    Gatherer wanted(toDevice, *this);
    paint(wanted);
    // A single image gains nothing from threads; it is drawn when the painter asks for it.
    if (wanted.pictures.size() + wanted.texts.size() < 2) {
        return;
    }
    // The images are made here, so that they come from this thread's allocator, which gives back
    // what the others' keep. Each is drawn into its own place, largest first, so that no thread
    // is left with a large one at the end.
    std::vector<QImage> pictures;
    std::vector<TextImage> texts;
    std::vector<std::pair<qint64, std::function<void()>>> drawings;
    // The drawings hold references to elements of these vectors. Without the reserved room, a
    // later emplace_back could move the elements and leave those references dangling.
    pictures.reserve(wanted.pictures.size());
    texts.reserve(wanted.texts.size());
    for (const auto& [key, picture] : wanted.pictures) {
        const QSize pixels = Bounded({std::get<1>(key), std::get<2>(key)});
        drawings.emplace_back(qint64{pixels.width()} * pixels.height(),
                              [&canvas = pictures.emplace_back(Canvas(pixels)),
                               paint = dynamic_cast<const QtPicture&>(*picture).Renderer(pixels)] {
                                  PaintOn(canvas, paint);
                              });
    }
    for (const Gatherer::Text& text : wanted.texts) {
        TextDrawing drawing = DrawingOfText(text.line, text.font, text.colour, text.halo);
        drawings.emplace_back(
            qint64{drawing.pixels.width()} * drawing.pixels.height(),
            [&canvas = texts.emplace_back(Canvas(drawing.pixels), drawing.offset).image,
             paint = std::move(drawing.paint)] { PaintOn(canvas, paint); });
    }
    std::ranges::stable_sort(drawings, std::greater{}, &decltype(drawings)::value_type::first);
    qint64 newPixels = 0;
    for (const auto& drawing : drawings) {
        newPixels += drawing.first;
    }
    std::vector<std::function<void()>> jobs;
    std::ranges::transform(drawings, std::back_inserter(jobs),
                           [](auto& drawing) { return std::move(drawing.second); });
    // Texts of 60,000 and 30,000 pixels together stay under the limit and are drawn here, with no
    // helpers. If a job throws, the exception leaves from this call and none of the new images is
    // kept.
    RunSideBySide(jobs, newPixels < kLeastPixelsToShare ? 0 : kMostHelpers);

    // Sorting moved the drawings but not their images, so each index still matches the gathered
    // list. The helpers have ended by now, so the cache needs no lock.
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        KeepPicture(wanted.pictures[index].key, wanted.pictures[index].picture,
                    Kept(std::move(pictures[index])));
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        KeepText(wanted.texts[index].key, texts[index]);
    }
}

// The limit applies to texts alone. Picture images stay until their picture is gone or until the
// next reset.
void PaintCache::Reset(qsizetype textBytes) {
    pictures_.clear();
    texts_.clear();
    texts_.setMaxCost(textBytes);
}

// An image whose picture is gone counts as missing, because the address in its key does not prove
// that a picture asking now is the same one.
const QImage* PaintCache::KeptPicture(const PictureKey& key) const {
    const auto kept = pictures_.find(key);
    return kept != pictures_.end() && !kept->second.picture.expired() ? &kept->second.image
                                                                      : nullptr;
}

const QImage& PaintCache::KeepPicture(const PictureKey& key, const PicturePointer& picture,
                                      QImage image) {
    // Each new image is the occasion to drop those whose pictures have gone.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.picture.expired(); });
    // Map entries stay in place when others come or go, so the reference holds until this entry is
    // replaced, dropped or cleared.
    return (pictures_[key] = {picture, std::move(image)}).image;
}

void PaintCache::KeepText(const QByteArray& key, const TextImage& text) {
    // The cache owns the copy from here on and may delete it at once if it alone exceeds the
    // limit, or later to make room for others.
    texts_.insert(key, std::make_unique<TextImage>(text).release(), text.image.sizeInBytes());
}

const QImage& PaintCache::Picture(const PicturePointer& picture, QSize pixels) {
    const PictureKey key(picture.get(), pixels.width(), pixels.height());
    if (const QImage* kept = KeptPicture(key)) {
        return *kept;
    }
    return KeepPicture(key, picture,
                       Kept(dynamic_cast<const QtPicture&>(*picture).Render(Bounded(pixels))));
}

PaintCache::TextImage PaintCache::Text(std::string_view line, const Font& font, Colour colour,
                                       std::optional<Colour> halo) {
    const QByteArray key = TextKey(line, font, colour, halo);
    if (const TextImage* kept = texts_.object(key)) {
        return *kept;
    }
    const TextDrawing drawing = DrawingOfText(line, font, colour, halo);
    const TextImage text{PaintedImage(drawing.pixels, drawing.paint), drawing.offset};
    KeepText(key, text);
    // Returned by value: the copy shares its pixels with the kept image and stays valid even if
    // the cache has already let that go.
    return text;
}

// Rounds the two corners rather than corner and size, so that areas which touch on the stage also
// touch on the device. At a scale of 1.5, the spans 1 to 4 and 4 to 7 become 2 to 6 and 6 to 11. A
// thin area keeps at least one pixel.
QRect QtPainter::Snapped(const Rect& area) const {
    const QRectF exact = toDevice_.mapRect(ToQRect(area));
    const QPoint corner = exact.topLeft().toPoint();
    const QPoint beyond = exact.bottomRight().toPoint();
    return {corner, QSize(beyond.x() - corner.x(), beyond.y() - corner.y()).expandedTo({1, 1})};
}

void QtPainter::FillRounded(const QRect& area, double radius, const QBrush& brush) {
    // A radius beyond half the shorter side is cut to that half; one below a device pixel is
    // painted square.
    const double pixels = std::min({Pixels(radius), area.width() / 2.0, area.height() / 2.0});
    if (pixels < 1) {
        painter_.fillRect(area, brush);
        return;
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    PaintRounded(painter_, area, pixels, area, brush,
                 [&] { painter_.drawRoundedRect(area, pixels, pixels); });
}

void QtPainter::Fill(const Rect& area, double radius, Colour colour) {
    // Must be tested before snapping, which would turn an empty area into a visible pixel.
    if (!area.Empty()) {
        FillRounded(Snapped(area), radius, ToQColor(colour));
    }
}

void QtPainter::FillTiled(const Rect& area, double radius, const PicturePointer& tile,
                          double scale) {
    const QRect pixels = Snapped(area);
    const QImage& image = cache_.Picture(tile, TileSize(toDevice_, *tile, scale));
    if (radius <= 0) {
        CopyTiles(pixels, image);
        return;
    }
    // Starts the pattern at the area's corner, as CopyTiles does, and not at the device's.
    painter_.setBrushOrigin(pixels.topLeft());
    FillRounded(pixels, radius, image);
}

void QtPainter::CopyTiles(const QRect& area, const QImage& tile) {
    // Under a clip, just the tiles that can show are visited.
    const QRect wanted =
        painter_.hasClipping() ? area & painter_.clipBoundingRect().toAlignedRect() : area;
    // Steps back to the last tile edge at or before the wanted part, so the pattern does not shift
    // with the clip. With the area at 10, tiles 64 wide and the wanted part from 150, this gives
    // 150 - 140 % 64 = 138, two tiles from the start.
    const int left = wanted.left() - (wanted.left() - area.left()) % tile.width();
    const int top = wanted.top() - (wanted.top() - area.top()) % tile.height();
    for (int y = top; y <= wanted.bottom(); y += tile.height()) {
        for (int x = left; x <= wanted.right(); x += tile.width()) {
            const QRect part = QRect(QPoint(x, y), tile.size()) & wanted;
            if (!part.isEmpty()) {
                // The source is the same part in the tile's own coordinates, so tiles at the edges
                // are cut and not squeezed.
                painter_.drawImage(part.topLeft(), tile, part.translated(-x, -y));
            }
        }
    }
}

void QtPainter::Outline(const Rect& area, double radius, double thickness, Colour colour) {
    const double width = std::max(1.0, std::round(Pixels(thickness)));
    const QRect outer = Snapped(area);
    // The pen is centred on its path, so the path lies half a width inside the area and the line
    // stays within it. With a width of 2 and a radius of 10 pixels, the path's radius is 9 and the
    // outer edge's 10.
    const QRectF middle = QRectF(outer).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double pixels = std::max(
        0.0, std::min({Pixels(radius) - width / 2, middle.width() / 2, middle.height() / 2}));
    painter_.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    const int inset = static_cast<int>(width);
    // Just the frame, as thick as the line; what lies inside it is left as it was.
    const QRegion edges = QRegion(outer) - outer.adjusted(inset, inset, -inset, -inset);
    PaintRounded(painter_, outer, pixels + width / 2, edges, ToQColor(colour),
                 [&] { painter_.drawRoundedRect(middle, pixels, pixels); });
}

void QtPainter::DrawPicture(const Rect& area, const PicturePointer& picture) {
    // The size is rounded by itself, so that one image serves wherever the picture stands.
    const QPoint corner = toDevice_.mapRect(ToQRect(area)).topLeft().toPoint();
    painter_.drawImage(corner, cache_.Picture(picture, PictureSize(toDevice_, area)));
}

void QtPainter::DrawText(Point start, std::string_view line, const Font& font, Colour colour,
                         std::optional<Colour> halo) {
    if (line.empty() || font.size <= 0) {
        return;
    }
    const auto text = cache_.Text(line, DeviceFont(toDevice_, font), colour, halo);
    // Start and offset are both whole pixels, so the image is copied without being resampled.
    painter_.drawImage(toDevice_.map(QPointF(start.x, start.y)).toPoint() + text.offset,
                       text.image);
}

// Draws a downward arrowhead from the box's top corners to the middle of its bottom. The round
// stroke reaches an eighth of the width beyond those points: 2 pixels for a box 16 wide.
void QtPainter::DrawChevron(const Rect& area, Colour colour) {
    const QRectF box = toDevice_.mapRect(ToQRect(area));
    painter_.setPen(RoundPen(colour, box.width() / 4));
    painter_.drawPolyline(
        QPolygonF({box.topLeft(), QPointF(box.center().x(), box.bottom()), box.topRight()}));
}

// A call with an area must be matched by one without, which brings back the pen, brush and clip
// from before. Nested areas intersect.
void QtPainter::Confine(std::optional<Rect> area) {
    if (area) {
        painter_.save();
        painter_.setClipRect(Snapped(*area), Qt::IntersectClip);
    } else {
        painter_.restore();
    }
}

}  // namespace quorvex::platform
