/*
 * Checks the conversions between text and numbers in both directions: strict reading under the set
 * separator, reading of cells that may carry either mark, integers, and the general format of
 * fifteen significant digits. Some functions take the separator as an argument, while StrToFloat,
 * the one-argument FloatToStr, tchkVZpt and the vote depend on the set one, which SeparatorScope
 * provides before they are called. Expected values come from tables, from a recorded data file and
 * from the C library. The tests that compare with the C library, or check independence from its
 * locale, change LC_NUMERIC for the whole process and set the previous one again at their end.
 */
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace vortane;
using vortane::testing::SeparatorScope;

namespace {

// The value counts only where ok is true; the refused rows carry a zero that is not looked at.
struct FloatCase {
    const char* text;
    bool ok;
    long double value;
};

} // namespace

// A lone separator reads as zero, and digits may be absent on either side of it. Blanks around the
// number are dropped, but a tab is refused. Too large a value is refused ("1e999999"), while too
// small a one becomes zero ("1e-99999").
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
        // The yes-or-no check has to agree with the conversion on every row, the out-of-range ones
        // included.
        EXPECT_EQ(isFloatText(c.text), c.ok);
        if (c.ok) {
            // For 1500 the tolerance is finer than the distance between neighbouring doubles, so
            // that row has to match exactly.
            EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(c.value), 1e-15);
        }
    }
}

// The comma accepted in the test above is refused once the point is set. The throwing form puts
// the refused text, in quotes, into its message.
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

// No separator is set here, because a cell is taken with either mark. Two marks in one text, even
// different ones, make it no number.
TEST(IsNumberCell, TakesEitherMarkOnce) {
    EXPECT_TRUE(isNumberCell("1,5"));
    EXPECT_TRUE(isNumberCell("1.5"));
    EXPECT_FALSE(isNumberCell("1.5,2"));
    EXPECT_FALSE(isNumberCell("Speed"));
    EXPECT_FALSE(isNumberCell(""));
}

// A comma is read as a decimal mark and never as a thousands mark, so "1,234" is a Comma number. A
// whole number stays Plain even with an exponent, as "1E5" does.
TEST(NumberMark, TellsWhichMarkANumberCarries) {
    struct Case {
        const char* text;
        NumberMark kind;
    };
    const Case cases[] = {
        {"1.5", NumberMark::Point},    {" -0,25 ", NumberMark::Comma}, {"1,234", NumberMark::Comma},
        {"2.5E-3", NumberMark::Point}, {",5", NumberMark::Comma},      {"1999", NumberMark::Plain},
        {"1E5", NumberMark::Plain},    {"+7", NumberMark::Plain},      {"1.5,2", NumberMark::None},
        {"1.2.3", NumberMark::None},   {"Speed", NumberMark::None},    {"1.5 m", NumberMark::None},
        {"", NumberMark::None},        {"1e99999", NumberMark::None}, // beyond the range: no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberMarkOf(c.text), c.kind);
        EXPECT_EQ(isNumberCell(c.text), c.kind != NumberMark::None);
        for (QChar mark : {QChar(u'.'), QChar(u',')}) {
            // A Plain number reads under both marks, a marked one only under its own: "1.5" passes
            // for the point and fails for the comma.
            const bool expected = c.kind == NumberMark::Plain ||
                                  (c.kind == NumberMark::Point && mark == u'.') ||
                                  (c.kind == NumberMark::Comma && mark == u',');
            EXPECT_EQ(isNumberUnder(c.kind, mark), expected) << "under " << char(mark.unicode());
            // The kind has to foretell what the real conversion does. Changing what numberMarkOf
            // accepts without changing tryStrToDouble breaks this agreement.
            EXPECT_EQ(isNumberUnder(c.kind, mark), tryStrToDouble(c.text, mark).has_value())
                << "under " << char(mark.unicode());
        }
    }
}

