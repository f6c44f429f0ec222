/*
 * Drives a real Qt window for tests: stage points become window pixels, input goes in as Qt
 * events, and `Settle` then runs the consequences until nothing more is posted. Lookups by caption
 * settle the stage's layout and walk its items, so they see the current screen. Double clicks
 * depend on Qt Test's shared input timestamp, which the click helpers move on by hand, since the
 * test's own clock stands still. Pixels come from the window's backing store, and an event filter
 * adds up the painted areas.
 */
#include "support/test_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QPaintEvent>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtesttouch.h>
#include <gtest/gtest.h>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_window.h"
#include "protocol/constants.h"

namespace quorvex::test {
namespace {

class PaintWatcher : public QObject {
public:
    QRect painted;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent*>(event)->rect();
        }
        // False lets the event go on to the window, which must still paint itself.
        return false;
    }
};

}  // namespace

// The order matters: the stage is built from the window, so it comes after it. Members are
// destroyed in reverse, so the watcher outlives the window that it filters.
struct TestWindow::Parts {
    explicit Parts(QSize size) : window(size), stage(window) {}

    platform::QtTextMetrics textMetrics;
    platform::QtPictures pictures;
    PaintWatcher watcher;
    platform::QtWindow window;
    ui::Stage stage;
    ui::Canvas* designArea = nullptr;
};

TestWindow::TestWindow(int width, int height) {
    parts_ = std::make_unique<Parts>(QSize(width, height));
    Stage().OnUncaught([] { ADD_FAILURE() << "A callback threw at the stage"; });
    Window().installEventFilter(&parts_->watcher);
    Window().show();
    Window().activateWindow();
    TestWindow::Settle();
}

TestWindow::~TestWindow() = default;

ui::Stage& TestWindow::Stage() const {
    return parts_->stage;
}

platform::QtWindow& TestWindow::Window() const {
    return parts_->window;
}

ui::Canvas& TestWindow::DesignArea() {
    if (parts_->designArea == nullptr) {
        const auto [width, height] = Window().StageSize();
        // The smaller ratio makes the whole canvas fit, and the rest is split evenly as margins. A
        // stage of 1280 x 800 gives min(1280 / 3840, 800 / 2350) = 0.333, so the canvas is 1280 x
        // 783.3, placed at (0, 8.3). This is worked out once, on the first call.
        const double scale = std::min(width / DIM::APP_WIDTH, height / DIM::APP_HEIGHT);
        Stage().Root().Add(
            ui::Make<ui::Canvas>()
                .Sized(DIM::APP_WIDTH, DIM::APP_HEIGHT)
                .Scaled(scale)
                .At((width - DIM::APP_WIDTH * scale) / 2, (height - DIM::APP_HEIGHT * scale) / 2)
                .Keep(parts_->designArea));
    }
    return *parts_->designArea;
}

void TestWindow::Settle() {
    // Qt events can post tasks to the clock, and those can cause more events, so the round repeats
    // until a pass over the clock finds nothing to run. A task that keeps posting itself would
    // never let this end.
    do {
        clock_.RunPosted();
        QCoreApplication::processEvents();
        // `processEvents` leaves out deferred deletions when no event loop is running, so they are
        // sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock_.RunPosted());
}

QPoint TestWindow::InWindow(ui::Point point) const {
    return Window().StageToWindow().map(QPointF(point.x, point.y)).toPoint();
}

void TestWindow::Tap(ui::Point point) {
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, InWindow(point));
    Settle();
}

void TestWindow::Tap(const ui::Component& component) {
    // Layout must be up to date before the component's area is read, or the tap could land where
    // it used to be.
    Stage().Settle();
    Tap(component.StageArea().Centre());
}

void TestWindow::Tap(const std::string& caption) {
    const auto found = FindAll(caption);
    // A failed assertion returns from this method, so `back()` is not reached with an empty list.
    // The last match is the topmost.
    ASSERT_FALSE(found.empty()) << "No \"" << caption << "\" among "
                                << testing::PrintToString(Texts());
    Tap(*found.back());
}

void TestWindow::Click(QPoint inWindow, int milliseconds) {
    QWindow* window = Window().windowHandle();
    const QPointF global = window->mapToGlobal(QPointF(inWindow));
    // The same clock as the input that the test library sends, which it keeps apart by more than
    // a double-click interval after each release.
    QTest::lastMouseTimestamp += milliseconds;
    // Press and release share one timestamp. Posted tasks are not run here, so a second click can
    // follow before the game has reacted to the first.
    for (const auto& [type, buttons] : {std::pair(QEvent::MouseButtonPress, Qt::LeftButton),
                                        std::pair(QEvent::MouseButtonRelease, Qt::NoButton)}) {
        qt_handleMouseEvent(window, inWindow, global, buttons, Qt::LeftButton, type, {},
                            QTest::lastMouseTimestamp);
    }
    QCoreApplication::processEvents();
}

