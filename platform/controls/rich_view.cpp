/*
 * Keeps the pieces that the Add calls append (paragraph starts, runs of text, line breaks) in a
 * list, and shows none of them until Format rebuilds the QTextBrowser's document from the whole
 * list. Format looks up text and paragraph styles by index in the style set as it is at that
 * moment. It turns each jump-style piece into an anchor whose href is a running number, and the
 * anchorClicked handler parses that number back into an int for OnJump. The scroll methods read
 * and set the browser's vertical scroll bar.
 */
#include "rich_view.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include "qt_bridge.h"

// Link opening is turned off both ways, so a click on an anchor only raises anchorClicked and the
// browser neither navigates nor opens anything.
TRichView::TRichView(TComponent* owner) : TWinControl(owner, new QTextBrowser) {
    QTextBrowser* browser = Browser();
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setUndoRedoEnabled(false);
    browser->document()->setDocumentMargin(4);
    QObject::connect(browser, &QTextBrowser::anchorClicked, [this](const QUrl& link) {
        // The href holds only the number that Format wrote, so toInt gives back the jump number;
        // nothing is reported while events are not allowed.
        if (EventsAllowed() && OnJump)
            OnJump(this, link.toString().toInt());
    });
}

QTextBrowser* TRichView::Browser() const {
    return static_cast<QTextBrowser*>(Widget());
}

// An index outside TextStyles, or no style set at all, yields a default TTextStyle rather than
// failing.
TTextStyle TRichView::TextStyleOf(int index) const {
    if (!style_ || index < 0 || index >= int(style_->TextStyles.size()))
        return {};
    return style_->TextStyles[std::size_t(index)];
}

// Only the list is emptied; the shown document keeps its old text until the next Format.
void TRichView::Clear() {
    items_.clear();
}

void TRichView::AddParagraph(std::string_view text, int textStyle, int paraStyle) {
    items_.push_back({Piece::Paragraph, std::string(text), textStyle, paraStyle});
}

void TRichView::AddText(std::string_view text, int textStyle) {
    items_.push_back({Piece::Text, std::string(text), textStyle, 0});
}

void TRichView::AddLineBreak(int textStyle) {
    items_.push_back({Piece::LineBreak, {}, textStyle, 0});
}

void TRichView::Format() {
    QTextBrowser* browser = Browser();
    QPalette palette = browser->palette();
    // The background comes from the style set's Color, or clWindow when no style set is assigned.
    palette.setColor(QPalette::Base, ToQColor(style_ ? style_->Color : clWindow));
    browser->setPalette(palette);

    QTextDocument* document = browser->document();
    // Each Format starts from an empty document, so calling it twice shows the list once, not
    // twice.
    document->clear();
    QTextCursor cursor(document);
    // Numbering restarts on every Format. For example, with FirstJumpNo 10 and three jump pieces,
    // the hrefs are 10, 11 and 12 in the order the pieces were added.
    int nextJump = firstJumpNo_;
    bool firstParagraph = true;
    for (const Item& item : items_) {
        const TTextStyle style = TextStyleOf(item.textStyle);
        if (item.piece == Piece::Paragraph) {
            QTextBlockFormat block;
            // A paragraph style index outside ParaStyles, or a missing style set, falls back to
            // left alignment.
            const bool centred = style_ && item.paraStyle >= 0 && item.paraStyle < int(style_->ParaStyles.size()) &&
                                 style_->ParaStyles[std::size_t(item.paraStyle)].Alignment == paCenter;
            block.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
            // A cleared document already holds one empty block, so the first paragraph takes that
            // block's format instead of inserting a block; inserting one would leave a blank first
            // line.
            if (firstParagraph)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block);
            firstParagraph = false;
        }
        TFont font;
        font.Name = style.FontName;
        font.SetSize(style.Size);
        font.Style = style.Style;
        QTextCharFormat format;
        format.setFont(ToQFont(font, 96));
        format.setForeground(ToQColor(style.Color));
        // Line breaks never become anchors, so they take no number from the sequence.
        if (style.Jump && item.piece != Piece::LineBreak) {
            format.setAnchor(true);
            format.setAnchorHref(QString::number(nextJump++));
        }
        // A line separator stays inside the current block, so the break starts a new line within
        // the same paragraph; it carries the style's font, which sets the height of an otherwise
        // empty line.
        cursor.insertText(item.piece == Piece::LineBreak ? QString(QChar::LineSeparator)
                                                         : QString::fromStdString(item.text),
                          format);
    }
    // The scroll range follows the whole layout at once, not only its part on show.
    document->documentLayout()->documentSize();
    Invalidate();
}

int TRichView::VScrollPos() const {
    return Browser()->verticalScrollBar()->value();
}

void TRichView::SetVScrollPos(int position) {
    QScrollBar* bar = Browser()->verticalScrollBar();
    // The value is clamped to the bar's range. For example, with a maximum of 300, a position of
    // 500 becomes 300 and -5 becomes 0.
    bar->setValue(std::clamp(position, 0, bar->maximum()));
}

int TRichView::VScrollMax() const {
    return Browser()->verticalScrollBar()->maximum();
}