// Only texts that carry a mark have a vote. For "1", "2", "3", "4,5" the count is one comma to no
// point, so the comma wins against a user's point. No votes at all is a tie as well.
TEST(DecimalMarkVote, TheMarkMostNumbersCarryTheUsersOnATie) {
    struct Case {
        const char* name;
        std::vector<const char*> texts;
        QChar user;
        QChar mark;
    };
    const Case cases[] = {
        {"comma numbers, a point header, point user", {"1.5", "2,5", "3,5"}, u'.', u','},
        {"point numbers, a comma header, comma user", {"1,5", "2.5", "3.5"}, u',', u'.'},
        {"commas only, point user", {"A", "0,5", "1,5"}, u'.', u','},
        {"points only, comma user", {"A", "0.5", "1.5"}, u',', u'.'},
        {"a tie is the user's, comma", {"1.5", "2,5"}, u',', u','},
        {"a tie is the user's, point", {"1.5", "2,5"}, u'.', u'.'},
        {"whole numbers do not count", {"1", "2", "3", "4,5"}, u'.', u','},
        {"no mark at all is the user's", {"T", "1", "1999"}, u',', u','},
        {"a separator of neither kind gives the point", {"T", "1"}, QChar(0x066B), u'.'},
        {"texts that are no number do not count", {"a.b", "c.d", "1,5"}, u'.', u','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's separator is set before the vote is made, since a tie falls back on it.
        SeparatorScope user(c.user);
        DecimalMarkVote vote;
        for (const char* t : c.texts)
            vote.add(numberMarkOf(t));
        EXPECT_EQ(vote.mark(), c.mark);
    }
}

// The range is that of a 32-bit int: 2147483647 is taken, and 2147483648 gives no value instead of
// wrapping round. A sign without digits is refused.
TEST(StrToInt, DecimalIntegersWithBlanksAndSign) {
    EXPECT_EQ(StrToInt(u"12"), 12);
    EXPECT_EQ(StrToInt(u" -7 "), -7);
    EXPECT_EQ(StrToInt(u"2147483647"), 2147483647);
    // The lowest int is written as a difference because 2147483648 does not fit an int, so its
    // negation would have a wider type.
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

// Fifteen significant digits are kept and trailing zeros dropped, which turns 0.1 + 0.2 into
// "0,3". The exponent form starts at 1E15 and below 0.0001: 999999999999999 and 0,0001 are still
// written out, 0.00009 becomes "9E-5". Negative zero loses its sign.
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
        // The ratio makes the tolerance relative, so 6E23 and 2.5E-12 are held to the same
        // measure. Rounding to fifteen digits costs at most 5 parts in 10^15, which lies within
        // it.
        EXPECT_NEAR(static_cast<double>(StrToFloat(text) / v), 1.0, 1e-14) << text.toStdString();
    }
}

TEST(Cleanup, TchkVZptUsesTheRegionalSeparator) {
    {
        // The inner block ends the comma scope before the point scope begins, so the two settings
        // do not overlap.
        SeparatorScope comma(u',');
        EXPECT_EQ(tchkVZpt(QStringLiteral("1.5")), QStringLiteral("1,5"));
    }
    SeparatorScope point(u'.');
    EXPECT_EQ(tchkVZpt(QStringLiteral("1,5")), QStringLiteral("1.5"));
    // Blanks go from the inside too, not only from the ends.
    EXPECT_EQ(probelDel(QStringLiteral(" a, b ")), QStringLiteral("a,b"));
}

TEST(FloatToStr, IgnoresTheCLibraryLocale) {
    // A Qt program runs with the user's C locale, whose printf may write a comma of its own.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale is not installed and nothing was changed, so skipping
    // here needs no restoring. The previous name was copied into a string because a later
    // setlocale call may overwrite the text it returned.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    EXPECT_EQ(FloatToStr(1.5L, u','), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToStr(2.0L, u','), QStringLiteral("2"));
    EXPECT_EQ(FloatToStr(2.5e-7L, u'.'), QStringLiteral("2.5E-7"));
    std::setlocale(LC_NUMERIC, previous.c_str());
}

