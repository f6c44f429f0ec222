/*
 * Lays a Qt editor over the text field being typed into and keeps the two in step. A request picks
 * the one-line or the several-line editor, which share one interface and are made on first use.
 * Typing comes back through `Edited`, which filters it by the field's rules, corrects the editor
 * where needed and delivers the text. `request_` holds what both sides last agreed on, and
 * `changing_` marks changes made from here, so that they are not taken for typing. Key presses
 * meet the event filter before the editor.
 */
#include "platform/qt/qt_editor.h"

#include <algorithm>
#include <limits>

#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextEdit>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_painter.h"

namespace quorvex::platform {

/// What the one-line and the several-line editor have in common.
class EditorWidget {
public:
    virtual ~EditorWidget() = default;

    virtual QWidget& Widget() = 0;
    virtual void Apply(const TypingRules& rules) = 0;
    /// Puts the text exactly where the field paints it. Both are in the window's coordinates.
    virtual void Place(const QRect& area, const Font& font) = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual int Caret() const = 0;
    virtual void SetCaret(int position) = 0;
    virtual int CaretAt(QPoint point) = 0;
};

namespace {

/// QLineEdit's own limit would cut a long text silently; this one is never reached.
constexpr int kNoLimit = std::numeric_limits<int>::max();

/// Masks with the field's own dots, and draws a caret that can be seen beside large type.
class EditorStyle final : public QProxyStyle {
public:
    static constexpr int kCaretWidth = 2;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_LineEdit_PasswordCharacter
                   ? kMaskCharacter
                   : QProxyStyle::styleHint(hint, option, widget, data);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return metric == PM_TextCursorWidth ? kCaretWidth
                                            : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class OneLineEditor final : public EditorWidget {
public:
    OneLineEditor(QWidget& window, const std::function<void()>& edited) : edit_(&window) {
        edit_.setStyle(&style_);
        edit_.setFrame(false);
        edit_.setMaxLength(kNoLimit);
        QObject::connect(&edit_, &QLineEdit::textEdited, edited);
        QObject::connect(&edit_, &QLineEdit::selectionChanged, [this] {
            if (!selectable_) {
                edit_.deselect();
            }
        });
    }

    QWidget& Widget() override { return edit_; }

    void Apply(const TypingRules& rules) override {
        selectable_ = rules.selectable;
        edit_.setReadOnly(!rules.editable);
        edit_.setEchoMode(rules.masked ? QLineEdit::Password : QLineEdit::Normal);
    }

    void Place(const QRect& area, const Font& font) override {
        // QLineEdit centres the face's own line height, and keeps two pixels free on each side.
        constexpr int kSideMargin = 2;
        const QFontMetrics metrics(edit_.font());
        // How far Qt's baseline must go down to meet the field's, both measured from the middle of
        // the line. With an ascent of 30 in a line of 40 the field's is 10 below it; with metrics
        // of 27 in 36 Qt's is 9 below, so the text moves down by 1.
        const int lower = qRound(font.Ascent() - font.LineHeight() / 2 -
                                 (metrics.ascent() - metrics.height() / 2.0));
        edit_.setTextMargins(0, lower, 0, -lower);
        const int tails = qRound(font.size * 0.06);
        edit_.setGeometry(area.adjusted(-kSideMargin, -tails, kSideMargin, tails));
    }

    QString Text() const override { return edit_.text(); }
    void SetText(const QString& text) override { edit_.setText(text); }
    int Caret() const override { return edit_.cursorPosition(); }
    void SetCaret(int position) override { edit_.setCursorPosition(position); }
    int CaretAt(QPoint point) override { return edit_.cursorPositionAt(point); }

private:
    // Declared before `edit_` and so destroyed after it: the widget uses the style but does not
    // own it.
    EditorStyle style_;
    QLineEdit edit_;
    bool selectable_ = true;
};

class SeveralLineEditor final : public EditorWidget {
public:
    SeveralLineEditor(QWidget& window, const std::function<void()>& edited) : edit_(&window) {
        edit_.setFrameShape(QFrame::NoFrame);
        edit_.setAcceptRichText(false);
        edit_.setCursorWidth(EditorStyle::kCaretWidth);
        edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_.viewport()->setContextMenuPolicy(Qt::NoContextMenu);
        edit_.document()->setDocumentMargin(0);
        QObject::connect(&edit_, &QTextEdit::textChanged, edited);
    }

