/*
 * Wraps QLabel, QLineEdit and QPlainTextEdit as a caption, a one-line box and a multi-line box.
 * The label rebuilds its shown caption whenever the text, font, auto-size or buddy changes. The
 * edit filters only the user's edits, since the textEdited signal fires only for those, restoring
 * the last accepted digits-only text or applying the letter case. The memo keeps Lines and the
 * editor's text in step in both directions, guarded by syncing_. It also records the range each
 * user change inserted, so that the textChanged handler can cut what goes past MaxLength before
 * the change is reported.
 */
#include "text_controls.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "paste_guard.h"
#include "qt_bridge.h"
#include "qt_text.h"
#include "screen.h"

namespace {

// The caption as shown without a focus control: accelerator marks dropped, "&&" kept as one "&".
QString WithoutAccelerators(const QString& caption) {
    // For example, "&File && Exit" becomes "File & Exit": each "&" that has a character after it
    // is skipped, and that next character is kept as it is. A lone "&" at the very end is kept.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel) {}

QLabel* TLabel::Label() const {
    return static_cast<QLabel*>(Widget());
}

void TLabel::SetText(std::string_view text) {
    TControl::SetText(text);
    ShowCaption();
}

void TLabel::ShowCaption() {
    if (!Label())
        return;
    // A caption in the symbol font shows the symbols of its codes.
    const QString caption = DisplayText(Font(), Text());
    // With a buddy, Qt itself turns "&x" into the accelerator of that control.
    Label()->setText(focusControl_ ? caption : WithoutAccelerators(caption));
    // A wrapping label keeps its size, because adjustSize would pick a width for it. After
    // resizing, the parent is told so it can lay out again.
    if (autoSize_ && !WordWrap()) {
        Label()->adjustSize();
        if (Parent())
            Parent()->ControlBoundsChanged(this);
    }
}

void TLabel::ApplyFont() {
    TControl::ApplyFont();
    ShowCaption();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // Vertical alignment is always top; only the horizontal part follows the property.
    const Qt::Alignment horizontal = alignment == taCenter         ? Qt::AlignHCenter
                                     : alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    if (Label())
        Label()->setAlignment(horizontal | Qt::AlignTop);
}

bool TLabel::WordWrap() const {
    return Label() && Label()->wordWrap();
}

void TLabel::SetWordWrap(bool wrap) {
    if (Label())
        Label()->setWordWrap(wrap);
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    ShowCaption();
}

void TLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    if (Label())
        Label()->setBuddy(control ? control->Widget() : nullptr);
    // The caption is shown again because whether the "&" marks are stripped depends on whether
    // there is a focus control.
    ShowCaption();
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit) {
    SetColor(clWindow);
    GuardPaste(*Edit());
    // textChanged fires for the program's changes and the user's alike, so OnChange follows both.
    QObject::connect(Edit(), &QLineEdit::textChanged, [this] {
        if (EventsAllowed() && OnChange)
            OnChange(this);
    });
    // textEdited fires only for the user's edits, so the digit and case rules never rewrite text
    // that the program sets.
    QObject::connect(Edit(), &QLineEdit::textEdited, [this] { TypedText(); });
}

QLineEdit* TEdit::Edit() const {
    return static_cast<QLineEdit*>(Widget());
}

std::string TEdit::Text() const {
    return Edit() ? Edit()->text().toStdString() : std::string();
}

void TEdit::SetText(std::string_view text) {
    // Comparing first avoids a textChanged, and with it an OnChange, when the text is the same.
    // The stored digits text becomes the program's text as it stands, even if it is not all
    // digits.
    if (Edit() && Edit()->text() != QText(text))
        Edit()->setText(QText(text));
    if (Edit())
        digitsText_ = Edit()->text().toStdString();
}

void TEdit::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
    if (Edit())
        Edit()->setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TEdit::SetCharCase(TEditCharCase charCase) {
    charCase_ = charCase;
    // The text already in the box is converted at once, not only the next typed letters.
    TypedText();
}

void TEdit::TypedText() {
    if (!Edit())
        return;
    if (digitsOnly_) {
        // A pasted or dropped text with anything but digits is refused whole.
        const QString text = Edit()->text();
        // For example, a box holding "12" that receives "3a" goes back to "12", while "123" is
        // kept and becomes the new fallback.
        if (std::ranges::any_of(text, [](QChar c) { return c < u'0' || c > u'9'; })) {
            Edit()->setText(QText(digitsText_));
            return;
        }
        digitsText_ = text.toStdString();
    }
    if (charCase_ == ecNormal)
        return;
    const QString text = Edit()->text();
    const QString cased = charCase_ == ecUpperCase ? text.toUpper() : text.toLower();
    if (cased == text)
        return;
    // setText moves the cursor to the end, so the position is saved and put back to keep typing in
    // place.
    const int cursor = Edit()->cursorPosition();
    Edit()->setText(cased);
    Edit()->setCursorPosition(cursor);
}

void TEdit::SetDigitsOnly(bool digitsOnly) {
    digitsOnly_ = digitsOnly;
    if (!Edit())
        return;
    // The current text becomes the fallback, whatever it holds.
    digitsText_ = Edit()->text().toStdString();
}

bool TEdit::ReadOnly() const {
    return Edit() && Edit()->isReadOnly();
}

void TEdit::SetReadOnly(bool readOnly) {
    if (Edit())
        Edit()->setReadOnly(readOnly);
}

void TEdit::SelectAll() {
    if (Edit())
        Edit()->selectAll();
}

int TEdit::SelStart() const {
    if (!Edit())
        return 0;
    // Without a selection the start is the cursor position, so SelLength is then 0 at that point.
    return Edit()->hasSelectedText() ? Edit()->selectionStart() : Edit()->cursorPosition();
}

void TEdit::SetSelStart(int start) {
    if (Edit())
        Edit()->setCursorPosition(std::clamp(start, 0, int(Edit()->text().size())));
}

int TEdit::SelLength() const {
    return Edit() ? Edit()->selectionLength() : 0;
}

void TEdit::SetSelLength(int length) {
    if (!Edit())
        return;
    const int start = SelStart();
    // For example, in "hello" with start 1 and length 10, the end clamps to 5 and four characters
    // are selected. A negative length selects backwards from the start, down to position 0.
    const int end = std::clamp(start + length, 0, int(Edit()->text().size()));
    Edit()->setSelection(start, end - start);
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner, new QPlainTextEdit) {
    SetColor(clWindow);
    ListenTo(Editor()->viewport());
    GuardPaste(*Editor());
    // A program change of Lines writes the whole text back into the editor. The chop drops the
    // final break so the editor gains no empty last line, for example "a\nb\n" becomes "a\nb".
    // syncing_ stops this when the editor itself is filling Lines.
    lines_.OnChange = [this](TObject*) {
        if (syncing_ || !Editor())
            return;
        QString text = QString::fromStdString(lines_.Text());
        text.chop(1); // the line break after the last line
        SetText(text.toStdString());
    };
    QObject::connect(Editor()->document(), &QTextDocument::contentsChange, [this](int from, int, int added) {
        // The program's text is not the user's input.
        insertedFrom_ = settingText_ ? 0 : from;
        insertedTo_ = settingText_ ? 0 : from + added;
    });
    QObject::connect(Editor(), &QPlainTextEdit::textChanged, [this] {
        // The cut changed the text again, and that change told the rest.
        if (CutToMaxLength())
            return;
        if (!syncing_) {
            syncing_ = true;
            // The guard keeps the OnChange of Lines from writing this same text back into the
            // editor.
            lines_.SetText(Editor()->toPlainText().toStdString());
            syncing_ = false;
        }
        if (EventsAllowed() && OnChange)
            OnChange(this);
    });
}

QPlainTextEdit* TMemo::Editor() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

std::string TMemo::Text() const {
    return Editor() ? Editor()->toPlainText().toStdString() : std::string();
}

void TMemo::SetText(std::string_view text) {
    if (!Editor())
        return;
    // setPlainText raises contentsChange synchronously, so the flag is seen there before it is
    // cleared.
    settingText_ = true;
    Editor()->setPlainText(QText(text));
    settingText_ = false;
}

void TMemo::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
}

