/*
 * Tests the dialog that saves the person dialog's place into the PLACES table. SavePlaceTest fills
 * the person dialog with a country, a place and coordinates, and Run opens TSavePlaceDlg modally
 * over it, performing the test's steps inside the modal loop. Each test reads the boxes the dialog
 * copied, fills the definition boxes or uses the pickers, and clicks OK. It then checks the modal
 * result, the table row found by Stored, or the message boxes shown. DanishSavePlaceTest only
 * changes the language code, so the country is spelled in Danish.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "buttons.h"
#include "form_grab.h"
#include "kiv_data.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "modal_run.h"
#include "person_dialogs_fixture.h"
#include "save_place_dlg.h"

namespace {

class SavePlaceTest : public ::testing::Test, public PersonDialogs {
protected:
    // The country name matches the language code. The coordinate boxes get 55 40 South and 12 05
    // East, with the letters taken from the loaded language's tokens.
    explicit SavePlaceTest(const std::string& code = "UK") : PersonDialogs(code) {
        dialog.LoadPerson("", "");
        SetTexts({{dialog.Edit_Country, code == "UK" ? "Denmark" : "Danmark"},
                  {dialog.Edit_Place, "Nowhere Town"},
                  {dialog.Edit29, "55"},
                  {dialog.Edit30, "40"},
                  {dialog.Edit32, "12"},
                  {dialog.Edit33, "05"}});
        dialog.Edit31->SetText(Token(Tok::South));
        dialog.Edit34->SetText(Token(Tok::East));
    }
    std::string Token(int n) const { return shipped.language.GetToken(n); }
    // Runs the dialog as the person dialog does, with the user's steps inside; its modal result.
    TModalResult Run(std::function<void(TSavePlaceDlg&)> steps) {
        TSavePlaceDlg save(&dialog, shipped.language, shipped.tables, dialog, &search);
        // The lambda captures steps by reference, which holds because RunModal returns before Run
        // does.
        return RunModal(save, [&] { steps(save); });
    }
    void FillDefinitions(TSavePlaceDlg& save) {
        save.Edit_Time_Zone->SetText("Europe/Copenhagen");
        save.Edit_Summer_Time->SetText("Europe/Copenhagen");
    }
    // The tests call FieldByName only after Stored succeeds, so they rely on this lookup to select
    // the row they read.
    bool Stored(const std::string& place) { return shipped.tables.PLACES().FindKey({"0058", place}); }
};

class DanishSavePlaceTest : public SavePlaceTest {
protected:
    DanishSavePlaceTest() : SavePlaceTest("DK") {}
};

TEST_F(SavePlaceTest, ShowsThePersonsPlaceAndStoresItUnchanged) {
    const TModalResult result = Run([&](TSavePlaceDlg& save) {
        EXPECT_EQ(save.Edit1->Text(), "Nowhere Town");
        EXPECT_EQ(save.Edit28->Text() + " " + save.Edit30->Text() + " " + save.Edit32->Text(), "55 40 " + Token(Tok::South));
        EXPECT_EQ(save.Edit34->Text() + " " + save.Edit36->Text() + " " + save.Edit38->Text(), "12 05 " + Token(Tok::East));
        // OK starts disabled because the time zone and summer time boxes are still empty, and
        // FillDefinitions fills them next.
        EXPECT_FALSE(save.ButtonOK->Enabled());
        FillDefinitions(save);
        SaveFormGrab(save, std::filesystem::path(SELVARIN_GRAB_DIR) / "SavePlaceDlg_UK.png");
        save.ButtonOK->Click();
    });
    EXPECT_EQ(result, 1);
    TKivTable& places = shipped.tables.PLACES();
    ASSERT_TRUE(Stored("Nowhere Town"));
    // 55 40 South is stored as -5540, degrees times 100 plus minutes, negative for South. 12 05
    // East likewise becomes -1205.
    EXPECT_EQ(places.FieldByName("Latitude").AsInteger(), -5540);
    EXPECT_EQ(places.FieldByName("Longitude").AsInteger(), -1205);
    EXPECT_EQ(places.FieldByName("ZoneRef").AsString(), "0327");
    EXPECT_EQ(places.FieldByName("SummerRef").AsString(), "0327");
}

TEST_F(DanishSavePlaceTest, LooksTheSameInDanish) {
    Run([&](TSavePlaceDlg& save) {
        // Edit32 is the N/S box, so it shows the Danish token for South.
        EXPECT_EQ(save.Edit32->Text(), Token(Tok::South));
        SaveFormGrab(save, std::filesystem::path(SELVARIN_GRAB_DIR) / "SavePlaceDlg_DK.png");
    });
}

TEST_F(SavePlaceTest, SaveIsEnabledOnlyWithPlaceZoneAndSummerTime) {
    Run([&](TSavePlaceDlg& save) {
        struct Case {
            const char *place, *zone, *summer;
            bool enabled;
        };
        // The first row has all three boxes filled. Each later row empties exactly one, so a
        // disabled OK shows that this box alone blocks saving.
        const Case cases[] = {
            {"Nowhere Town", "Europe/Copenhagen", "Europe/Copenhagen", true},
            {"", "Europe/Copenhagen", "Europe/Copenhagen", false},
            {"Nowhere Town", "", "Europe/Copenhagen", false},
            {"Nowhere Town", "Europe/Copenhagen", "", false},
        };
        for (const Case& c : cases) {
            save.Edit1->SetText(c.place);
            save.Edit_Time_Zone->SetText(c.zone);
            save.Edit_Summer_Time->SetText(c.summer);
            EXPECT_EQ(save.ButtonOK->Enabled(), c.enabled) << c.place << "/" << c.zone << "/" << c.summer;
        }
    });
}

// Before, the boxes took any text and any value, and an empty N/S box was stored as South.
TEST_F(SavePlaceTest, CoordinateBoxesTakeDigitsInRangeAndASignWhereTheValueIsNotZero) {
    Run([&](TSavePlaceDlg& save) {
        FillDefinitions(save);
        // Keys and the paste go to the underlying QLineEdit so its input filtering is exercised.
        // The x is dropped, and pasting 4a over the selection leaves 5.
        auto* degrees = static_cast<QLineEdit*>(save.Edit28->Widget());
        degrees->setFocus();
        degrees->selectAll();
        QTest::keyClicks(degrees, "5x");
        EXPECT_EQ(save.Edit28->Text(), "5");
        QApplication::clipboard()->setText("4a");
        degrees->selectAll();
        degrees->paste();
        EXPECT_EQ(save.Edit28->Text(), "5") << "pasted letters are refused";

        BeepCounter beeps;
        // 95 is above 90, so OK clamps the box to 90, beeps and stores nothing.
        save.Edit28->SetText("95");
        save.ButtonOK->Click();
        EXPECT_EQ(save.Edit28->Text(), "90");
        EXPECT_GE(beeps.beeps, 1);
        EXPECT_FALSE(Stored("Nowhere Town"));

        // With 90 degrees, a blank N/S letter is refused, and the message box names the latitude.
        save.Edit32->SetText("");
        save.ButtonOK->Click();
        EXPECT_FALSE(Stored("Nowhere Town")) << "an emptied N/S box is refused";
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_NE(boxes.shown.back().text.find("Latitude"), std::string::npos) << boxes.shown.back().text;

        // With 0 degrees and 00 minutes there is no hemisphere, so the empty N/S box is accepted
        // and the row is stored.
        save.Edit28->SetText("0");
        save.Edit30->SetText("00");
        save.ButtonOK->Click();
        EXPECT_TRUE(Stored("Nowhere Town")) << "a zero latitude needs no letter";
    });
}

TEST_F(SavePlaceTest, AStoredPlaceOrAnUnknownCountryWritesNothing) {
    // Copenhagen is already in the table, so saving it must not overwrite the stored row.
    dialog.Edit_Place->SetText("Copenhagen");
    Run([&](TSavePlaceDlg& save) {
        FillDefinitions(save);
        save.ButtonOK->Click();
        EXPECT_EQ(save.ModalResult(), mrNone) << "the dialog stays open";
        // OK left the dialog open, so the test closes it by setting result 2.
        save.SetModalResult(2);
    });
    ASSERT_TRUE(Stored("Copenhagen"));
    // 5541 is the existing row's value, not the person's -5540.
    EXPECT_EQ(shipped.tables.PLACES().FieldByName("Latitude").AsInteger(), 5541) << "the stored place is kept";

    // An unknown country is refused before anything is written, with a message naming it.
    dialog.Edit_Country->SetText("Atlantis");
    Run([&](TSavePlaceDlg& save) {
        FillDefinitions(save);
        save.ButtonOK->Click();
        EXPECT_EQ(save.ModalResult(), mrNone);
        save.ButtonCancel->Click();
    });
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "The country Atlantis is not in the atlas.");
}

TEST_F(SavePlaceTest, ThePickersFillTheDefinitionBoxes) {
    Run([&](TSavePlaceDlg& save) {
        // WhenPicking runs its steps once the picker opens, choosing an entry and pressing OK as a
        // user would.
        WhenPicking(search, [this] {
            search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Europe/Copenhagen"));
            search.OkClick();
        });
        save.SpeedButton_Time_Zone->Click();
        EXPECT_EQ(save.Edit_Time_Zone->Text(), "Europe/Copenhagen");
        WhenPicking(search, [this] {
            search.ListBox1->SetItemIndex(search.ListBox1->Items().IndexOf("Europe/London"));
            search.OkClick();
        });
        save.SpeedButton_Summer_Time->Click();
        EXPECT_EQ(save.Edit_Summer_Time->Text(), "Europe/London");
        // Both pickers filled their boxes and the place is still set, so OK is enabled.
        EXPECT_TRUE(save.ButtonOK->Enabled());
    });
}

} // namespace