namespace {

// Values are kept as long double, so cases that no double can hold keep their full precision.
struct GeneralFormatCase {
    long double value;
    std::string text; // with the comma separator
};

// The recorded cases: "<value in hexadecimal floating point>\t<text>" per line.
std::vector<GeneralFormatCase> generalFormatCases() {
    std::vector<GeneralFormatCase> cases;
    std::ifstream in(VORTANE_TEST_DATA "/number_text/general_format.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        // The bool doubles as an offset that steps over the minus sign, and the sign is put back
        // by negation, which also keeps a negative zero. The hexadecimal digits give the binary
        // value with no decimal rounding; in this format from_chars takes no "0x" in front.
        const bool negative = line[0] == '-';
        long double v = 0;
        const auto res =
            std::from_chars(line.data() + negative, line.data() + tab, v, std::chars_format::hex);
        // Ending exactly at the tab shows that the whole field was read. It is an EXPECT because
        // the ASSERT macros return without a value and cannot stand in a function that returns
        // one.
        EXPECT_EQ(res.ptr, line.data() + tab) << line;
        cases.push_back({negative ? -v : v, line.substr(tab + 1)});
    }
    return cases;
}

// Derives the point form from the recorded comma form, so that one data file serves both
// separators.
std::string withPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

TEST(FloatToStr, KeepsEveryRecordedTextByteForByte) {
    const std::vector<GeneralFormatCase> cases = generalFormatCases();
    // A data file that cannot be opened yields an empty list, and the loop below would then pass
    // without checking anything.
    ASSERT_GT(cases.size(), 8000u);
    for (const GeneralFormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(FloatToStr(c.value, u',').toStdString(), c.text);
        ASSERT_EQ(FloatToStr(c.value, u'.').toStdString(), withPoint(c.text));
        const auto asDouble = static_cast<double>(c.value);
        // The double overload can be held to the recorded text only if the value survives the
        // narrowing. 0.1L does not: the nearest double is another number.
        if (static_cast<long double>(asDouble) == c.value) {
            // The "x" in front shows that the text is appended and that what the string held
            // before stays.
            std::string appended = "x";
            appendFloatToStr(appended, asDouble, u',');
            ASSERT_EQ(appended, "x" + c.text);
        }
    }
}

TEST(FloatToStr, AppendedTextTakesAnySeparatorAndTheSpecialValues) {
    std::string out;
    appendFloatToStr(out, 2.5, QChar(0x066B)); // the Arabic decimal separator, two UTF-8 bytes
    // The literal is split because a 5 directly after \xAB would be taken as one more digit of the
    // hexadecimal escape.
    EXPECT_EQ(out, "2\xD9\xAB"
                   "5");
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 0.0, -0.0, 12.0}) {
        out.clear();
        appendFloatToStr(out, v, u',');
        EXPECT_EQ(QString::fromStdString(out), FloatToStr(v, u','));
    }
}

namespace {

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

} // namespace

// Neither the exponent nor the number of digits decides alone: a 1 with 4000 zeros and "E-3998" is
// 100. Too large gives no value, too small gives a zero that keeps its sign. The limits differ by
// type, so a 1 with 4000 zeros fits the extended value but not the double.
TEST(StrToFloat, OutOfRangeIsDecidedByTheValueWhateverTheNotation) {
    SeparatorScope comma(u',');
    struct Case {
        std::string text;
        std::optional<long double> extended; // tryStrToFloat
        std::optional<double> asDouble;      // tryStrToDouble, numberCellValue
    };
    const std::optional<long double> none;
    const std::optional<double> noDouble;
    // The extended edges are those of the 80-bit long double, whose largest value is about
    // 1.1897E4932; with a narrower or wider type these rows would not hold. At the lower edge of
    // the double the smallest subnormal is about 4.94E-324 and half of it 2.47E-324, so 2E-324
    // falls to zero and 3E-324 rises to that subnormal.
    const Case cases[] = {
        // 10^4999 written with a negative exponent is beyond every range.
        {"1" + repeated('0', 5000) + "E-1", none, noDouble},
        // 10^-5001 written without exponent underflows to zero.
        {"0," + repeated('0', 5000) + "1", 0.0L, 0.0},
        {"-0," + repeated('0', 5000) + "1", -0.0L, -0.0},
        {"1E-5000", 0.0L, 0.0},
        {"1E5000", none, noDouble},
        // Leading and trailing zeros move nothing.
        {"0," + repeated('0', 4999) + "1E4999", 0.1L, 0.1},
        {repeated('0', 6000) + "12,5" + repeated('0', 6000), 12.5L, 12.5},
        {"1" + repeated('0', 4000), 1e4000L, noDouble},
        {"1" + repeated('0', 4000) + "E-3998", 100.0L, 100.0},
        {"0," + repeated('0', 4000) + "25E4001", 2.5L, 2.5},
        // Exponents of many digits.
        {"1E+0000000000000000000000000005", 1e5L, 1e5},
        {"1E-99999999999999999999999", 0.0L, 0.0},
        {"1E99999999999999999999999", none, noDouble},
        {"0E99999999999999999999999", 0.0L, 0.0},
        {"0," + repeated('0', 30) + "E99999999999999999999999", 0.0L, 0.0},
        // Long mantissas inside the range.
        {"3," + repeated('3', 3000) + "E2", 333.333333333333333333333L, 3.0 + 1.0 / 3.0 + 330},
        {"9" + repeated('9', 5000) + "E-5001", 1.0L, 1.0},
        // The edges of the double: its largest value, its subnormals, what rounds to zero.
        {"1,7976931348623157E308", 1.7976931348623157e308L, 1.7976931348623157e308},
        {"1,8E308", 1.8e308L, noDouble},
        {"1E-320", 1e-320L, 1e-320},
        {"2E-324", 2e-324L, 0.0},
        {"3E-324", 3e-324L, 4.9406564584124654e-324},
        // The edges of the extended range.
        {"1,18E4932", 1.18e4932L, noDouble},
        {"1,19E4932", none, noDouble},
        {"1E-4940", 1e-4940L, 0.0},
        {"1E-4960", 0.0L, 0.0},
    };
    for (const Case& c : cases) {
        // Some texts run to thousands of digits; a failure shows only the first and last thirty
        // bytes of those.
        SCOPED_TRACE(c.text.size() > 60
                         ? c.text.substr(0, 30) + "…" + c.text.substr(c.text.size() - 30)
                         : c.text);
        const QString text = QString::fromStdString(c.text);
        const std::optional<long double> extended = tryStrToFloat(text);
        ASSERT_EQ(extended.has_value(), c.extended.has_value());
        if (extended) {
            EXPECT_EQ(*extended, *c.extended);
            // Zero and negative zero compare equal, so the sign has to be checked separately.
            EXPECT_EQ(std::signbit(*extended), std::signbit(*c.extended));
        }
        EXPECT_EQ(isFloatText(c.text), c.extended.has_value());
        // Being a number cell follows the extended range. "1E4000" written out with its zeros
        // passes here although numberCellValue has no double for it, so a true answer does not
        // promise a double.
        EXPECT_EQ(isNumberCell(c.text), c.extended.has_value());
        for (std::optional<double> d : {tryStrToDouble(c.text, u','), numberCellValue(c.text)}) {
            ASSERT_EQ(d.has_value(), c.asDouble.has_value());
            if (d) {
                EXPECT_EQ(*d, *c.asDouble);
                EXPECT_EQ(std::signbit(*d), std::signbit(*c.asDouble));
            }
        }
    }
}

