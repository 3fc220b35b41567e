#include <gtest/gtest.h>

#include "birth_encodings.h"

TEST(BirthEncodings, PersonOfCopenhagenRoundTripsThroughTheTableTexts) {
    EXPECT_EQ(BirthDateText({1941, 8, 6}), "19410806");
    EXPECT_EQ(BirthTimeText({4, 16, 0}), "041600");
    EXPECT_EQ(CoordinateValue({55, 40, true}), -5540);
    EXPECT_EQ(CoordinateValue({12, 34, true}), -1234);
    EXPECT_EQ(ZoneText({1, 0, false}), "0100E");
    EXPECT_EQ(SummerText({1, 0, false}), "+0100");

    const auto date = ReadBirthDate("19410806");
    ASSERT_TRUE(date);
    EXPECT_EQ(DateNumber(*date), 19410806);
    const auto time = ReadBirthTime("041600");
    ASSERT_TRUE(time);
    EXPECT_EQ(TimeNumber(*time), 41600);
    const TCoordinateParts south = SplitCoordinate(-5540);
    EXPECT_EQ(south.Degrees, 55);
    EXPECT_EQ(south.Minutes, 40);
    EXPECT_TRUE(south.Negative);
    EXPECT_EQ(ZoneHundredths(ReadZoneText("0100E")), -100);
    EXPECT_EQ(ZoneHundredths(ReadZoneText("0530W")), 530);
    EXPECT_EQ(SummerHundredths(ReadSummerText("+0100")), 100);
}

TEST(BirthEncodings, DigitsThatAreNoNumberAreRefusedNotReadHalfWay) {
    EXPECT_FALSE(ReadBirthDate("19x10806"));
    EXPECT_FALSE(ReadBirthTime("04:600"));
    const auto empty = ReadBirthDate("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(DateNumber(*empty), 0);
}

TEST(BirthEncodings, FarEasternZonesAndQuarterHoursKeepTheirDigits) {
    EXPECT_EQ(ZoneText({13, 0, false}), "1300E");
    EXPECT_EQ(ZoneText({12, 45, false}), "1245E");
    EXPECT_EQ(ZoneHundredths(ReadZoneText("1400E")), -1400);
    EXPECT_EQ(BirthDateText({1500, 1, 1}), "15000101");
}
