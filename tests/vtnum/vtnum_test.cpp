#include "vtnum/vtnum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Vtnum, TextCleanup) {
    EXPECT_EQ(ProbelDel(" 1 2,5 "), "12,5");
    EXPECT_EQ(ProbelDel("   "), "");
    EXPECT_EQ(TchkVZpt("1.5"), "1,5");
    EXPECT_EQ(TchkVZpt("1,5", '.'), "1.5");
    EXPECT_EQ(TchkVZpt("a.b,c", ','), "a,b,c");
}

TEST(Vtnum, Extrema) {
    const TArray v{-7, 3, 5, -1};
    EXPECT_EQ(Maxa(v, 4), 7);
    EXPECT_EQ(Maxm(v, 4), 5);
    EXPECT_EQ(Mina(v, 4), -7);
    EXPECT_EQ(Maxm(v, 2), 3);        // only the first count elements
    EXPECT_EQ(Maxa(v, 99), 7);       // a count beyond the array is cut to it
    EXPECT_EQ(Maxa(TArray{}, 0), 0); // empty range: 0
    EXPECT_EQ(Maxm(TArray{}, 0), 0);
    EXPECT_EQ(Mina(v, 0), 0);
}

TEST(Vtnum, ScalingNeverLeavesTheChart) {
    const TArray v{-4, 0, 2, 4};
    EXPECT_DOUBLE_EQ(Normir(v, 0, 4), -1);
    EXPECT_DOUBLE_EQ(Normir(v, 2, 4), 0.5);
    EXPECT_DOUBLE_EQ(NormirMM(v, 0, 4, -4), -1);
    EXPECT_DOUBLE_EQ(NormirMM(v, 3, 4, -4), 1);
    EXPECT_DOUBLE_EQ(NormirMM(v, 2, 4, -4), 0.5);

    const double inf = std::numeric_limits<double>::infinity();
    const TArray zeros{0, 0};
    EXPECT_EQ(Normir(zeros, 1, Maxa(zeros, 2)), 0); // a column of zeros
    EXPECT_EQ(NormirMM(v, 1, 2, 2), 0);             // equal bounds
    EXPECT_EQ(Normir(v, 9, 4), 0);                  // index beyond the array
    EXPECT_EQ(Normir(v, 0, inf), 0);
    EXPECT_EQ(Normir(TArray{std::nan("")}, 0, 1), 0);
}