TEST(StrToDouble, CorrectlyRoundedAsTheCLibraryReadsIt) {
    // The C library's strtod under the C locale is the independent reference.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(1251);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        // Every tenth text has up to 800 digits and the others up to 25, which covers both long
        // mantissas and everyday ones.
        const int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 800 : 25));
        // The point may fall before the first digit. When it equals the digit count the loop never
        // reaches it, and the text has no point at all.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point)
                text.push_back('.');
            text.push_back(static_cast<char>('0' + random() % 10));
        }
        if (random() % 2) {
            text.push_back('e');
            // The remainder is made an int before 330 is taken off; as an unsigned value it would
            // wrap instead of going negative. The exponents run from -330 to 329, past both ends
            // of the double.
            text += std::to_string(static_cast<int>(random() % 660) - 330);
        }
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        const std::optional<double> read = tryStrToDouble(text, u'.');
        // strtod answers an overflow with infinity, where tryStrToDouble gives no value. An
        // underflow to zero is finite and is compared like the rest.
        if (!std::isfinite(expected)) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(*read, expected);
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        ASSERT_EQ(numberCellValue(comma), expected);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(StrToDouble, RoundsOnceNotThroughTheExtendedValue) {
    // Read as an extended value first, this text lands exactly halfway between two doubles and
    // rounds to the even one; its value lies above that half, so the double above is the one.
    const std::string text = "1.00000000000000011102230246251565405";
    const double below = 1.0, above = std::nextafter(1.0, 2.0);
    // Confirms the premise: read through long double, the text does end at 1.0. Without that, the
    // two checks below would say nothing about rounding once.
    ASSERT_EQ(static_cast<double>(std::stold(text)), below);
    EXPECT_EQ(tryStrToDouble(text, u'.'), above);
    EXPECT_EQ(numberCellValue(text), above);
}