bool TMemo::CutToMaxLength() {
    const int from = insertedFrom_, to = insertedTo_;
    // The range is cleared on every call, so each insertion is checked at most once.
    insertedFrom_ = insertedTo_ = 0;
    if (maxLength_ == 0 || to <= from || !Editor())
        return false;
    const QString text = Editor()->toPlainText();
    // Characters, not UTF-16 units: a pair of surrogates is one.
    const auto characters = [](QStringView part) { return int(part.toUcs4().size()); };
    // For example, with MaxLength 5, "abc" and a paste of "defg" at position 3 give from 3, to 7,
    // and 2 over. The loop then removes "fg" and leaves "abcde".
    int over = characters(text) - maxLength_;
    if (over <= 0)
        return false;
    const int end = std::min(to, int(text.size()));
    int cutFrom = end;
    // Only the inserted text is cut, never text before it, so cutting stops at the insertion's
    // start even if the text is still over the limit. A surrogate pair is stepped over as one
    // character.
    for (; over > 0 && cutFrom > from; --over) {
        --cutFrom;
        if (cutFrom > from && text[cutFrom].isLowSurrogate() && text[cutFrom - 1].isHighSurrogate())
            --cutFrom;
    }
    if (cutFrom == end)
        return false;
    // One step with the insertion, so that undo takes back both.
    QTextCursor cursor(Editor()->document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(cutFrom);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    return true;
}

void TMemo::AppendLine(std::string_view line) {
    if (!Editor())
        return;
    // The flag keeps the OnChange of Lines from rewriting the whole text, and keeps textChanged
    // from reading the whole text back into Lines.
    syncing_ = true;
    lines_.Add(std::string(line));
    Editor()->appendPlainText(QText(line));
    syncing_ = false;
    Editor()->moveCursor(QTextCursor::End);
    Editor()->ensureCursorVisible();
}

bool TMemo::ReadOnly() const {
    return Editor() && Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool readOnly) {
    if (!Editor())
        return;
    // Qt sets the cursor over the text anew.
    Editor()->setReadOnly(readOnly);
    ApplyCursor();
}

void TMemo::ApplyCursor() {
    // The text area is the viewport, which has a cursor of its own, so it is set after the
    // control's cursor.
    TWinControl::ApplyCursor();
    if (Editor() && Cursor() != crDefault)
        Editor()->viewport()->setCursor(Screen->QtCursor(Cursor()));
    else if (Editor())
        Editor()->viewport()->setCursor(
            Editor()->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByMouse) ? Qt::IBeamCursor
                                                                                              : Qt::ArrowCursor);
}

