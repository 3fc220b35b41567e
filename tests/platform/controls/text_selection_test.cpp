/*
 * Checks how the text controls report and set a selection: a double click on a read-only memo's
 * viewport, SelStart and SelLength on a memo and an edit, and the rich edit's read-only default.
 * PointOf turns a word and an offset into it into a point in the memo's viewport, which is where
 * QTest's mouse calls must land. Each test builds its own form and controls.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "shown_form.h"
#include "text_controls.h"

namespace {

// The point of the first character of `word` in the memo's viewport.
QPoint PointOf(TMemo& memo, const QString& word, int intoWord) {
    // The memo's widget is cast to QPlainTextEdit; its cursorRect is in viewport coordinates,
    // which is why the tests click the viewport rather than the editor.
    auto* editor = static_cast<QPlainTextEdit*>(memo.Widget());
    // indexOf gives the first occurrence, so each word in the cases must appear only once in the
    // text.
    const int at = int(editor->toPlainText().indexOf(word));
    QTextCursor cursor(editor->document());
    cursor.setPosition(at + intoWord);
    // The centre of a cursor rectangle sits on the gap before the character; one pixel to the
    // right puts the click on the character itself, e.g. intoWord 0 on "*aspect," lands on the
    // star.
    return editor->cursorRect(cursor).center() + QPoint(1, 0);
}

TEST(MemoSelection, ADoubleClickSelectsTheRunOfNonBlankCharacters) {
    auto form = ShownForm(500, 200);
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(0, 0, 480, 180);
    memo->SetReadOnly(true);
    memo->Lines().Add("Interpretation window");
    memo->Lines().Add("See *aspect, and *house_system.");
    std::string selectedOnDblClick;
    // SelText is read inside the handler, so the test checks the selection is already made when
    // OnDblClick fires, not only afterwards.
    memo->OnDblClick = [&](TObject*) { selectedOnDblClick = memo->SelText(); };
    QWidget* viewport = static_cast<QPlainTextEdit*>(memo->Widget())->viewport();

    struct Case {
        const char* word;
        int intoWord;
        const char* selected;
    };
    // The expected runs keep the star, the underscore and the trailing comma or full stop, since
    // only blanks end a run.
    const Case cases[] = {
        {"*house_system.", 3, "*house_system."},
        {"*aspect,", 0, "*aspect,"},
        {"Interpretation", 5, "Interpretation"},
    };
    for (const Case& c : cases) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, PointOf(*memo, c.word, c.intoWord));
        EXPECT_EQ(selectedOnDblClick, c.selected);
        EXPECT_EQ(memo->SelText(), c.selected);
        EXPECT_EQ(memo->SelLength(), int(std::string(c.selected).size()));
    }
    // The last case selects the first word of the memo, so the selection starts at 0.
    EXPECT_EQ(memo->SelStart(), 0);
}

TEST(MemoSelection, SelStartAndSelLengthSelectText) {
    TForm form(nullptr);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetText("first line\nsecond");
    // Position 6 is the l of "line"; 8 characters reach "sec" across the line break, so the break
    // counts as one character.
    memo->SetSelStart(6);
    memo->SetSelLength(8);
    EXPECT_EQ(memo->SelText(), "line\nsec");
    // A length past the end is cut at the end of the text.
    memo->SetSelLength(100);
    EXPECT_EQ(memo->SelText(), "line\nsecond");
    memo->Clear();
    // Clear leaves no lines at all, not one empty line.
    EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST(EditSelection, SelStartAndSelLengthSelectATailThatTypingReplaces) {
    auto form = ShownForm(300, 60);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    // The two letters outside ASCII each count as one character, so from position 2 the rest is 7
    // characters.
    edit->SetText("København");
    edit->SetSelStart(2);
    edit->SetSelLength(100);
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 7) << "the length stops at the end";
    auto* line = static_cast<QLineEdit*>(edit->Widget());
    line->setFocus();
    // With the tail selected, Backspace deletes the whole selection and leaves the first two
    // characters.
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "Kø");
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 0);
    // A negative start is clamped to 0.
    edit->SetSelStart(-4);
    EXPECT_EQ(edit->SelStart(), 0);
}

TEST(RichEdit, IsReadOnlyAndTakesPlainLines) {
    TForm form(nullptr);
    auto* rich = new TRichEdit(&form);
    rich->SetParent(&form);
    EXPECT_TRUE(rich->ReadOnly());
    rich->Lines().Add("Book Text Not Found!");
    EXPECT_EQ(rich->Text(), "Book Text Not Found!");
    rich->Clear();
    EXPECT_EQ(rich->Text(), "");
}

} // namespace
