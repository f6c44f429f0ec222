#include <mutex>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>

#include <QPainter>
#include <gtest/gtest.h>

#include "platform/qt/qt_painter.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_pictures.h"
#include "support/qt_application.h"

namespace quorvex::platform {
namespace {

/// A plain square that counts its drawings, from whichever thread they run on.
class CountedPicture : public QtPicture {
public:
    Size NaturalSize() const override { return {40, 30}; }
    Colour Tone() const override { return kTransparent; }
    std::string Caption() const override { return {}; }

    std::function<void(QPainter&)> Renderer(QSize pixels) const override {
        return [this, pixels](QPainter& painter) {
            {
                const std::scoped_lock lock(mutex_);
                ++drawings_;
            }
            painter.fillRect(QRect({0, 0}, pixels), QColor(0x80, 0x20, 0x40, 0xC0));
        };
    }

    int Drawings() const {
        const std::scoped_lock lock(mutex_);
        return drawings_;
    }

private:
    mutable std::mutex mutex_;
    mutable int drawings_ = 0;
};

/// No thread can start while this lives, as none can have a stack this large.
class NoNewThreads {
public:
    NoNewThreads() {
        pthread_getattr_default_np(&usual_);
        pthread_attr_t unstartable;
        pthread_attr_init(&unstartable);
        pthread_attr_setstacksize(&unstartable, std::size_t{1} << 46);
        pthread_setattr_default_np(&unstartable);
        pthread_attr_destroy(&unstartable);
    }
    ~NoNewThreads() {
        pthread_setattr_default_np(&usual_);
        pthread_attr_destroy(&usual_);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t usual_;
};

using Scene = std::function<void(Painter&)>;
using Preparation = std::function<void(PaintCache&, const QTransform&)>;

class PaintCacheTest : public testing::Test {
    test::QtApplication application_;

protected:
    /// Something of every kind that is kept: pictures at sizes of their own, a tile with and
    /// without rounded corners, texts with and without a halo, each asked for more than once, and
    /// confined.
    Scene Everything(const std::shared_ptr<const CountedPicture>& counted) {
        return [this, counted](Painter& painter) {
            const PicturePointer glyph = pictures_.FromGlyph(Glyph(), 3);
            painter.FillTiled({0, 0, 700, 450}, 0, pictures_.Find("QX_App.png"), 0.5);
            painter.FillTiled({40, 40, 300, 200}, 18, pictures_.Find("DottedSquares_Blue.png"),
                              0.4);
            painter.DrawPicture({60, 10, 437, 100}, pictures_.Find("QX_Logo_Home.png"));
            painter.DrawText({80, 200}, "The online math", {FontFamily::FF_Title, 61.3}, kWhite,
                             std::nullopt);
            painter.DrawText({80, 260}, "competition!", {FontFamily::FF_Title, 61.3}, kWhite,
                             Colour{0x14213D});
            painter.Confine(Rect{300, 300, 200, 60});
            painter.DrawPicture({290, 290, 133.4, 60.2}, pictures_.Find("Button_Start.png"));
            painter.DrawText({310, 340}, "Welcome!", {FontFamily::FF_Combo, 27.7}, kBlack,
                             std::nullopt);
            painter.Confine(std::nullopt);
            painter.DrawPicture({500, 300, 101, 57}, glyph);
            Counted(counted)(painter);
            painter.DrawText({20, 430}, "Welcome!", {FontFamily::FF_Combo, 27.7}, kBlack,
                             std::nullopt);
        };
    }

    /// The counted picture at four sizes, one of them twice.
    static Scene Counted(const std::shared_ptr<const CountedPicture>& counted) {
        return [counted](Painter& painter) {
            for (const double size : {11.0, 23.5, 40.0, 23.5}) {
                painter.DrawPicture({10 * size, 380, size, size * 0.75}, counted);
            }
            // Wide, so that the frame has enough to share out, and low, so that Qt does not
            // share out its filling again.
            painter.DrawPicture({0, 420, 1500, 45}, counted);
        };
    }

    /// The scene, painted at an awkward scale through a cache that may be prepared first.
    static QImage Painted(const Scene& scene, const Preparation& prepare = {}) {
        const QTransform toDevice = QTransform::fromScale(1.37, 1.37).translate(3.25, 1.5);
        PaintCache cache;
        cache.Reset(qsizetype{64} << 20);
        if (prepare) {
            prepare(cache, toDevice);
        }
        QImage image(980, 640, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter device(&image);
        device.setRenderHint(QPainter::Antialiasing);
        QtPainter painter(device, toDevice, cache);
        scene(painter);
        return image;
    }

private:
    static Bitmap Glyph() {
        Bitmap glyph(6, 8);
        for (int y = 0; y < 8; ++y) {
            glyph.SetPixel(y % 6, y, 0xFF2040C0);
            glyph.SetPixel(2, y, 0xFF2040C0);
        }
        return glyph;
    }

    QtPictures pictures_;
};

TEST_F(PaintCacheTest, AFramePreparedSideBySideIsTheFrameDrawnOneByOne) {
    const auto once = std::make_shared<CountedPicture>();
    const auto prepared = std::make_shared<CountedPicture>();
    const QImage drawnOneByOne = Painted(Everything(once));
    const QImage drawnSideBySide =
        Painted(Everything(prepared), [&](PaintCache& cache, const QTransform& toDevice) {
            cache.Prepare(toDevice, Everything(prepared));
        });

    EXPECT_TRUE(drawnSideBySide == drawnOneByOne);
    // One drawing for each of its four sizes: the frame found every one that it asked for.
    EXPECT_EQ(once->Drawings(), 4);
    EXPECT_EQ(prepared->Drawings(), 4);
}

TEST_F(PaintCacheTest, AFrameIsPreparedOnTheGameThreadAloneWhereNoOtherThreadCanStart) {
    const auto prepared = std::make_shared<CountedPicture>();
    const QImage drawn =
        Painted(Counted(prepared), [&](PaintCache& cache, const QTransform& toDevice) {
            const NoNewThreads noNewThreads;
            EXPECT_THROW(std::jthread([] {}), std::system_error);
            cache.Prepare(toDevice, Counted(prepared));
        });

    EXPECT_EQ(prepared->Drawings(), 4);
    EXPECT_TRUE(drawn == Painted(Counted(std::make_shared<CountedPicture>())));
}

}  // namespace
}  // namespace quorvex::platform