    QWidget& Widget() override { return edit_; }
    void Apply(const TypingRules& rules) override { edit_.setReadOnly(!rules.editable); }

    void Place(const QRect& area, const Font& font) override {
        lineHeight_ = font.LineHeight();
        edit_.setGeometry(area);
        SpaceLines();
    }

    QString Text() const override { return edit_.toPlainText(); }

    void SetText(const QString& text) override {
        edit_.setPlainText(text);
        SpaceLines();
    }

    int Caret() const override { return edit_.textCursor().position(); }

    void SetCaret(int position) override {
        QTextCursor cursor = edit_.textCursor();
        // The count includes the closing paragraph mark: "abc" counts 4, and 3 is its last caret
        // position.
        cursor.setPosition(std::min(position, edit_.document()->characterCount() - 1));
        edit_.setTextCursor(cursor);
    }

    int CaretAt(QPoint point) override { return edit_.cursorForPosition(point).position(); }

private:
    // Line height belongs to each paragraph, so it is merged into all of them after each new text
    // and each move. The undo history is dropped, or an undo would take the spacing away.
    void SpaceLines() {
        QTextBlockFormat format;
        format.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
        QTextCursor everything(edit_.document());
        everything.select(QTextCursor::Document);
        everything.mergeBlockFormat(format);
        edit_.document()->clearUndoRedoStacks();
    }

    QTextEdit edit_;
    double lineHeight_ = 0;
};

/// The characters of the text that the rules let in, at most `room` of them.
QString Admitted(const QString& text, const TypingRules& rules, qsizetype room) {
    // Counts whole code points, so a surrogate pair is one character and is not split. A line
    // break depends on `multiLine` alone; other control characters, tabs too, are dropped. With a
    // `room` of zero or less nothing gets in.
    std::u32string admitted;
    for (const char32_t character : text.toStdU32String()) {
        const bool printable = QChar::category(character) != QChar::Other_Control;
        const bool allowed = printable ? !rules.allowed || rules.allowed(character)
                                       : character == U'\n' && rules.multiLine;
        if (allowed && std::ssize(admitted) < room) {
            admitted += character;
        }
    }
    return QString::fromStdU32String(admitted);
}

}  // namespace

QtEditor::QtEditor(QWidget& window, Deliver deliver)
    : window_(window), deliver_(std::move(deliver)) {}

QtEditor::~QtEditor() {
    // The editors are destroyed after `request_`, which is declared later. Should they send a
    // signal then, the flag makes `Edited` return before it reads the request.
    changing_ = true;
}

EditorWidget& QtEditor::WidgetFor(const TypingRules& rules) {
    std::unique_ptr<EditorWidget>& editor = rules.multiLine ? severalLines_ : oneLine_;
    if (editor == nullptr) {
        const auto edited = [this] { Edited(); };
        if (rules.multiLine) {
            editor = std::make_unique<SeveralLineEditor>(window_, edited);
        } else {
            editor = std::make_unique<OneLineEditor>(window_, edited);
        }
        editor->Widget().setContextMenuPolicy(Qt::NoContextMenu);
        editor->Widget().setAcceptDrops(false);
        editor->Widget().installEventFilter(this);
    }
    return *editor;
}

void QtEditor::Show(const EditorRequest& request, const QTransform& toWindow) {
    const bool sameField = request.field == request_.field;
    if (!sameField) {
        Hide();
    }
    const bool appearing = shown_ == nullptr;
    const bool moved = request.area != request_.area || request.font != request_.font;
    // The same field, shown again with the text it was hidden with, gets its old caret back;
    // otherwise the caret goes to the end. `Hide` overwrites the text, so a hash of it is
    // compared.
    const bool resumed =
        sameField && appearing && std::hash<std::string>()(request.text) == textHashBeforeHiding_;
    const bool newText = appearing || request.text != request_.text;
    request_ = request;

    shown_ = &WidgetFor(request.rules);
    shown_->Apply(request.rules);
    if (appearing || moved) {
        Move(toWindow);
    }
    if (newText) {
        const QString text = QString::fromStdString(request.text);
        SetText(text, resumed ? caretBeforeHiding_ : static_cast<int>(text.size()));
    }
    if (appearing) {
        shown_->Widget().show();
        shown_->Widget().setFocus();
    }
}

void QtEditor::Move(const QTransform& toWindow) {
    if (shown_ == nullptr) {
        return;
    }
    // Placing the several-line editor reformats its document, which Qt reports as a change of text
    // though nobody typed.
    const QScopedValueRollback changing(changing_, true);
    QWidget& widget = shown_->Widget();
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Text, ToQColor(request_.colour));
    colours.setColor(QPalette::Base, Qt::transparent);
    widget.setPalette(colours);

