/*
 * Tests the startup text helpers. Numbers are written with at most four decimals and read back as
 * exact ten-thousandths, with the double derived from them. Pairs are split at a comma, and places
 * are split into country and city. Each reader takes a field label, which a failed read puts into
 * its EConvertError message.
 */
#include <gtest/gtest.h>

#include "exceptions.h"
#include "startup_texts.h"

namespace {

TEST(StartupTexts, NumbersAreWrittenWithFourDecimalsAtMostAndReadBackFromTheirDigits) {
    struct Case {
        double value;
        const char* text;
        long long tenThousandths;
    };
    // Rounding and trailing zeros in practice: 0.00004 lies below the fourth decimal, so it is
    // written "0" and reads back 0, and 14.30 is written "14.3".
    for (const Case& c : {Case{1941.0806, "1941.0806", 19410806},
                          {4.16, "4.16", 41600},
                          {14.30, "14.3", 143000},
                          {9, "9", 90000},
                          {-12.5, "-12.5", -125000},
                          {55.305, "55.305", 553050},
                          {0.00004, "0", 0}}) {
        EXPECT_EQ(StartupNumberText(c.value), c.text) << c.value;
        const TStartupNumber read = ReadStartupNumber("DOB", c.text);
        EXPECT_EQ(read.TenThousandths, c.tenThousandths) << c.text;
        // Value must equal the integer over 10000, so the double comes from the exact digits
        // rather than a separate parse.
        EXPECT_DOUBLE_EQ(read.Value, c.tenThousandths / 10000.0) << c.text;
    }
    EXPECT_EQ(StartupPairText(1941.0806, 4.16), "1941.0806,4.16");
}

TEST(StartupTexts, DigitsAreSplitWithoutBinaryFloatingPoint) {
    // Truncating 1941.081 * 10000 in binary gives 19410809: day 9 instead of 10.
    EXPECT_EQ(ReadStartupNumber("DOB", "1941.081").TenThousandths, 19410810);
    EXPECT_DOUBLE_EQ(ReadStartupNumber("DOB", "1941.081").Value, 1941.081);
    // Surrounding spaces and a plus sign are accepted, and the fifth decimal of 1.00005 rounds up
    // to 10001.
    EXPECT_EQ(ReadStartupNumber("ZT", " +1.00005 ").TenThousandths, 10001) << "a fifth decimal rounds";

    // A space after the comma is allowed.
    const auto [longitude, latitude] = ReadStartupPair("LL", "12, 55.3");
    EXPECT_DOUBLE_EQ(longitude.Value, 12);
    EXPECT_DOUBLE_EQ(latitude.Value, 55.3);
}

TEST(StartupTexts, AnythingButANumberRaisesNamingTheText) {
    // Seventeen digits overflowed the ten-thousandths.
    for (const char* text :
         {"abc", "", "-", ".", "1.2.3", "12a", "1 2", "123456789012345678", "12345678901234567"}) {
        try {
            ReadStartupNumber("DOB", text);
            ADD_FAILURE() << "'" << text << "' was read";
        } catch (const EConvertError& e) {
            // The message must hold the label followed by the quoted text, so the user sees which
            // field failed.
            EXPECT_NE(std::string(e.what()).find(std::string("DOB: '") + text + "'"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadStartupPair("LL", "12"), EConvertError) << "the second number is missing";
}

TEST(StartupTexts, PlacesAreSplitAtTheFirstCommaAndAlwaysJoinedWithOne) {
    struct Case {
        const char* text;
        const char* country;
        const char* city;
    };
    // Only the first comma splits, and the city's leading spaces are dropped. Without a comma,
    // both parts come back empty.
    for (const Case& c : {Case{"Denmark, Copenhagen", "Denmark", "Copenhagen"},
                          {"USA,  New York, NY", "USA", "New York, NY"},
                          {"Denmark; Copenhagen", "", ""},
                          {"", "", ""}}) {
        const TPlaceText place = SplitPlaceText(c.text);
        EXPECT_EQ(place.Country, c.country) << c.text;
        EXPECT_EQ(place.City, c.city) << c.text;
    }
    EXPECT_EQ(JoinPlaceText("Denmark", "Copenhagen"), "Denmark, Copenhagen");
}

} // namespace