bool TMemo::WordWrap() const {
    return Editor() && Editor()->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TMemo::SetWordWrap(bool wrap) {
    if (Editor())
        Editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle style) {
    if (!Editor())
        return;
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    const bool vertical = style == ssVertical || style == ssBoth;
    // Chosen bars appear only when needed; the others are never shown.
    Editor()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Editor()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int TMemo::SelStart() const {
    return Editor() ? Editor()->textCursor().selectionStart() : 0;
}

void TMemo::SetSelStart(int start) {
    if (!Editor())
        return;
    QTextCursor cursor = Editor()->textCursor();
    // characterCount includes the document's final paragraph separator, so the last valid position
    // is one less; for example, "abc" gives 4 and a limit of 3.
    cursor.setPosition(std::clamp(start, 0, int(Editor()->document()->characterCount()) - 1));
    Editor()->setTextCursor(cursor);
}

int TMemo::SelLength() const {
    if (!Editor())
        return 0;
    const QTextCursor cursor = Editor()->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TMemo::SetSelLength(int length) {
    if (!Editor())
        return;
    QTextCursor cursor = Editor()->textCursor();
    const int start = cursor.selectionStart();
    const int last = int(Editor()->document()->characterCount()) - 1;
    // The anchor goes at the selection start and the position at start plus length, so a negative
    // length selects backwards, clamped to 0.
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
}

std::string TMemo::SelText() const {
    if (!Editor())
        return {};
    // Qt marks line breaks inside a selection with the paragraph separator.
    return Editor()->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n').toStdString();
}

bool TMemo::WidgetEvent(QObject* watched, QEvent* event) {
    // A right click is the program's: Qt's own menu would offer Copy and the like.
    if (event->type() == QEvent::ContextMenu)
        return !PopupMenu();
    // A button that the viewport leaves unhandled (the right one) reaches the editor as well:
    // the viewport has reported it already.
    const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                        event->type() == QEvent::MouseButtonDblClick;
    // Button events reaching the editor itself are swallowed, so none is reported twice.
    if (button && Editor() && watched == Editor())
        return true;
    if (event->type() != QEvent::MouseButtonDblClick || !Editor() || watched != Editor()->viewport())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint p = mouse->position().toPoint();
    SelectRunAt(p.x(), p.y());
    DblClick();
    // The event is consumed so Qt's own word selection does not replace the run that was just
    // selected.
    return true;
}

void TMemo::SelectRunAt(int x, int y) {
    QTextCursor cursor = Editor()->cursorForPosition(QPoint(x, y));
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    int start = cursor.positionInBlock();
    int end = start;
    // Runs are bounded by whitespace only; for example, a double click on "*" in "x = a*b + c"
    // selects "a*b".
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
}

TRichEdit::TRichEdit(TComponent* owner) : TMemo(owner) {
    // SetReadOnly also applies the cursor over the text again.
    SetReadOnly(true);
    SetScrollBars(ssBoth);
}