    // The type follows the horizontal scale, so the transform has to scale both ways alike. At 1.5
    // a font of size 20 becomes 30 and an area 200 wide becomes 300. The font is set before
    // `Place`, which measures the widget's own font.
    const Font font = request_.font.Scaled(toWindow.m11());
    widget.setFont(ToQFont(font));
    shown_->Place(toWindow.mapRect(ToQRect(request_.area)).toRect(), font);
}

void QtEditor::Hide() {
    if (shown_ == nullptr) {
        return;
    }
    // The caret is read before the text is cleared, and clearing needs `shown_` still set. The
    // window takes the focus before the widget disappears, so that Qt does not pick a successor.
    // `shown_` is null by the time `hide()` runs, so whatever that sets off finds no editor.
    caretBeforeHiding_ = shown_->Caret();
    textHashBeforeHiding_ = std::hash<std::string>()(request_.text);
    std::ranges::fill(request_.text, '\0');
    SetText({}, 0);
    window_.setFocus();
    std::exchange(shown_, nullptr)->Widget().hide();
}

void QtEditor::PlaceCaret(QPoint inWindow) {
    if (shown_ != nullptr) {
        shown_->SetCaret(shown_->CaretAt(shown_->Widget().mapFromParent(inWindow)));
    }
}

void QtEditor::SetText(const QString& text, int caret) {
    const QScopedValueRollback changing(changing_, true);
    shown_->SetText(text);
    shown_->SetCaret(caret);
}

void QtEditor::Edited() {
    if (changing_ || shown_ == nullptr) {
        return;
    }
    // Whatever is new stands before the caret, so that is where anything is refused.
    const QString typed = shown_->Text();
    const QString after = typed.mid(shown_->Caret());
    const int limit = request_.rules.maxChars > 0 ? request_.rules.maxChars : kNoLimit;
    // What follows the caret was there before and is counted first. With a limit of 5, pasting
    // "XY" after the "ab" of "abcd" gives "abXYcd" with "cd" behind the caret. That leaves room
    // for 3, so "abX" stays, the text becomes "abXcd" and the caret stands at 3.
    const QString before = Admitted(typed.left(shown_->Caret()), request_.rules,
                                    limit - std::ssize(after.toStdU32String()));
    if (before + after != typed) {
        SetText(before + after, static_cast<int>(before.size()));
    }
    // Stored before delivery, so that a request coming back with the same text is no news to
    // `Show` and leaves the caret alone. The content gets a copy, because `Hide` overwrites this
    // one if the field is left meanwhile.
    request_.text = (before + after).toStdString();
    deliver_([text = request_.text](WindowContent& content) { content.TextEdited(text); });
}

bool QtEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // Settling may move the focus or cover the field, and the key must not go astray.
    deliver_([](WindowContent& /*settled*/) {});
    // The editor that this key was meant for is no longer the one shown, so the key is swallowed.
    if (shown_ == nullptr || watched != &shown_->Widget()) {
        return true;
    }

    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        const bool backward =
            key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        deliver_([backward](WindowContent& content) { content.TabPressed(backward); });
        return true;
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !request_.rules.multiLine) {
        // Holding the key down counts as one Enter; the repeats are swallowed.
        if (!key.isAutoRepeat()) {
            deliver_([](WindowContent& content) { content.EnterPressed(); });
        }
        return true;
    }
    return false;
}

}  // namespace quorvex::platform
