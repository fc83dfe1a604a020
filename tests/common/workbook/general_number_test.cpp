// The direct path from a number's digits to the general format must say exactly what the
// conversion through a binary value says, or the reader would show numbers differently.
#include "common/number_text.h"
#include "common/workbook/sheet_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using vortane::workbook::appendGeneralNumber;
using vortane::workbook::decodeXmlEscapes;

// Checks number texts in the general format against a reference and a fixed table, and the
// decoding of _xHHHH_ escapes. appendGeneralNumber either writes the result directly or returns
// false, which leaves the number to the conversion through a value that viaValue performs here.
// Declining is therefore allowed, but a differing text is not. The escape tests check decoding
// alone, then protecting followed by decoding, which must give the input back.
std::string viaValue(const std::string& text) {
    return vortane::FloatToStr(std::stold(text), QChar(u',')).toStdString();
}

TEST(GeneralNumber, DigitsGiveTheSameTextAsTheValue) {
    // The fixed seed lets a failing text be met again on the next run.
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> precision(1, 15);
    const char* shapes[] = {"%.*g", "%.*e", "%.*E", "%.*f"};
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        // Ample room: the longest shape, %.15f near 1e31, needs about 50 characters.
        char buf[512];
        const char* shape = shapes[i % 4];
        std::snprintf(buf, sizeof buf, shape, precision(random), v);
        const std::string text = buf;
        std::string direct;
        if (!appendGeneralNumber(direct, text, ','))
            continue; // too many digits: the reader converts these through the value
        ++checked;
        ASSERT_EQ(direct, viaValue(text)) << "text " << text;
    }
    // Skipped texts prove nothing, so more than half of the 20000 must have taken the direct path.
    EXPECT_GT(checked, 10000);
}

TEST(GeneralNumber, EdgeShapes) {
    struct Case {
        const char* text;
        bool direct;
        const char* expected;
    };
    // Needless zeros and the sign of zero are dropped, and 0.00001 switches to an exponent where
    // 0.0001 does not. Refusal depends on the digits written, not on size alone: 1E15 is accepted,
    // the same value in 16 digits is not.
    const Case cases[] = {
        {"0", true, "0"},
        {"-0.000", true, "0"},
        {"007", true, "7"},
        {".5", true, "0,5"},
        {"5.", true, "5"},
        {"+2.50", true, "2,5"},
        {"0.0001", true, "0,0001"},
        {"0.00001", true, "1E-5"},
        {"99999999999999.9", true, "99999999999999,9"},
        {"100000000000000", true, "100000000000000"},
        {"1000000000000000", false, ""}, // 16 digits: left to the real conversion
        {"1E15", true, "1E15"},
        {"1.5e-300", true, "1,5E-300"},
        {"1e-301", false, ""}, // near the subnormals the digits are not exact
        {"1e400", false, ""},
        {"1e", false, ""},
        {"-", false, ""},
        {"1.2.3", false, ""},
        {" 1", false, ""},
        {"0x10", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(appendGeneralNumber(out, c.text, ','), c.direct) << c.text;
        // After a refusal only the return value is checked, not what is left in out.
        if (c.direct) {
            EXPECT_EQ(out, c.expected) << c.text;
        }
    }
}

TEST(XmlEscapes, DecodesCharactersXmlCannotCarry) {
    struct Case {
        std::string in, out;
    };
    // D83D and DE00 are the halves of one surrogate pair and become a single four-byte UTF-8
    // character; a lone half becomes U+FFFD. An escape needs four hex digits, so _x12_ and _xGGGG_
    // stay as they are.
    const Case cases[] = {
        {"a_x000D_b", "a\rb"},
        {"_x005F_x000D_", "_x000D_"}, // an escaped underscore keeps the rest literal
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        {"_xD83D_", "\xEF\xBF\xBD"},
        {"_x00e9_", "\xC3\xA9"},
        {"_x12_", "_x12_"},
        {"_xGGGG_", "_xGGGG_"},
        {"plain_x", "plain_x"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        decodeXmlEscapes(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(XmlEscapes, ProtectedTextsDecodeToThemselves) {
    for (std::string text :
         {"x_x0041_y", "_x005F_", "__x0041__", "_x00", "plain", "_xD83D__xDE00_"}) {
        // Both calls below change the text in place, so the input is kept for the comparison.
        const std::string original = text;
        // Without this step x_x0041_y would decode to xAy.
        vortane::workbook::protectXmlEscapes(text);
        decodeXmlEscapes(text);
        EXPECT_EQ(text, original);
    }
}

} // namespace
