/*
 * Tests of CAppointment: a default object, Set storing and replacing its four values, a refused
 * Set that raises CRequire and keeps the earlier values, and the copy constructor. ExpectSame
 * compares date, time, text and subject, so each test checks a whole appointment in one call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appointment.h"
#include "exceptions.h"

namespace {

// Texts are compared by content with EXPECT_STREQ, so a copy that holds its own buffers still
// matches.
void ExpectSame(const CAppointment& a, const CDate& date, const CTimeOfDay& time, const char* text,
                const char* subject) {
    EXPECT_TRUE(a.GetDate().Equals(date));
    EXPECT_TRUE(a.GetTime().Equals(time));
    EXPECT_STREQ(a.GetText(), text);
    EXPECT_STREQ(a.GetSubject(), subject);
}

} // namespace

TEST(CAppointment, StartsEmpty) {
    const CAppointment a;
    EXPECT_EQ(a.GetAppID(), 0);
    EXPECT_EQ(a.GetText(), nullptr);
    EXPECT_EQ(a.GetSubject(), nullptr);
    EXPECT_TRUE(a.GetDate().Equals(CDate()));
    EXPECT_TRUE(a.GetTime().Equals(CTimeOfDay()));
}

// Each case starts from a fresh appointment set to known values. That way a refused Set can be
// seen to change none of them, including the subject it was given.
TEST(CAppointment, RefusedSetRaisesAndKeepsTheFormerValues) {
    struct Case { CDate date; CTimeOfDay time; const char* text; const char* message; };
    const Case cases[] = {
        {{31, 4, 2004}, {9, 0, 0}, "t", "Invalid date"},
        {{29, 2, 2100}, {9, 0, 0}, "t", "Invalid date"},
        {{1, 4, 2004}, {24, 0, 0}, "t", "Invalid time"},
        {{1, 4, 2004}, {9, 60, 0}, "t", "Invalid time"},
        {{1, 4, 2004}, {9, 0, 0}, nullptr, "Invalid appointment"},
        // The date is checked first.
        {{0, 4, 2004}, {24, 0, 0}, nullptr, "Invalid date"},
    };
    for (const Case& c : cases) {
        CAppointment a;
        a.Set(CDate(6, 8, 2004), CTimeOfDay(9, 5, 0), "old text", "old subject");
        try {
            a.Set(c.date, c.time, c.text, "new subject");
            ADD_FAILURE() << c.message << " not raised";
        } catch (const CRequire& e) {
            EXPECT_EQ(e.Message(), c.message);
            // The record names the source file of the check that failed, not this test file.
            EXPECT_EQ(e.File(), "appointment.cpp");
        }
        ExpectSame(a, CDate(6, 8, 2004), CTimeOfDay(9, 5, 0), "old text", "old subject");
    }
}

TEST(CAppointment, SetStoresAndReplaces) {
    CAppointment a;
    a.Set(CDate(1, 1, 2004), CTimeOfDay(0, 0, 0), "", "");
    ExpectSame(a, CDate(1, 1, 2004), CTimeOfDay(0, 0, 0), "", "");

    a.Set(CDate(29, 2, 2004), CTimeOfDay(23, 59, 59), "It's late", "O'Brien's");
    ExpectSame(a, CDate(29, 2, 2004), CTimeOfDay(23, 59, 59), "It's late", "O'Brien's");

    // A null subject is stored as an empty text, while a null text is refused by the fifth case
    // above.
    a.Set(CDate(29, 2, 2004), CTimeOfDay(23, 59, 59), "text", nullptr);
    EXPECT_STREQ(a.GetSubject(), "");
}

TEST(CAppointment, CopyOwnsItsTextsAndLeavesTheTag) {
    auto source = std::make_unique<CAppointment>();
    source->Set(CDate(6, 8, 2004), CTimeOfDay(9, 30, 0), "Bring card", "Dentist");
    source->SetAppID(12345);
    source->SetTag(2);

    const CAppointment copy(*source);
    const std::string sourceText = source->GetText();
    // Unequal pointers show that the copy holds its own text buffer, which still reads correctly
    // after the source is destroyed on the next line.
    EXPECT_NE(copy.GetText(), source->GetText());
    source.reset();

    ExpectSame(copy, CDate(6, 8, 2004), CTimeOfDay(9, 30, 0), "Bring card", "Dentist");
    EXPECT_EQ(copy.GetText(), sourceText);
    EXPECT_EQ(copy.GetAppID(), 12345);
    // The id is carried over, but the tag of 2 is not: the copy starts with tag 0.
    EXPECT_EQ(copy.GetTag(), 0);
}
