/*
 * Tests of the print-calendar dialog, opened by the fixture over a report source that answers
 * nothing. They check captions, default check boxes and date limits, how the date pickers react to
 * an end before the start, and that typed dates keep their values in either order. They also check
 * that printing with reversed dates only complains, and how the logo button stores a chosen
 * bitmap. Each case's message boxes are captured by a ScriptedBoxes object that lives for that
 * case, so the dialog's complaints are read back instead of shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QTest>

#include "buttons.h"
#include "common_dialogs.h"
#include "date_picker.h"
#include "print_calendar.h"
#include "report_source.h"
#include "scripted_boxes.h"
#include "temp_dir.h"

namespace {

// A kernel without trends or appointments.
class NoAnswers : public TReportSource {
public:
    // Every override returns an empty value, so the dialog finds no trends, questions or
    // appointments whatever it asks.
    std::vector<TTrendRecord> DayTrends(const TKernelDate&, const TKernelTime&) override { return {}; }
    std::vector<TTrendRecord> HourTrends(const TKernelDate&) override { return {}; }
    std::string TrendText(const TTrendRecord&) override { return {}; }
    std::string Question(const TTrendRecord&, int) override { return {}; }
    std::string Answer(const TTrendRecord&, int) override { return {}; }
    std::string HourText(const TTrendRecord&) override { return {}; }
    std::vector<TDayAppointment> Appointments(int, const TKernelDate&) override { return {}; }
};

class PrintCalendarTest : public ::testing::Test {
protected:
    // Builds the dialog with the language code, a form file inside the fresh temporary folder that
    // nothing in these tests creates, an install folder and the empty source, and shows it before
    // handing ownership to the caller.
    std::unique_ptr<TprntCal> Open(const std::string& language) {
        std::unique_ptr<TprntCal> dialog(
            TForm::NewForm<TprntCal>(nullptr, language, (dir / "missing.dfm").string(), "/opt/selvarin/", source));
        dialog->Show();
        return dialog;
    }
    // One fixed month, so the cases below are written as day numbers only.
    static TDateTime Day(int day) { return EncodeDate(2026, 3, day); }

    // As fixture members, the folder and the source outlive every dialog a test opens.
    TempDir dir;
    NoAnswers source;
};

TEST_F(PrintCalendarTest, CaptionsInBothLanguagesAndTheDatesItStartsWith) {
    // The same checks run for both language codes; only the expected texts differ.
    for (const char* language : {"UK", "DK"}) {
        std::unique_ptr<TprntCal> d = Open(language);
        const bool danish = std::string(language) == "DK";
        EXPECT_EQ(d->Caption(), danish ? "Udskriv Kalender" : "Print Calendar");
        EXPECT_EQ(d->prntBtn->Caption(), danish ? "&Print og smugkig" : "&Print and Preview");
        EXPECT_EQ(d->CheckBox3->Caption(), danish ? "Spørgsmål og svar" : "Include questions and answers");
        EXPECT_TRUE(d->CheckBox1->Checked() && d->CheckBox2->Checked());
        EXPECT_FALSE(d->CheckBox3->Checked() || d->CheckBox4->Checked() || d->CheckBox5->Checked() ||
                     d->CheckBox6->Checked());
        EXPECT_EQ(d->DateTimePicker2->MinDate(), EncodeDate(2000, 1, 1));
        EXPECT_EQ(d->DateTimePicker3->MaxDate(), 0);
        // DateOf strips the time of day, so the two are equal only when the start date sits at
        // midnight.
        EXPECT_EQ(d->DateTimePicker2->Date(), DateOf(d->DateTimePicker2->Date())) << "midnight";
        // The logo defaults to the install folder given to Open with Art/Printlogo.bmp appended.
        EXPECT_EQ(d->LogoPath, "/opt/selvarin/Art/Printlogo.bmp");
        // Lets pending layout and paint events run so that the grab shows the finished window.
        QApplication::processEvents();
        const std::filesystem::path grabs = SELVARIN_GRAB_DIR;
        std::filesystem::create_directories(grabs);
        // One picture per language, named print_calendar_UK.png or print_calendar_DK.png; nothing
        // in it is checked.
        d->Widget()->window()->grab().toImage().save(
            QString::fromStdString((grabs / (std::string("print_calendar_") + language + ".png")).string()));
    }
}

TEST_F(PrintCalendarTest, AnEndBeforeTheStartPutsBothDatesBack) {
    std::unique_ptr<TprntCal> d = Open("UK");
    d->DateTimePicker2->SetDate(Day(10));
    d->DateTimePicker3->SetDate(Day(12));
    // wrong says whether closing up the end picker must raise a message. Trace: 10 and 12 set to
    // 10 and 9 complain and return to 10 and 12; 12 and 12 stays; then 13 and 12 complain and
    // return to 12 and 12.
    const struct {
        const char* what;
        int start, end;
        bool wrong;
    } cases[] = {
        {"end before start", 10, 9, true},
        {"the same day", 12, 12, false},
        {"start after end", 13, 12, true},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count starts at zero.
        ScriptedBoxes boxes;
        // The dates read right after entering the start picker are the ones a wrong case expects
        // to see again.
        d->DateTimePicker2Enter(d->DateTimePicker2);
        const TDateTime start = d->DateTimePicker2->Date(), end = d->DateTimePicker3->Date();
        d->DateTimePicker2->SetDate(Day(c.start));
        d->DateTimePicker3->SetDate(Day(c.end));
        d->DateTimePicker3CloseUp(d->DateTimePicker3);
        // ASSERT stops the test before shown[0] is read when the count is off.
        ASSERT_EQ(boxes.shown.size(), c.wrong ? 1u : 0u) << c.what;
        if (!c.wrong)
            continue;
        EXPECT_EQ(boxes.shown[0].text, "Wrong date.");
        EXPECT_EQ(boxes.shown[0].caption, "Print Calendar");
        EXPECT_EQ(boxes.shown[0].type, mtConfirmation);
        EXPECT_EQ(d->DateTimePicker2->Date(), start) << c.what;
        EXPECT_EQ(d->DateTimePicker3->Date(), end) << c.what;
    }
}

// Typing a later start date and clicking into the end date said "Wrong date." and put both back:
// a future month could be set only by typing the end first.
TEST_F(PrintCalendarTest, TypedDatesStayAsTypedInEitherOrder) {
    // Each case picks the underlying QDateEdit of each picker, in one of the two orders.
    const struct {
        QDateEdit* (*first)(TprntCal&);
        QDateEdit* (*second)(TprntCal&);
        const char* what;
    } cases[] = {
        {[](TprntCal& d) { return static_cast<QDateEdit*>(d.DateTimePicker2->Widget()); },
         [](TprntCal& d) { return static_cast<QDateEdit*>(d.DateTimePicker3->Widget()); }, "start first"},
        {[](TprntCal& d) { return static_cast<QDateEdit*>(d.DateTimePicker3->Widget()); },
         [](TprntCal& d) { return static_cast<QDateEdit*>(d.DateTimePicker2->Widget()); }, "end first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TprntCal> d = Open("UK");
        // Key clicks reach an edit only once the window is active and can hold focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d->Widget()->window()));
        d->DateTimePicker2->SetDate(Day(10));
        d->DateTimePicker3->SetDate(Day(10));
        ScriptedBoxes boxes;
        // In each edit the month section is selected and 05 typed, so the month becomes 5 while
        // day 10 stays.
        for (QDateEdit* edit : {c.first(*d), c.second(*d)}) {
            edit->setFocus();
            edit->setSelectedSection(QDateTimeEdit::MonthSection);
            QTest::keyClicks(edit, "05");
        }
        // Moving focus back to the start picker makes the second edit lose focus.
        d->DateTimePicker2->SetFocus();
        // The streamed text is built only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        EXPECT_EQ(DecodeDate(d->DateTimePicker2->Date()), (TDateParts{2026, 5, 10}));
        EXPECT_EQ(DecodeDate(d->DateTimePicker3->Date()), (TDateParts{2026, 5, 10}));
    }
}

TEST_F(PrintCalendarTest, PrintingWithTheStartAfterTheEndOnlyComplains) {
    for (const char* language : {"UK", "DK"}) {
        std::unique_ptr<TprntCal> d = Open(language);
        d->DateTimePicker2->SetDate(Day(12));
        d->DateTimePicker3->SetDate(Day(11));
        ScriptedBoxes boxes;
        // The start (12) lies after the end (11).
        d->prntBtnClick(d->prntBtn);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, std::string(language) == "DK"
                                           ? "Sørg venligst for, at slutdatoen er senere end startdatoen"
                                           : "Please ensure the end date is later than the start date");
        EXPECT_EQ(boxes.shown[0].caption, "Date problem");
        EXPECT_EQ(boxes.shown[0].type, mtError);
        EXPECT_TRUE(d->Visible()) << "the dialog stays";
        // No preview is made, so nothing was printed.
        EXPECT_EQ(d->Preview(), nullptr);
    }
}

TEST_F(PrintCalendarTest, TheLogoButtonWarnsThenTakesTheChosenBitmap) {
    std::unique_ptr<TprntCal> d = Open("UK");
    const struct {
        bool confirm;
        const char* logo;
    } cases[] = {{false, "/opt/selvarin/Art/Printlogo.bmp"}, {true, "/home/eva/logo.bmp"}};
    for (const auto& c : cases) {
        ScriptedBoxes boxes;
        std::string filter;
        // The script stands in for the picture dialog: it records the filter, sets a file name and
        // answers confirm; dynamic_cast throws if another kind of common dialog arrives.
        InstallCommonDialogScript([&](TCommonDialog& dialog) {
            auto& open = dynamic_cast<TOpenPictureDialog&>(dialog);
            filter = open.Filter();
            open.SetFileName("/home/eva/logo.bmp");
            return c.confirm;
        });
        d->Button1Click(d->Button1);
        // Cleared right after the click, since the lambda holds this case's c and filter by
        // reference.
        InstallCommonDialogScript(nullptr);
        // The warning appears whether or not the choice is confirmed.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Please select BMP image only. (Preffered size : 644 X 80)");
        EXPECT_EQ(boxes.shown[0].caption, "Warning");
        EXPECT_EQ(filter, "Bitmaps (*.bmp)|*.bmp");
        EXPECT_EQ(d->LogoPath, c.logo);
    }
}

} // namespace
