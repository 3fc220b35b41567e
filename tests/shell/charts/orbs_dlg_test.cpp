/*
 * Tests the orb-set dialog against the shipped tables. ORBIS names each set and flags whether it
 * is one of the program's own sets; ORBISDEF holds one row per point with nine orbs, from 0° to
 * 180°. Each test runs the modal dialog through Open, which queues its steps on a zero-delay timer
 * so they run inside Execute's modal loop, then cancels the dialog if the steps left it open. The
 * checks cover the listed sets, program sets that are read-only outside database mode, saving,
 * validation messages, deletion, and the grid's drawing and hints.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "buttons.h"
#include "control_pixels.h"
#include "form_grab.h"
#include "grids.h"
#include "horoscope.h"
#include "list_controls.h"
#include "modal_run.h"
#include "orbs_dlg.h"
#include "person_dialogs_fixture.h"

namespace {

class OrbisDlgTest : public ::testing::Test, public PersonDialogs {
protected:
    // The dialog works on the fixture's shipped language, tables and settings, which the tests
    // also read and change directly.
    TOrbisDlg orbs{nullptr, shipped.language, shipped.tables, shipped.settings};

    std::vector<std::string> Listed() const { return orbs.ListBox1->Items().Lines(); }
    // The stored orbs of a set, point by point: the nine fields of each row found.
    std::map<int, std::vector<int>> StoredRows(const std::string& name) {
        // FindNearest positions at the first row at or after the name, and the loop stops at the
        // end or at the first row of another set. Rows are keyed by point, and each vector keeps
        // the nine orbs in field order, so index 5 is the 120° orb.
        std::map<int, std::vector<int>> rows;
        TKivTable& table = shipped.tables.ORBISDEF();
        for (table.FindNearest({name}); !table.Eof() && table.FieldByName("OrbisName").AsString() == name; table.Next())
            for (const char* field : {"D_0", "D_30", "D_45", "D_60", "D_90", "D_120", "D_135", "D_150", "D_180"})
                rows[table.FieldByName("OrbisPlanetOrCusp").AsInteger()].push_back(table.FieldByName(field).AsInteger());
        return rows;
    }
    void AddUserSet(const std::string& name, int points) {
        // The new set is stored as not one of the program's own. Point p gets p as its conjunction
        // orb and 2 to 9 for the rest, so point 3 reads {3, 2, 3, 4, 5, 6, 7, 8, 9}.
        shipped.tables.ORBIS().AppendRecord({name, false});
        for (int p = 1; p <= points; ++p)
            shipped.tables.ORBISDEF().AppendRecord({name, p, p, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    // Runs the steps in the dialog shown on the set, which is then closed.
    TModalResult Open(const std::string& name, std::function<void()> steps) {
        // The timer fires once Execute's modal loop is running. If the steps already ended the
        // dialog, its result stands; otherwise it is cancelled so Execute returns.
        QTimer::singleShot(0, [this, steps = std::move(steps), pending = std::make_shared<TPendingModalStep>()] {
            steps();
            if (orbs.Modal() && orbs.ModalResult() == mrNone)
                orbs.SetModalResult(mrCancel);
        });
        return orbs.Execute(name);
    }
};

TEST_F(OrbisDlgTest, TheProgramsOwnSetsAreListedAndReadOnlyUnlessInDatabaseMode) {
    for (const bool database : {false, true}) {
        // The program's sets can be saved, deleted and edited only in database mode.
        shipped.settings.Database = database;
        Open("Medium", [&] {
            EXPECT_EQ(Listed(), (std::vector<std::string>{"Medium", "Strong", "Weak"}));
            EXPECT_EQ(orbs.GetSelectedName(), "Medium");
            EXPECT_EQ(orbs.Button1->Enabled(), database);
            EXPECT_EQ(orbs.Button2->Enabled(), database);
            EXPECT_EQ(orbs.StringGrid1->Editing(), database);
            EXPECT_NE(orbs.StringGrid1->Cells(1, 1), "0") << "the Sun's conjunction";
        });
    }
    shipped.settings.Database = false;
    // An unknown name selects nothing and shows a grid of zeros; Button3 then ends the dialog with
    // mrOk.
    const TModalResult result = Open("Nowhere", [&] {
        EXPECT_EQ(orbs.GetSelectedName(), "");
        EXPECT_EQ(orbs.StringGrid1->Cells(9, 14), "0");
        EXPECT_EQ(orbs.StringGrid1->Cells(1, 1), "0");
        orbs.Button3->Click();
    });
    EXPECT_EQ(result, mrOk);
}

TEST_F(OrbisDlgTest, ANewSetIsStoredWholeSelectedAndLoadedIntoTheHoroscope) {
    Open("Medium", [&] {
        // Typing a new name locks the list and enables saving and editing, even outside database
        // mode.
        orbs.Edit2->SetText("Mine");
        EXPECT_FALSE(orbs.ListBox1->Enabled());
        EXPECT_TRUE(orbs.Button1->Enabled() && orbs.StringGrid1->Editing());
        // Column 6, row 1 is stored as index 5 of point 1.
        orbs.StringGrid1->SetCells(6, 1, "12");  // the Sun's trine
        orbs.Button1->Click();
        EXPECT_EQ(orbs.GetSelectedName(), "Mine");
        EXPECT_EQ(orbs.Edit2->Text(), "");
    });
    const auto rows = StoredRows("Mine");
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.at(1)[5], 12);
    TKivTable& sets = shipped.tables.ORBIS();
    ASSERT_TRUE(sets.FindKey({std::string("Mine")}));
    EXPECT_FALSE(sets.FieldByName("SystemOrbis").AsBoolean());

    THoroscope horoscope(nullptr);
    shipped.settings.OrbisName = orbs.GetSelectedName();
    shipped.settings.LoadOrbs(shipped.tables.ORBISDEF(), horoscope);
    // The orbs reach the horoscope in arc minutes, so an orb of 12 becomes 720.
    EXPECT_EQ(horoscope.Orbs().Get(9, 1), 12 * 60) << "degrees into arc minutes";
    EXPECT_EQ(horoscope.Orbs().Get(1, 1), rows.at(1)[0] * 60);
}

// Before, Return in a cell of a new set closed the dialog as OK on no set at all.
TEST_F(OrbisDlgTest, ReturnInACellEndsTheEditAndTheDialogStaysOpen) {
    Open("Medium", [&] {
        orbs.Edit2->SetText("Mine");
        QWidget* window = orbs.Widget()->window();
        // The window must be active for the key clicks to reach the grid.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        orbs.StringGrid1->SetFocus();
        QWidget* grid = orbs.StringGrid1->Widget();
        QTest::keyClicks(grid, "12");
        QTest::keyClick(grid, Qt::Key_Return);
        // Return must end the cell edit without closing the dialog. The next key then replaces the
        // cell's text, so only 7 is saved.
        EXPECT_EQ(orbs.ModalResult(), mrNone);
        QTest::keyClicks(grid, "7");
        EXPECT_EQ(orbs.StringGrid1->Cells(1, 1), "7");
        orbs.Button1->Click();
    });
    EXPECT_EQ(StoredRows("Mine").at(1)[0], 7);
}

TEST_F(OrbisDlgTest, MissingRowsShowZeroAndSavingWritesAllFourteen) {
    AddUserSet("Partial", 10);
    Open("Partial", [&] {
        EXPECT_TRUE(orbs.Button1->Enabled());
        // Rows 11 to 14 are missing from the set and show 0; saving then writes all 14 rows, with
        // nine zeros in each missing one.
        EXPECT_EQ(orbs.StringGrid1->Cells(2, 10), "2");
        EXPECT_EQ(orbs.StringGrid1->Cells(2, 11), "0");
        EXPECT_EQ(orbs.StringGrid1->Cells(9, 14), "0");
        orbs.Button1->Click();
    });
    const auto rows = StoredRows("Partial");
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.at(14), std::vector<int>(9, 0));
    EXPECT_EQ(rows.at(3), (std::vector<int>{3, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(OrbisDlgTest, NothingIsWrittenOverAProgramsSetOrFromACellThatIsNoOrb) {
    const auto medium = StoredRows("Medium");
    AddUserSet("Partial", 14);
    struct Case {
        const char* what;
        // A name typed in Edit2 takes over from the selected set.
        const char* set;       // selected, or typed when empty below
        const char* typed;
        int col, row;
        const char* cell;
        const char* message;
    };
    const Case cases[] = {
        {"a program's set typed in another case", "", "medium", 1, 1, "1",
         "The orb set medium is one of the program's own sets and cannot be changed."},
        {"beyond the largest orb", "Partial", "", 6, 2, "999",
         "The orb of Moon for 120\u00B0 must be a whole number from 0 to 180."},
        {"an empty cell", "Partial", "", 1, 14, "",
         "The orb of Midheaven for 0\u00B0 must be a whole number from 0 to 180."},
    };
    for (const Case& c : cases) {
        // Each case must raise exactly one message and save nothing. Medium keeps its rows, and
        // Partial keeps 6 for point 2 at 120°, unchanged by the rejected 999.
        boxes.shown.clear();
        Open(c.set, [&] {
            orbs.Edit2->SetText(c.typed);
            orbs.StringGrid1->SetCells(c.col, c.row, c.cell);
            orbs.Button1->Click();
        });
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.shown[0].text, c.message) << c.what;
    }
    EXPECT_EQ(StoredRows("Medium"), medium);
    EXPECT_EQ(StoredRows("Partial").at(2)[5], 6);
}

TEST_F(OrbisDlgTest, DeletingASetSelectsTheNextOrThePreviousOne) {
    shipped.settings.Database = true;
    AddUserSet("Zeta", 14);
    Open("Zeta", [&] {
        // Zeta is last in the list, so deleting it selects the set before it.
        orbs.Button2->Click();
        EXPECT_EQ(orbs.GetSelectedName(), "Weak") << "the last one deleted: the one before";
        EXPECT_EQ(orbs.StringGrid1->Cells(1, 1), std::to_string(StoredRows("Weak").at(1)[0]));
        // Selecting index 0 and deleting it moves to the following set.
        orbs.ListBox1->SetItemIndex(0);
        orbs.SelectItem();
        orbs.Button2->Click();
        EXPECT_EQ(orbs.GetSelectedName(), "Strong") << "the next one";
        orbs.Button2->Click();
        orbs.Button2->Click();
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(orbs.GetSelectedName(), "");
        EXPECT_EQ(orbs.StringGrid1->Cells(6, 2), "0");
    });
    // Deletion removes the rows from the table too, not only from the list.
    EXPECT_TRUE(StoredRows("Zeta").empty());
    EXPECT_TRUE(StoredRows("Medium").empty());
}

TEST_F(OrbisDlgTest, TheGridDrawsGlyphHeadersCentredAndValuesBeforeTheRightEdge) {
    Open("Medium", [&] {
        TStringGrid& grid = *orbs.StringGrid1;
        grid.SetCol(2);
        grid.SetRow(2);
        const QImage shown = Shown(grid);
        const TRect header = grid.CellRect(6, 0);
        EXPECT_EQ(PixelOf(shown, header.Left, header.Top), ColorToRGB(clBtnFace));
        const ColourBox glyph = InkBoxOf(shown, ColorToRGB(clBtnFace), header);
        ASSERT_GE(glyph.right, 0) << "the trine's glyph";
        // The header glyph must be centred within 1.5 pixels; values end 9 pixels left of the
        // cell's exclusive right edge and are centred vertically.
        EXPECT_NEAR((glyph.left + glyph.right) / 2.0, (header.Left + header.Right - 1) / 2.0, 1.5);
        const TRect value = grid.CellRect(3, 1);
        const ColourBox digits = InkBoxOf(shown, ColorToRGB(grid.Color()), value);
        EXPECT_NEAR(digits.right, value.Right - 8 - 1, 1) << "values end 8 pixels before the right edge";
        EXPECT_NEAR((digits.top + digits.bottom) / 2.0, (value.Top + value.Bottom - 1) / 2.0, 1.5);
        const TRect selected = grid.CellRect(2, 2);
        EXPECT_EQ(PixelOf(shown, selected.Left + 1, selected.Top + 1), ColorToRGB(clHighlight));

        TPoint at;
        const TRect trine = grid.CellRect(6, 0);
        // A hint is shown only on headings, placed at the cell's left and 3 pixels below its
        // bottom; the corner and value cells give none.
        EXPECT_EQ(grid.CellHintAt(trine.Left + 5, trine.Top + 5, at), "120\u00B0");
        EXPECT_EQ(std::pair(at.X, at.Y), std::pair(trine.Left, trine.Bottom + 3));
        const TRect moon = grid.CellRect(0, 2);
        EXPECT_EQ(grid.CellHintAt(moon.Left + 5, moon.Top + 5, at), "Moon");
        EXPECT_EQ(std::pair(at.X, at.Y), std::pair(moon.Left, moon.Bottom + 3));
        EXPECT_EQ(grid.CellHintAt(2, 2, at), "") << "the corner";
        EXPECT_EQ(grid.CellHintAt(value.Left + 5, value.Top + 5, at), "") << "a value";
        EXPECT_TRUE(SaveFormGrab(orbs, std::filesystem::path(SELVARIN_GRAB_DIR) / "orbs_UK.png"));
    });
}

TEST(OrbisDlgGrab, InDanish) {
    PersonDialogs dialogs("DK");
    TOrbisDlg orbs(nullptr, dialogs.shipped.language, dialogs.shipped.tables, dialogs.shipped.settings);
    // The timer saves the grab from inside the modal loop, then cancels the dialog so Execute
    // returns.
    QTimer::singleShot(0, [&, pending = std::make_shared<TPendingModalStep>()] {
        EXPECT_TRUE(SaveFormGrab(orbs, std::filesystem::path(SELVARIN_GRAB_DIR) / "orbs_DK.png"));
        orbs.SetModalResult(mrCancel);
    });
    orbs.Execute("Weak");
}

} // namespace