TEST(Messages, QuoteAtMostSixtyCharactersOfTheContent) {
    EXPECT_EQ(quotedContent(u"short"), QStringLiteral("short"));
    const QString sixty(60, u'x');
    EXPECT_EQ(quotedContent(sixty), sixty);
    // The sixty-first character makes the difference: the first sixty stay and an ellipsis follows
    // them.
    EXPECT_EQ(quotedContent(sixty + u'y'), sixty + QChar(0x2026));
    // A character outside the basic plane is one character, never cut in half.
    QString wide;
    for (int k = 0; k < 61; ++k)
        wide += QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString quoted = quotedContent(wide);
    // Each of these characters takes two UTF-16 units, so sixty of them and the ellipsis make 60 *
    // 2 + 1 = 121. Index 119 is then the second half of the sixtieth character.
    EXPECT_EQ(quoted.size(), 121);
    EXPECT_TRUE(quoted.at(119).isLowSurrogate());
    EXPECT_EQ(quoted.back(), QChar(0x2026));

    const QString garbage(3000, u'G');
    // The plus sign turns each lambda into a plain function pointer; as two different closure
    // types they could not share one list.
    for (auto conversion : {+[](const QString& t) { (void)StrToInt(t); },
                            +[](const QString& t) { (void)StrToFloat(t); }}) {
        try {
            conversion(garbage);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(u'\'' + QString(60, u'G') + QChar(0x2026) + u'\''))
                << e.message().left(100).toStdString();
            // The quoted part takes 63 characters with its quotes and ellipsis, and the longer
            // ending, " is not a valid floating point value", takes 36, which makes 99.
            EXPECT_LT(e.message().size(), 100);
        }
    }
}

TEST(FloatToStr, DoublesRoundedAsTheCLibraryRoundsThem) {
    // printf under the C locale rounds the exact binary value: the independent reference for the
    // fifteen digits, whichever way the text was found.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    std::mt19937_64 random(1252);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = random();
        // The mask keeps the sign and the fraction bits and clears the exponent, which is then set
        // between 993 and 1052, that is 2^-30 to 2^29. The even rounds keep their random bits and
        // so reach over the whole range.
        if (i % 2) // most of them near 1, where measured values live
            bits = (bits & 0x800FFFFFFFFFFFFFULL) | ((1023ULL + random() % 60 - 30) << 52);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // NaN and infinity have no digits to compare. Zero is left out because printf writes the
        // sign of a negative zero and FloatToStr does not.
        if (!std::isfinite(v) || v == 0)
            continue;
        char buf[64];
        // One digit before the point and fourteen after it make the fifteen of the general format.
        std::snprintf(buf, sizeof buf, "%.14e", v);
        // d.dddddddddddddde±x → the general format's digits and exponent
        std::string digits;
        const char* p = buf;
        const bool negative = *p == '-';
        p += negative;
        for (; *p != 'e'; ++p)
            if (*p != '.')
                digits.push_back(*p);
        const int exponent = std::atoi(p + 1);
        // The general format drops trailing zeros, so they go here too; one digit always stays.
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const QString text = FloatToStr(v, u'.');
        SCOPED_TRACE(buf);
        QString mantissa = text;
        int shownExponent = 0;
        // A text without an E has the exponent 0, and its whole length is the mantissa.
        if (const qsizetype e = text.indexOf(u'E'); e >= 0) {
            shownExponent = text.mid(e + 1).toInt();
            mantissa = text.left(e);
        }
        if (mantissa.startsWith(u'-'))
            mantissa.remove(0, 1);
        ASSERT_EQ(text.startsWith(u'-'), negative);
        // Both say the same number: compare the digits and the magnitude.
        QString shownDigits = mantissa;
        // The point goes first so that the zeros on both sides of it form one run: "0.00123"
        // becomes "000123" and then "123". Zeros at the end of a whole number such as "1200" go as
        // well, since printf's digits were cut the same way.
        shownDigits.remove(u'.');
        while (shownDigits.size() > 1 && shownDigits.startsWith(u'0'))
            shownDigits.remove(0, 1);
        while (shownDigits.size() > 1 && shownDigits.endsWith(u'0'))
            shownDigits.chop(1);
        ASSERT_EQ(shownDigits.toStdString(), digits);
        const qsizetype point = mantissa.indexOf(u'.');
        const qsizetype integerDigits = point < 0 ? mantissa.size() : point;
        // The power of ten of the first digit that is not zero. In "0.00123" that digit stands at
        // index 4, which gives -(4 - 1) = -3; "123.5" has three digits before the point, which
        // gives 2.
        const int magnitude =
            mantissa.startsWith(u"0.")
                ? -static_cast<int>(mantissa.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) -
                                    1)
                : static_cast<int>(integerDigits - 1);
        ASSERT_EQ(magnitude + shownExponent, exponent);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}
