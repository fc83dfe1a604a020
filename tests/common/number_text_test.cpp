#include "common/number_text.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace vortane;

namespace {

// Pins the decimal separator for one test and restores the point afterwards.
struct SeparatorScope {
    explicit SeparatorScope(QChar s) { setDecimalSeparator(s); }
    ~SeparatorScope() { setDecimalSeparator(u'.'); }
};

struct FloatCase {
    const char* text;
    bool ok;
    long double value;
};

} // namespace

TEST(StrToFloat, AcceptsTheRegionalShapeOnly) {
    SeparatorScope comma(u',');
    const FloatCase cases[] = {
        {"1,5", true, 1.5L},      {"  -2,25  ", true, -2.25L},
        {"+3", true, 3},          {"1,5E3", true, 1500},
        {"1,5e-2", true, 0.015L}, {"2E+2", true, 200},
        {",5", true, 0.5L},       {"5,", true, 5},
        {",", true, 0},           {"1.5", false, 0},
        {"1,5,", false, 0},       {"", false, 0},
        {"   ", false, 0},        {"-", false, 0},
        {"1E", false, 0},         {"E5", false, 0},
        {"1 5", false, 0},        {"12a", false, 0},
        {"0x10", false, 0},       {"1e999999", false, 0},
        {"1e-99999", true, 0},    {"--1", false, 0},
        {"\t1", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = tryStrToFloat(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.ok);
        EXPECT_EQ(isFloatText(c.text), c.ok);
        if (c.ok) {
            EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(c.value), 1e-15);
        }
    }
}

TEST(StrToFloat, FollowsThePointSeparatorAndRaisesThePlatformText) {
    SeparatorScope point(u'.');
    EXPECT_EQ(StrToFloat(u"2.5"), 2.5L);
    try {
        StrToFloat(u"2,5");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'2,5' is not a valid floating point value"));
    }
}

TEST(IsNumberCell, TakesEitherMarkOnce) {
    EXPECT_TRUE(isNumberCell("1,5"));
    EXPECT_TRUE(isNumberCell("1.5"));
    EXPECT_FALSE(isNumberCell("1.5,2"));
    EXPECT_FALSE(isNumberCell("Speed"));
    EXPECT_FALSE(isNumberCell(""));
}

TEST(StrToInt, DecimalIntegersWithBlanksAndSign) {
    EXPECT_EQ(StrToInt(u"12"), 12);
    EXPECT_EQ(StrToInt(u" -7 "), -7);
    EXPECT_EQ(StrToInt(u"2147483647"), 2147483647);
    EXPECT_EQ(StrToInt(u"-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", "1.0", "2147483648", "12abc", "+", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(tryStrToInt(QString::fromLatin1(bad)).has_value());
    }
    try {
        StrToInt(u"abc");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' is not a valid integer value"));
    }
}

TEST(FloatToStr, GeneralFormat) {
    struct Case {
        long double value;
        const char* comma;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1, "1"},
        {-1, "-1"},
        {123.5L, "123,5"},
        {0.0001L, "0,0001"},
        {0.00009L, "9E-5"},
        {1e15L, "1E15"},
        {1.5e20L, "1,5E20"},
        {999999999999999.0L, "999999999999999"},
        {0.1L, "0,1"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {-1.25e-7L, "-1,25E-7"},
        {100, "100"},
        {1e14L, "100000000000000"},
        {0.1L + 0.2L, "0,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comma);
        EXPECT_EQ(FloatToStr(c.value, u','), QString::fromLatin1(c.comma));
    }
    EXPECT_EQ(FloatToStr(2.5L, u'.'), QStringLiteral("2.5"));
    EXPECT_EQ(FloatToStr(std::nanl("")), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStr(-HUGE_VALL), QStringLiteral("-INF"));
}

TEST(FloatToStr, RoundTripsThroughStrToFloat) {
    SeparatorScope comma(u',');
    for (long double v : {3.14159265358979L, -2.5e-12L, 6.02214076e23L, 42.0L}) {
        const QString text = FloatToStr(v);
        EXPECT_NEAR(static_cast<double>(StrToFloat(text) / v), 1.0, 1e-14) << text.toStdString();
    }
}

TEST(Cleanup, TchkVZptUsesTheRegionalSeparator) {
    {
        SeparatorScope comma(u',');
        EXPECT_EQ(tchkVZpt(QStringLiteral("1.5")), QStringLiteral("1,5"));
    }
    SeparatorScope point(u'.');
    EXPECT_EQ(tchkVZpt(QStringLiteral("1,5")), QStringLiteral("1.5"));
    EXPECT_EQ(probelDel(QStringLiteral(" a, b ")), QStringLiteral("a,b"));
}

TEST(FloatToStr, IgnoresTheCLibraryLocale) {
    // A Qt program runs with the user's C locale, whose printf may write a comma of its own.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    EXPECT_EQ(FloatToStr(1.5L, u','), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToStr(2.0L, u','), QStringLiteral("2"));
    EXPECT_EQ(FloatToStr(2.5e-7L, u'.'), QStringLiteral("2.5E-7"));
    std::setlocale(LC_NUMERIC, previous.c_str());
}
