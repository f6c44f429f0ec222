#pragma once

#include <functional>
#include <memory>
#include <thread>

#include <QWidget>

#include "platform/window.h"

namespace quorvex::platform {

class PaintCache;
class QtEditor;

/// The game's window: one widget, whose stage takes its size whenever it is resized.
class QtWindow : public QWidget, public Window {
public:
    /// The window starts out as large as its stage.
    explicit QtWindow(QSize stage);
    ~QtWindow() override;

    /// Takes stage pixels to the widget's coordinates.
    QTransform StageToWindow() const;
    /// Paints nothing until the first screen is shown, or for a moment at most. A frame of the
    /// start-up panel alone would delay a quick start's first screen by as long as it takes.
    /// `exposed` runs from the event loop once the window is first on the screen, if it comes
    /// before that.
    void HoldFirstFrame(std::function<void()> exposed);
    /// Runs `work` once, after the first frame has been painted and handed to the screen, so that
    /// what the frame does not show keeps off the way to it.
    void AfterFirstFrame(std::function<void()> work);

    Size StageSize() const override;
    Size FullScreenSize() const override;
    void SetContent(WindowContent* content) override;
    void Invalidate(const Rect& area) override;
    void ShowEditor(const EditorRequest& request) override;
    void HideEditor() override;
    void PlaceCaret(Point point) override;
    void FirstScreenShown() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    /// F11 enters and leaves full screen.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    /// Hands something to the content, settled before and after. No exception gets out.
    void Deliver(const std::function<void(WindowContent&)>& input);
    Point OnStage(const QMouseEvent& event) const;
    /// Whether the press comes where the one before came, within the double-click interval of the
    /// first press of their click.
    bool RepeatsLastPress(const QMouseEvent& event) const;
    void UpdateCursor(Point point);

    QSize stage_;
    WindowContent* content_ = nullptr;
    std::unique_ptr<PaintCache> cache_;
    std::unique_ptr<QtEditor> editor_;
    std::optional<Point> pressed_;
    bool pressRepeated_ = false;
    /// Where, in the window, the left button last went down, and when the click that this press
    /// belongs to began.
    std::optional<std::pair<QPointF, quint64>> lastPress_;
    bool firstFrameHeld_ = false;
    /// The window has been on the screen while its first frame was held.
    bool exposedOnce_ = false;
    std::function<void()> exposed_;
    std::function<void()> afterFirstFrame_;
    /// Readies the pixels of the held frame for the first screen's.
    std::jthread mapping_;
};

}  // namespace quorvex::platform
