/*
 * Checks the rich text view through its QTextBrowser. ViewOnForm places a view with a four-style
 * set on a shown form and records every OnJump number. The tests add text by style, call Format,
 * and then read back pixels, plain text or the scroll position. PointOf turns a piece of shown
 * text into a viewport point so clicks and mouse moves hit it, and InkOf counts the pixels of one
 * colour and finds the leftmost of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "control_pixels.h"
#include "rich_view.h"
#include "shown_form.h"

namespace {

// This is the background colour of the style set; it is read back at the view's bottom-right
// corner.
constexpr TColor Cream = RGB(255, 255, 236);

// The day view's style set in part: plain, bold blue, italic maroon, and a green jump style.
TRVStyle* TrendStyles(TForm& form) {
    auto* styles = new TRVStyle(&form);
    // Styles are used by index: 0 black, 1 blue, 2 maroon and 3 green. Only style 3 has the last
    // field set, and its text becomes a link.
    styles->TextStyles = {
        {"Arial", 10, clBlack, 0, false},
        {"Arial", 10, clBlue, fsBold, false},
        {"Verdana", 10, clMaroon, fsItalic, false},
        {"Arial", 10, clGreen, fsUnderline, true},
    };
    // Paragraph style 1 centres its lines, which the first test measures from the left edge of the
    // maroon text.
    styles->ParaStyles = {{paLeft}, {paCenter}};
    styles->Color = Cream;
    return styles;
}

struct ViewOnForm {
    // Declaration order matters here: the form is built before the view it owns, and the view
    // before the constructor wires it up.
    std::unique_ptr<TForm> form = ShownForm(360, 300);
    TRichView* view = new TRichView(form.get());
    std::vector<int> jumps;

    ViewOnForm() {
        view->SetParent(form.get());
        view->SetBounds(0, 0, 340, 280);
        view->SetStyle(TrendStyles(*form));
        view->SetFirstJumpNo(1);
        // Each jump is checked to come from this view, and its number is kept in order so a test
        // can compare the whole sequence.
        view->OnJump = [this](TObject* sender, int id) {
            EXPECT_EQ(sender, view);
            jumps.push_back(id);
        };
    }
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(view->Widget()); }
    QImage Shown() const { return Browser()->viewport()->grab().toImage(); }
    // The middle of the first place where text shows, in the viewport.
    QPoint PointOf(const char* text) const {
        QTextCursor found = Browser()->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text;
        QTextCursor middle(Browser()->document());
        // The caret goes to the middle character of the first match, so the point lies well inside
        // the text rather than on its edge.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        return Browser()->cursorRect(middle).center();
    }
    void ClickOn(const char* text) { QTest::mouseClick(Browser()->viewport(), Qt::LeftButton, {}, PointOf(text)); }
    // Trends as the day page writes them: a blank line, the time, the link and the text after it.
    void AddTrends(const std::vector<std::string>& links) {
        for (const std::string& link : links) {
            view->AddParagraph(" ", 0);
            view->AddLineBreak(0);
            view->AddParagraph("10:15", 0);
            // Only the link text uses style 3, so each trend adds exactly one link, numbered in
            // the order the trends are added.
            view->AddText(" " + link, 3);
            view->AddText(": a day for plans.", 0);
        }
        // Nothing that was added shows until Format runs.
        view->Format();
    }
};

struct Ink {
    int count = 0;
    // The start value is far beyond any image width, so the first matching pixel always becomes
    // the left edge.
    int left = 1 << 20;
};

Ink InkOf(const QImage& image, TColor colour) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (PixelOf(image, x, y) == colour) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
            }
        }
    return ink;
}

TEST(RichView, ParagraphsShowInTheColoursOfTheirStylesOnTheBackground) {
    ViewOnForm f;
    f.view->AddParagraph("HHHH MMMM", 1);
    // The third argument picks paragraph style 1, so this maroon line is centred.
    f.view->AddParagraph("HHHH MMMM", 2, 1);
    f.view->AddParagraph("HHHH ", 0);
    f.view->AddText("MMMM", 3);
    const QImage before = f.Shown();
    EXPECT_EQ(InkOf(before, clBlue).count, 0) << "nothing shows before Format";
    f.view->Format();
    const QImage shown = f.Shown();

    for (TColor colour : {clBlue, clMaroon, clBlack, clGreen})
        EXPECT_GT(InkOf(shown, colour).count, 20) << std::hex << colour;
    EXPECT_EQ(PixelOf(shown, shown.width() - 3, shown.height() - 3), Cream);
    // Both lines hold the same text, so only the centring can put the maroon text more than 60
    // pixels further right.
    EXPECT_GT(InkOf(shown, clMaroon).left, InkOf(shown, clBlue).left + 60) << "the centred paragraph";
}

TEST(RichView, AClickOnALinkReportsItsNumberAndChangesNothing) {
    ViewOnForm f;
    f.AddTrends({"Sun trine Moon", "Mars square Venus", "Moon sextile Sun"});
    const QString text = f.Browser()->toPlainText();
    QTest::mouseMove(f.Browser()->viewport(), f.PointOf("Mars square"));
    // Only link text shows a pointing hand; the plain text after it does not.
    EXPECT_EQ(f.Browser()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(f.Browser()->viewport(), f.PointOf("a day for plans"));
    EXPECT_NE(f.Browser()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    f.ClickOn("Mars square");
    f.ClickOn("Moon sextile");
    f.ClickOn("a day for plans");
    EXPECT_EQ(f.jumps, (std::vector<int>{2, 3})) << "the second link is FirstJumpNo + 1; plain text reports nothing";
    // A click on a link reports only through OnJump; the text shown stays as it was.
    EXPECT_EQ(f.Browser()->toPlainText(), text);

    f.view->Clear();
    f.AddTrends({"Venus conjunction Pluto", "Jupiter trine Sun"});
    f.jumps.clear();
    f.ClickOn("Venus conjunction");
    f.ClickOn("Jupiter trine");
    EXPECT_EQ(f.jumps, (std::vector<int>{1, 2})) << "Clear restarts the numbering";
}

TEST(RichView, TheScrollPositionStaysBetweenTheTopAndTheEnd) {
    ViewOnForm f;
    std::vector<std::string> links(30, "Saturn opposition Sun");
    f.AddTrends(links);
    ASSERT_GT(f.view->VScrollMax(), 0) << "thirty trends do not fit";
    // 60 lies inside the range, so it is kept as set.
    f.view->SetVScrollPos(60);
    EXPECT_EQ(f.view->VScrollPos(), 60);
    // A position past the end stops at VScrollMax, and a negative one stops at 0.
    f.view->SetVScrollPos(f.view->VScrollMax() + 100);
    EXPECT_EQ(f.view->VScrollPos(), f.view->VScrollMax());
    f.view->SetVScrollPos(-6);
    EXPECT_EQ(f.view->VScrollPos(), 0);
}

} // namespace
