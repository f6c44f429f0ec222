#include "platform/qt/qt_window.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include "platform/qt/event_guard.h"
#include "platform/qt/qt_editor.h"
#include "platform/qt/qt_painter.h"

namespace quorvex::platform {
namespace {

/// Behind the stage, and beside it when the window has other proportions.
constexpr Colour kMargin{0x14213D};
/// With more dirty rectangles than this, painting their bounds once is quicker.
constexpr int kMostSeparateRects = 4;
/// The longest that the first frame waits for the first screen, after which the start-up panel
/// shows while the server is slow.
constexpr std::chrono::milliseconds kLongestFirstFrameWait(100);

/// Has the system map every page of the pixels for writing, on a thread of its own, so that the
/// first frame painted into them does not stop at each page the first time it touches it: for a
/// whole window, that is a thousand pages and a few milliseconds. Nothing is read or written, so
/// the pixels stay as they are, whatever paints them meanwhile; if they are let go meanwhile, the
/// call fails, or maps whatever took their place, which changes nothing either.
std::jthread MapForWriting(const QImage& pixels) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(pixels.constBits());
    const auto start = first & ~(page - 1);
    const auto length = first + static_cast<std::uintptr_t>(pixels.sizeInBytes()) - start;
    return std::jthread(
        [start, length] { madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE); });
#else
    return {};
#endif
}

}  // namespace

QtWindow::QtWindow(QSize stage)
    : stage_(stage),
      cache_(std::make_unique<PaintCache>()),
      editor_(std::make_unique<QtEditor>(*this, [this](const auto& input) { Deliver(input); })) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(stage);
}

QtWindow::~QtWindow() = default;

QTransform QtWindow::StageToWindow() const {
    const double scale = std::min(static_cast<double>(std::max(1, width())) / stage_.width(),
                                  static_cast<double>(std::max(1, height())) / stage_.height());
    const QSizeF margin = (QSizeF(size()) - QSizeF(stage_) * scale) / 2;
    return {scale, 0, 0, scale, std::floor(margin.width()), std::floor(margin.height())};
}

Size QtWindow::StageSize() const {
    return {static_cast<double>(stage_.width()), static_cast<double>(stage_.height())};
}

Size QtWindow::FullScreenSize() const {
    const QSizeF size = screen()->size();
    return {size.width(), size.height()};
}

void QtWindow::SetContent(WindowContent* content) {
    content_ = content;
    update();
}

void QtWindow::Invalidate(const Rect& area) {
    if (!area.Empty()) {
        // Painting rounds to whole pixels, and may go a little further than the exact area.
        update(StageToWindow().mapRect(ToQRect(area)).toAlignedRect().adjusted(-2, -2, 2, 2));
    }
}

void QtWindow::ShowEditor(const EditorRequest& request) {
    editor_->Show(request, StageToWindow());
}

void QtWindow::HideEditor() {
    editor_->Hide();
}

void QtWindow::PlaceCaret(Point point) {
    editor_->PlaceCaret(StageToWindow().map(QPointF(point.x, point.y)).toPoint());
}

void QtWindow::HoldFirstFrame(std::function<void()> exposed) {
    firstFrameHeld_ = true;
    exposed_ = std::move(exposed);
    QTimer::singleShot(kLongestFirstFrameWait, this, [this] { FirstScreenShown(); });
}

void QtWindow::AfterFirstFrame(std::function<void()> work) {
    afterFirstFrame_ = std::move(work);
}

void QtWindow::FirstScreenShown() {
    if (firstFrameHeld_) {
        firstFrameHeld_ = false;
        setUpdatesEnabled(true);
        // A region asked for while updates were off stays due, and Qt takes its repaint for one
        // already asked for, so this asks for it.
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

void QtWindow::Deliver(const std::function<void(WindowContent&)>& input) {
    if (content_ != nullptr) {
        RunFromEventLoop([&] {
            content_->Settle();
            input(*content_);
            content_->Settle();
        });
    }
}

bool QtWindow::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        // Before Qt fixes the region to paint, which settling may add to.
        Deliver([](WindowContent& /*settled*/) {});
    }
    return QWidget::event(event);
}

