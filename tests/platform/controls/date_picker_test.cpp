/*
 * Drives a TDateTimePicker through the Qt date edit it wraps, checking which user actions reach
 * its OnCloseUp and OnChange handlers and what date the picker keeps. PickerOnForm builds a shown
 * form holding the picker and a second edit to move the focus to. It records each close-up's date
 * and counts changes, then sets 15/12/2026 09:30 and focuses the picker. Tests reach the QDateEdit
 * through Edit() and type into a chosen section with TypeDay, so each test starts from that state.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>

#include "date_picker.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

// Built fresh in each test. Members are initialised in declaration order, so form exists before
// picker and other are created with it as owner.
struct PickerOnForm {
    std::unique_ptr<TForm> form = ShownForm(300, 120);
    TDateTimePicker* picker = new TDateTimePicker(form.get());
    TEdit* other = new TEdit(form.get());
    // One entry per OnCloseUp call, holding the picker's date at that moment, so tests can check
    // both how many close-ups came and with which day.
    std::vector<TDateParts> closeUps;
    int changes = 0;

    PickerOnForm() {
        picker->SetParent(form.get());
        picker->SetBounds(10, 10, 160, 24);
        other->SetParent(form.get());
        other->SetBounds(10, 60, 100, 24);
        picker->OnCloseUp = [this](TObject*) { closeUps.push_back(DecodeDate(picker->Date())); };
        picker->OnChange = [this](TObject*) { ++changes; };
        picker->SetDate(EncodeDate(2026, 12, 15) + EncodeTime(9, 30, 0, 0));
        picker->SetFocus();
    }
    // Assumes the picker's widget is a QDateEdit; the static_cast does not check it.
    QDateEdit* Edit() const { return static_cast<QDateEdit*>(picker->Widget()); }
    void TypeDay(const char* day) {
        // Selecting the day section first makes the typed digits replace the day rather than
        // whichever section the cursor was in.
        Edit()->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(Edit(), day);
    }
};

TEST(DatePicker, ADayChosenInTheDropDownClosesUpOnceWithTheNewDate) {
    PickerOnForm f;
    QCalendarWidget* calendar = f.Edit()->calendarWidget();
    // Clicks 6 pixels in from the right edge at mid height, where the date edit's drop-down arrow
    // lies, to open the calendar popup.
    QTest::mouseClick(f.Edit(), Qt::LeftButton, {}, QPoint(f.Edit()->width() - 6, f.Edit()->height() / 2));
    ASSERT_TRUE(calendar->window()->isVisible()) << "the drop-down opened";
    // Keys go to the calendar's inner view, found by its Qt object name, because that view handles
    // navigation: Right moves from the 15th to the 16th and Return picks it.
    QTest::keyClick(calendar->findChild<QWidget*>("qt_calendar_calendarview"), Qt::Key_Right);
    QTest::keyClick(calendar->findChild<QWidget*>("qt_calendar_calendarview"), Qt::Key_Return);
    EXPECT_FALSE(calendar->window()->isVisible());
    EXPECT_EQ(f.closeUps, (std::vector<TDateParts>{{2026, 12, 16}}));
    EXPECT_GE(f.changes, 1);
    EXPECT_EQ(DecodeTime(f.picker->Date()), (TTimeParts{9, 30, 0, 0})) << "the time part stays";

    // Moving the focus away checks that leaving the box does not add a second close-up.
    f.other->SetFocus();
    EXPECT_EQ(f.closeUps.size(), 1u) << "leaving after the close-up reports nothing more";
}

// A typed date was reported as a close-up when the box was left, and the owner's check of a
// closed drop-down refused a start date typed before its end date.
TEST(DatePicker, ATypedDateReachesTheOwnerAsAChangeOnly) {
    PickerOnForm f;
    // Types 17 over the day 15, giving 17/12/2026.
    f.TypeDay("17");
    EXPECT_EQ(DecodeDate(f.picker->Date()), (TDateParts{2026, 12, 17}));
    EXPECT_GE(f.changes, 1);
    // Return and leaving the box are the moments a close-up could be reported; the test expects
    // none from either.
    QTest::keyClick(f.Edit(), Qt::Key_Return);
    f.other->SetFocus();
    EXPECT_TRUE(f.closeUps.empty()) << "no drop-down closed";
    EXPECT_EQ(DecodeDate(f.picker->Date()), (TDateParts{2026, 12, 17})) << "the typed date stays";

    f.changes = 0;
    // The counter was reset first, so only this SetDate could count.
    f.picker->SetDate(EncodeDate(2027, 1, 1));
    EXPECT_EQ(f.changes, 0) << "a date set by the program is not reported";
}

// 15/09/2027, type 31 and then 10: the box had clamped the day to September's 30 and showed 30/10.
TEST(DatePicker, ATypedDayComesBackWhenTheMonthTypedNextHasIt) {
    // Each case starts from 15/09/2027 and types a day, then a month. The expected day is the
    // typed one when the new month has it, otherwise that month's last day: 31 then 11 gives
    // 30/11, and 31 then 02 gives 28/02 because 2027 is not a leap year.
    const struct {
        const char* day;
        const char* month;
        TDateParts expected;
    } cases[] = {
        {"31", "10", {2027, 10, 31}}, {"31", "11", {2027, 11, 30}}, {"31", "02", {2027, 2, 28}},
        {"30", "02", {2027, 2, 28}},  {"05", "10", {2027, 10, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "/" + c.month);
        PickerOnForm f;
        f.picker->SetDate(EncodeDate(2027, 9, 15));
        f.TypeDay(c.day);
        f.Edit()->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(f.Edit(), c.month);
        EXPECT_EQ(DecodeDate(f.picker->Date()), c.expected);
    }
    // A SetDate between typing the day and typing the month replaces the remembered 31, so the
    // month change keeps the program's day 20.
    PickerOnForm f;
    f.picker->SetDate(EncodeDate(2027, 9, 15));
    f.TypeDay("31");
    f.picker->SetDate(EncodeDate(2027, 9, 20));
    f.Edit()->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(f.Edit(), "10");
    EXPECT_EQ(DecodeDate(f.picker->Date()), (TDateParts{2027, 10, 20})) << "a date set since ends the typed day";
}

TEST(DatePicker, DatesOutsideTheLimitsAreRefused) {
    PickerOnForm f;
    f.picker->SetMinDate(EncodeDate(2000, 1, 1));
    f.picker->SetMaxDate(EncodeDate(2030, 12, 31));
    // One day past either limit throws EDateTimeError and leaves the 15/12/2026 date in place.
    EXPECT_THROW(f.picker->SetDate(EncodeDate(1999, 12, 31)), EDateTimeError);
    EXPECT_THROW(f.picker->SetDate(EncodeDate(2031, 1, 1)), EDateTimeError);
    EXPECT_EQ(DecodeDate(f.picker->Date()), (TDateParts{2026, 12, 15})) << "a refused date changes nothing";
    // The fraction adds a time of day to the earliest date. The minimum is compared by day, so
    // this is accepted.
    EXPECT_NO_THROW(f.picker->SetDate(EncodeDate(2000, 1, 1) + 0.75)) << "the earliest day counts, at any time";

    // The user cannot step below the earliest day either.
    f.Edit()->setSelectedSection(QDateTimeEdit::DaySection);
    // Down on the day section at 1 January 2000 would step to 31 December 1999; the date stays at
    // the minimum.
    QTest::keyClick(f.Edit(), Qt::Key_Down);
    QTest::keyClick(f.Edit(), Qt::Key_Return);
    EXPECT_EQ(DecodeDate(f.picker->Date()), (TDateParts{2000, 1, 1}));

    // Setting both limits to 0 removes them, so dates well before and after the old range are
    // accepted.
    f.picker->SetMinDate(0);
    f.picker->SetMaxDate(0);
    EXPECT_NO_THROW(f.picker->SetDate(EncodeDate(1941, 8, 6))) << "0 is no limit";
    EXPECT_NO_THROW(f.picker->SetDate(EncodeDate(2200, 1, 1)));
}

TEST(DatePicker, EnteringRaisesOnEnterAndTheFormatsShowTheDate) {
    PickerOnForm f;
    int enters = 0;
    f.picker->OnEnter = [&](TObject*) { ++enters; };
    // Focus goes away and back so the picker is entered once with the handler attached; the
    // fixture focused it before the handler existed.
    f.other->SetFocus();
    f.picker->SetFocus();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(f.Edit()->text(), "15/12/2026");
    // dfLong spells the month out in full instead of the short numeric form.
    f.picker->SetDateFormat(dfLong);
    EXPECT_EQ(f.Edit()->text(), "15 December 2026");
}

} // namespace
