// Bragg's law along its named precision paths.

#include <gtest/gtest.h>

#include "sheet/Bragg.h"

namespace {

constexpr float kCopper = 1.5406f;

TEST(Bragg, QuartzMainLineAlongEveryPath) {
    double d1 = 0, d2 = 0, d3 = 0, angle = 0, angle2 = 0;
    ASSERT_TRUE(BraggSpacingRoundedHalfAngle(kCopper, 26.64f, d1));
    ASSERT_TRUE(BraggSpacingSingleFraction(kCopper, 26.64f, d2));
    ASSERT_TRUE(BraggSpacingDouble(kCopper, 26.64, d3));
    for (double d : {d1, d2, d3}) EXPECT_NEAR(d, 3.3435, 1e-4);
    ASSERT_TRUE(BraggTwoTheta(kCopper, 3.3435f, angle));
    ASSERT_TRUE(BraggTwoThetaDouble(kCopper, 3.3435, angle2));
    EXPECT_NEAR(angle, 26.64, 1e-3);
    EXPECT_NEAR(angle2, 26.64, 1e-3);
}

// The two single-precision spacing paths round at different steps, so their
// stored values part in the last digit for some angles: each caller keeps the
// digits it always had.
TEST(Bragg, TheTwoSpacingPathsPartInTheLastDigit) {
    struct Case {
        float twoTheta;
        float roundedHalfAngle, singleFraction;
    };
    for (const Case& c : {Case{10.01f, 8.82939384f, 8.82939403f}, Case{10.05f, 8.79434162f, 8.79434137f}}) {
        double a = 0, b = 0;
        ASSERT_TRUE(BraggSpacingRoundedHalfAngle(kCopper, c.twoTheta, a));
        ASSERT_TRUE(BraggSpacingSingleFraction(kCopper, c.twoTheta, b));
        EXPECT_EQ(float(a), c.roundedHalfAngle) << c.twoTheta;
        EXPECT_EQ(float(b), c.singleFraction) << c.twoTheta;
    }
}

TEST(Bragg, NoAnswerWhereTheLawHasNone) {
    double out = 0;
    EXPECT_FALSE(BraggSpacingRoundedHalfAngle(kCopper, 0.0f, out));  // sine 0
    EXPECT_FALSE(BraggSpacingSingleFraction(kCopper, 0.0f, out));
    EXPECT_FALSE(BraggSpacingDouble(kCopper, 0.0, out));
    EXPECT_FALSE(BraggTwoTheta(kCopper, 0.0f, out));                 // d of 0
    EXPECT_FALSE(BraggTwoTheta(kCopper, kCopper / 2, out));          // lambda / 2d of 1
    EXPECT_FALSE(BraggTwoTheta(kCopper, 0.5f, out));                 // beyond 1
    EXPECT_FALSE(BraggTwoThetaDouble(kCopper, 0.0, out));
    EXPECT_FALSE(BraggTwoThetaDouble(kCopper, 0.5, out));
}

}  // namespace
