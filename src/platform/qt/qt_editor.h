#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QTransform>

#include "platform/window.h"

class QWidget;

namespace quorvex::platform {

class EditorWidget;

/// Qt's own editors, standing in for the one text field that is being typed into.
class QtEditor : public QObject {
public:
    /// The editors become children of `window`; `deliver` hands their input to its content.
    using Deliver = std::function<void(const std::function<void(WindowContent&)>&)>;
    QtEditor(QWidget& window, Deliver deliver);
    ~QtEditor() override;

    /// `toWindow` takes stage pixels to the window's coordinates.
    void Show(const EditorRequest& request, const QTransform& toWindow);
    /// Follows the window after it was resized.
    void Move(const QTransform& toWindow);
    void Hide();
    void PlaceCaret(QPoint inWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorWidget& WidgetFor(const TypingRules& rules);
    void SetText(const QString& text, int caret);
    void Edited();

    QWidget& window_;
    Deliver deliver_;
    std::unique_ptr<EditorWidget> oneLine_;
    std::unique_ptr<EditorWidget> severalLines_;
    EditorWidget* shown_ = nullptr;
    EditorRequest request_;
    /// Where the caret was when the editor last left `request_.field`.
    int caretBeforeHiding_ = 0;
    std::size_t textHashBeforeHiding_ = 0;
    bool changing_ = false;
};

}  // namespace quorvex::platform
