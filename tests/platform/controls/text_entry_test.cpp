#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "shown_form.h"
#include "text_controls.h"

namespace {

QPlainTextEdit* EditorOf(TMemo& memo) {
    return static_cast<QPlainTextEdit*>(memo.Widget());
}

void PlaceCursor(TMemo& memo, int at) {
    memo.SetSelStart(at);
    memo.SetSelLength(0);
}

void Paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

TEST(TextEntry, PastingAClipboardWithoutTextLeavesMemosAndEditsAlone) {
    auto form = ShownForm(400, 200);
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(0, 0, 380, 120);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(0, 130, 380, 24);
    memo->SetText("memo");
    edit->SetText("edit");

    // What an empty X clipboard gives: data of no format. Qt's text edit used to end the program.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    memo->SetFocus();
    QTest::keyClick(memo->Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "memo");
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "edit");

    PlaceCursor(*memo, 4);
    memo->SetFocus();
    Paste(memo->Widget(), " pasted");
    EXPECT_EQ(memo->Text(), "memo pasted") << "a clipboard with text pastes";
    QGuiApplication::clipboard()->clear();
}

TEST(TextEntry, AMemoTakesAtMostItsMaxLengthTypedOrPasted) {
    auto form = ShownForm(400, 200);
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(0, 0, 380, 180);
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    memo->SetMaxLength(10);
    memo->SetFocus();

    QTest::keyClicks(memo->Widget(), "abcdefghijkl");
    EXPECT_EQ(memo->Text(), "abcdefghij");

    struct Case {
        const char* before;
        int cursor;
        QString pasted;
        const char* after;
    };
    const Case cases[] = {
        {"0123456789", 5, "XYZ", "0123456789"},          // full: nothing goes in, nothing after it goes out
        {"01234", 2, "ABCDEFGH", "01ABCDE234"},          // the pasted text is cut, the rest stays
        {"", 0, "line one\nline two", "line one\nl"},    // a line break is a character
        {"0123456", 7, "æø😀å", "0123456æø😀"},          // a pair of surrogates is one character
    };
    for (const Case& c : cases) {
        memo->SetText(c.before);
        PlaceCursor(*memo, c.cursor);
        changes = 0;
        Paste(memo->Widget(), c.pasted);
        EXPECT_EQ(memo->Text(), c.after) << c.before << " + " << c.pasted.toStdString();
        EXPECT_EQ(memo->Lines().Text(), std::string(c.after) + "\n");
        EXPECT_LE(changes, 1) << "one change told";
    }

    memo->SetText("01234");
    PlaceCursor(*memo, 5);
    Paste(memo->Widget(), "ABCDEFGH");
    EditorOf(*memo)->undo();
    EXPECT_EQ(memo->Text(), "01234") << "undo takes back the paste and its cut in one";

    // A text stored before with more is shown whole, so that saving it loses nothing.
    memo->SetText("a text of more than ten");
    EXPECT_EQ(memo->Text(), "a text of more than ten");
    PlaceCursor(*memo, 0);
    QTest::keyClicks(memo->Widget(), "x");
    EXPECT_EQ(memo->Text(), "a text of more than ten");
    QGuiApplication::clipboard()->clear();
}

} // namespace