void QtWindow::paintEvent(QPaintEvent* event) {
    if (firstFrameHeld_) {
        // The window is on the screen now. Its empty frame goes to the X server at once, which
        // makes its copy of the window's pixels meanwhile, rather than in the way of the first
        // screen's frame; and no other frame goes until that one.
        if (!std::exchange(exposedOnce_, true)) {
            // The X server is shown these pixels as they are; the first screen paints them all.
            if (const auto* pixels = dynamic_cast<const QImage*>(backingStore()->paintDevice())) {
                mapping_ = MapForWriting(*pixels);
            }
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (firstFrameHeld_) {
                        setUpdatesEnabled(false);
                    }
                    if (const auto exposed = std::exchange(exposed_, {})) {
                        exposed();
                    }
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const double ratio = devicePixelRatio();
    const QTransform toWindow = StageToWindow();
    const QRect stage = toWindow.mapRect(QRectF({0, 0}, stage_)).toRect();
    const QRegion dirty =
        event->region().rectCount() > kMostSeparateRects ? QRegion(event->rect()) : event->region();
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(kMargin));
    const QTransform toDevice = toWindow * QTransform::fromScale(ratio, ratio);
    const auto onStage = [&](const QRect& rect) {
        const QRectF area = toWindow.inverted().mapRect(QRectF(rect).adjusted(-2, -2, 2, 2));
        return Rect{area.x(), area.y(), area.width(), area.height()};
    };
    Deliver([&](WindowContent& content) {
        cache_->Prepare(toDevice, [&](Painter& gatherer) {
            for (const QRect& rect : dirty.intersected(stage)) {
                content.Paint(gatherer, onStage(rect));
            }
        });
        for (const QRect& rect : dirty.intersected(stage)) {
            painter.resetTransform();
            painter.setClipRect(rect);
            painter.scale(1 / ratio, 1 / ratio);
            painter.setRenderHint(QPainter::Antialiasing);
            QtPainter onDevice(painter, toDevice, *cache_);
            content.Paint(onDevice, onStage(rect));
        }
    });
    if (afterFirstFrame_) {
        // Queued, so that it runs once this frame has been handed to the screen.
        QMetaObject::invokeMethod(this, std::exchange(afterFirstFrame_, {}), Qt::QueuedConnection);
    }
}

void QtWindow::resizeEvent(QResizeEvent* /*event*/) {
    // Half a frame's worth of pixels holds all the text of the fullest screen. The pictures and
    // the text are drawn afresh at the new size, not stretched.
    const QSize pixels = size() * devicePixelRatio();
    cache_->Reset(qsizetype{2} * pixels.width() * pixels.height());
    const QSize stage = size().expandedTo({1, 1});
    if (stage != stage_) {
        stage_ = stage;
        if (content_ != nullptr) {
            content_->Resized();
        }
    }
    editor_->Move(StageToWindow());
}

Point QtWindow::OnStage(const QMouseEvent& event) const {
    const QPointF point = StageToWindow().inverted().map(event.position());
    return {point.x(), point.y()};
}

bool QtWindow::RepeatsLastPress(const QMouseEvent& event) const {
    if (!lastPress_) {
        return false;
    }
    const auto& [place, clickStart] = *lastPress_;
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const bool finger = event.pointingDevice() != nullptr &&
                        event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    const int distance = finger ? hints.touchDoubleTapDistance() : hints.mouseDoubleClickDistance();
    // The time runs from the click's first press, so that a run of quick taps makes a new click
    // every double-click interval rather than one click without end. Taps at least half an
    // interval apart therefore pair off, and faster ones make clicks of three or more. The place
    // is the last press's, which lets a wobbly hand drift. An earlier time than the click's start
    // wraps round to a long while after it.
    return event.timestamp() - clickStart <
               static_cast<quint64>(hints.mouseDoubleClickInterval()) &&
           (event.position() - place).manhattanLength() <= distance;
}

// Qt reports a touch as a mouse press, and passes the second press of a double click here too,
// which the stage is told of: whether it counts is the content's to say.
void QtWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = OnStage(*event);
        pressRepeated_ = RepeatsLastPress(*event);
        const quint64 clickStart = pressRepeated_ ? lastPress_->second : event->timestamp();
        lastPress_.emplace(event->position(), clickStart);
    }
}

void QtWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Point released = OnStage(*event);
    if (const auto pressed = std::exchange(pressed_, std::nullopt)) {
        Deliver([&](WindowContent& content) { content.Tap(*pressed, released, pressRepeated_); });
    }
    UpdateCursor(released);
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
    UpdateCursor(OnStage(*event));
}

void QtWindow::UpdateCursor(Point point) {
    const bool tappable = content_ != nullptr && content_->Tappable(point);
    const Qt::CursorShape shape = tappable ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape) {
        setCursor(shape);
    }
}

// An editor leaves the keys that it has no use for to the window.
void QtWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11 && !event->isAutoRepeat()) {
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QtWindow::focusNextPrevChild(bool next) {
    if (hasFocus()) {
        Deliver([next](WindowContent& content) { content.TabPressed(!next); });
    }
    return true;
}

}  // namespace quorvex::platform