void TestWindow::DoubleTap(ui::Point point) {
    constexpr int kHabitualGap = 80;
    // The first gap keeps this click from pairing with earlier input, the second makes the pair,
    // and the final step keeps later input apart.
    Click(InWindow(point), QTest::mouseDoubleClickInterval);
    Click(InWindow(point), kHabitualGap);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    Settle();
}

void TestWindow::DoubleTouch(ui::Point point) {
    static QPointingDevice* const finger = QTest::createTouchDevice();
    for (int touch = 0; touch < 2; ++touch) {
        // Each touch sequence is sent when its temporary object is destroyed, at the end of the
        // statement, so the press arrives before the release.
        QTest::touchEvent(Window().windowHandle(), finger).press(0, InWindow(point));
        QTest::touchEvent(Window().windowHandle(), finger).release(0, InWindow(point));
    }
    Settle();
}

void TestWindow::TapsApart(const std::vector<ui::Point>& points, int milliseconds) {
    // The first tap is at least a double-click interval after earlier input; `exchange` then gives
    // the requested gap to the rest. With 100 ms and three points, the second and third taps each
    // come 100 ms after the one before.
    int gap = std::max(milliseconds, QTest::mouseDoubleClickInterval);
    for (const ui::Point& point : points) {
        Click(InWindow(point), std::exchange(gap, milliseconds));
        Settle();
    }
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void TestWindow::Type(const std::string& text) {
    // Going through UTF-32 makes a character outside the basic plane one key press instead of two
    // surrogate halves.
    for (const char32_t character : QString::fromStdString(text).toStdU32String()) {
        QTest::sendKeyEvent(QTest::Click, Window().windowHandle(), Qt::Key_unknown,
                            QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
    Settle();
}

void TestWindow::Paste(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QTest::keyClick(Window().windowHandle(), Qt::Key_V, Qt::ControlModifier);
    Settle();
}

void TestWindow::Press(Key key) {
    // Indexed by the value of `Key`, so both lists must keep the same order: `Key::Left` is 4 and
    // picks `Qt::Key_Left`. `at` throws for a key without an entry.
    constexpr std::array kKeys{Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Backspace,
                               Qt::Key_Left,   Qt::Key_Home, Qt::Key_F11};
    QTest::keyClick(Window().windowHandle(), kKeys.at(static_cast<std::size_t>(key)));
    Settle();
}

std::vector<std::string> TestWindow::Texts() {
    Stage().Settle();
    std::vector<std::string> texts;
    for (const ui::Stage::Item& item : Stage().Items()) {
        if (std::string caption = item.component.Get()->Caption(); !caption.empty()) {
            texts.push_back(std::move(caption));
        }
    }
    return texts;
}

bool TestWindow::Shows(const std::string& caption) {
    return !FindAll(caption).empty();
}

std::vector<ui::Component*> TestWindow::FindAll(const std::string& caption) {
    Stage().Settle();
    std::vector<ui::Component*> found;
    for (const ui::Stage::Item& item : Stage().Items()) {
        if (item.component.Get()->Caption() == caption) {
            found.push_back(item.component.Get());
        }
    }
    return found;
}

QImage TestWindow::Pixels() {
    Settle();
    // The cast to a reference throws `std::bad_cast` if the backing store does not paint into a
    // `QImage`.
    const auto& pixels = dynamic_cast<const QImage&>(*Window().backingStore()->paintDevice());
    // The conversion may share its data if the format already matches; `copy` keeps the result
    // unchanged by later painting.
    return pixels.convertToFormat(QImage::Format_RGB32).copy();
}

QImage TestWindow::Render() {
    Settle();
    // `repaint` paints at once instead of queueing an update. It also counts towards the next
    // `TakePaintedArea`.
    Window().repaint();
    return Pixels();
}

void TestWindow::SaveScreenshot(const std::string& path) {
    EXPECT_TRUE(Pixels().save(QString::fromStdString(path))) << path;
}

void TestWindow::Snapshot(const std::string& name) {
    if (const char* folder = std::getenv("QUORVEX_SCREENSHOTS")) {
        std::filesystem::create_directories(folder);
        SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

ui::Rect TestWindow::TakePaintedArea() {
    // Pending paints are flushed first, so that they count now and not in the next call. If
    // nothing was painted, the result is an empty rectangle at the origin.
    Settle();
    const QRectF painted = std::exchange(parts_->watcher.painted, {});
    return {painted.x(), painted.y(), painted.width(), painted.height()};
}

}  // namespace quorvex::test
