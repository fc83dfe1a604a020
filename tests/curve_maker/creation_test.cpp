/*
 * Checks the curve maker's calculation without opening a window. Three field texts go through
 * planSampling into a SamplingPlan, sampleX turns an index below plan.count into an abscissa,
 * evaluateAt gives the ordinate there, and creationLines writes the formula and its ordinates as
 * text. The later tests check which word of a formula is named as unreadable and how that text
 * joins the evaluator's message. Number texts depend on the decimal separator, so tests that read
 * or write fractions hold a SeparatorScope while they run.
 */
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vortane::curve_maker;
using vortane::testing::SeparatorScope;

namespace {

// Points are compared as texts because a value such as -9.9 has no exact binary form. The texts
// follow the separator in force, so the caller must have set it.
std::vector<QString> sampleTexts(const SamplingPlan& plan) {
    std::vector<QString> xs;
    for (long long i = 0; i < plan.count; ++i)
        xs.push_back(vortane::FloatToStr(sampleX(plan, i)));
    return xs;
}

// An empty result means that a plan was made, even one with badStep set. Only vortane::Error is
// caught; another exception would fail the test.
QString planError(const char* from, const char* to, const char* step) {
    try {
        planSampling(QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(step));
    } catch (const vortane::Error& e) {
        return e.message();
    }
    return QString();
}

} // namespace

// The count is the number of whole steps that fit into the interval, plus one for the start: -10
// to 10 by 3 gives 20 / 3 = 6.67, so 6 + 1 = 7 points.
TEST(PlanSampling, CountsThePointsOfTheInterval) {
    SeparatorScope comma(u',');
    const struct {
        const char* from;
        const char* to;
        const char* step;
        bool exchanged;
        // Set, with a count of 0, for a negative step or one longer than the interval. A step
        // equal to the interval is still good: 20 over -10 to 10 gives the two ends.
        bool badStep;
        long long count;
    } cases[] = {
        {"-10", "10", "1", false, false, 21},
        {"10", "-10", "1", true, false, 21},
        {"-10", "10", "3", false, false, 7},
        {"-10", "10", "20", false, false, 2},
        {"-10", "10", "21", false, true, 0},
        {"-10", "10", "-1", false, true, 0},
        {"5", "5", "1", false, true, 0},
        {"-10", "10", "0,1", false, false, 201},
        // 0,001 / 0,00001 rounds just below 100 in extended precision: the end is not a point.
        {"0", "0,001", "0,00001", false, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " step " + c.step);
        const SamplingPlan plan = planSampling(QString::fromUtf8(c.from), QString::fromUtf8(c.to),
                                               QString::fromUtf8(c.step));
        EXPECT_EQ(plan.exchanged, c.exchanged);
        EXPECT_EQ(plan.badStep, c.badStep);
        EXPECT_EQ(plan.count, c.count);
    }
}

// Ends given in falling order still yield rising points: 10 to -10 by 3 starts at -10 and stops at
// -10 + 6 * 3 = 8, since 11 would pass the upper end.
TEST(PlanSampling, PointsStartAtTheLowerEnd) {
    SeparatorScope comma(u',');
    EXPECT_EQ(sampleTexts(planSampling(u"10", u"-10", u"3")),
              (std::vector<QString>{"-10", "-7", "-4", "-1", "2", "5", "8"}));
    const std::vector<QString> tenths = sampleTexts(planSampling(u"-10", u"10", u"0,1"));
    // Stops the test on a wrong size, because the indexes below reach 200 and would read past a
    // shorter vector.
    ASSERT_EQ(tenths.size(), 201U);
    EXPECT_EQ(tenths[0], "-10");
    EXPECT_EQ(tenths[1], "-9,9");
    EXPECT_EQ(tenths[100], "0");
    EXPECT_EQ(tenths[200], "10");
    EXPECT_EQ(sampleTexts(planSampling(u"0", u"0,001", u"0,00001"))[1], "1E-5");
}

TEST(PlanSampling, RefusesFieldsThatAreNotNumbersAndAStepOfZero) {
    SeparatorScope comma(u',');
    // The end of the interval is read first.
    EXPECT_EQ(planError("a", "b", "1"), "'b' is not a valid floating point value");
    EXPECT_EQ(planError("a", "1", "1"), "'a' is not a valid floating point value");
    // With the comma in force the point is no separator, so the whole text is refused.
    EXPECT_EQ(planError("0", "1", "1.5"), "'1.5' is not a valid floating point value");
    EXPECT_EQ(planError("-10", "10", "0"), "Floating point division by zero");
    // An interval of length 0 with a step of 0 is 0 / 0, an invalid operation, while 20 / 0 above
    // is a division by zero; hence the two messages.
    EXPECT_EQ(planError("5", "5", "0"), "Invalid floating point operation");
    // This step would ask for about 10^12 points and is refused; the next one asks for about a
    // million and is accepted.
    EXPECT_NE(planError("0", "1", "1E-12"), "");
    EXPECT_EQ(planError("0", "1", "0,000001"), "");
}

TEST(Creation, DefaultFieldsGiveTheParabola) {
    SeparatorScope comma(u',');
    const SamplingPlan plan = planSampling(u"-10", u"10", u"1");
    std::vector<long double> ys;
    for (long long i = 0; i < plan.count; ++i)
        ys.push_back(evaluateAt("x^2", sampleX(plan, i)));
    const QStringList lines = creationLines("x^2", ys);
    // One line holds the formula and 21 hold the ordinates, so point i stands at lines[i + 1]: x =
    // 0 is point 10 and is found at lines[11].
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "x^2");
    EXPECT_EQ(lines[1], "100");
    EXPECT_EQ(lines[2], "81");
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[21], "100");
}

TEST(Creation, ValuesAreWrittenInTheGeneralFormat) {
    SeparatorScope comma(u',');
    EXPECT_EQ(creationLines("f", {1e20L, 0.5L, -2.25L, 1e-5L}),
              (QStringList{"f", "1E20", "0,5", "-2,25", "1E-5"}));
    // The number's text replaces x in either case without parentheses around it, so a negative
    // value brings its minus sign directly behind the operator.
    EXPECT_EQ(substituteX("2&x+X", -1.5L), "2&-1,5+-1,5");
    EXPECT_EQ(evaluateText("(x", 3), "0");
    EXPECT_THROW(evaluateAt("-x", -10), vortane::Error);
}

// ---- words the evaluator cannot read ----------------------------------------------------------

namespace {

const QString unknown = QStringLiteral(
    "is neither x nor a function. The functions are sin, cos, tan, ctg, log, sinh and cosh, each "
    "with a blank after its name, as in 2sin x+1.");

// The pattern holds %1 three times, and a single arg call fills them all.
QString noBlank(const char* name) {
    return QStringLiteral("'%1' needs a blank after its name: write %1 x or %1 (x+1).")
        .arg(QLatin1String(name));
}

// The message a formula fails with at x, as the window shows it before its full stop.
QString failureAt(const QString& formula, long double x) {
    try {
        (void)evaluateAt(formula, x);
    } catch (const vortane::Error& e) {
        // The formula is passed along because the word is looked up there: the evaluator's message
        // may already hold a number in place of x, as in 'sin100'.
        return formulaErrorText(formula, e.message());
    }
    return QString();
}

} // namespace

TEST(FormulaWords, TheFirstWordTheEvaluatorCannotReadIsNamed) {
    const struct {
        const char* formula;
        // Empty when no word is to be named. That does not mean the formula can be evaluated:
        // "x**2" has an empty text here and still fails in the next test.
        QString text;
    } cases[] = {
        // Words it reads: x in either case, the functions followed by their blank.
        {"x^2", {}},
        {"2sin x+1", {}},
        {"sin (x)*x", {}},
        {"xsin x", {}},
        {"2X", {}},
        {"cosh x-sinh x+tan x*ctg x/log x", {}},
        {"sin sin x", {}}, // read as words; it fails on its empty operand, as designed
        {"x + 1", {}},
        {"x**2", {}},
        {"", {}},
        // Words it cannot read.
        {"sin(x)*x", noBlank("sin")},
        {"sinx", noBlank("sin")},
        {"2cosh(x)", noBlank("cosh")},
        {"3x*log", noBlank("log")},
        {"sqrt(x)", "'sqrt' " + unknown},
        {"foo+1", "'foo' " + unknown},
        {"x+exp x", "'exp' " + unknown},
        {"2e", "'e' " + unknown},
        {"xy", "'xy' " + unknown},
        {"sin(x)+foo", noBlank("sin")}, // the first one
        {"Sin x", "'Sin' is no function: function names are written in lower case, as in sin x."},
        {"SINH x",
         "'SINH' is no function: function names are written in lower case, as in sinh x."},
        {"2\u0445+1", "'\u0445' is typed with a Cyrillic letter: type the Latin x."},
        {"\u0425^2", "'\u0425' is typed with a Cyrillic letter: type the Latin x."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(unknownWordText(QString::fromUtf8(c.formula)), c.text);
    }
    EXPECT_EQ(formulaFunctions(),
              (QStringList{"sin", "cos", "tan", "ctg", "log", "sinh", "cosh"}));
}

TEST(FormulaWords, TheEvaluatorsMessageComesFirstAndOthersStayAsTheyAre) {
    SeparatorScope point(u'.');
    const struct {
        const char* formula;
        long double x;
        // The evaluator's message has no full stop when it stands alone. It gets one only when a
        // second line naming the word follows, and that line brings its own.
        QString message;
    } cases[] = {
        {"sin(x)*x", -10, "'sin100' is not a valid floating point value.\n" + noBlank("sin")},
        {"sqrt(x)", 4, "'sqrt4' is not a valid floating point value.\n'sqrt' " + unknown},
        {"foo+1", 1, "'' is not a valid floating point value.\n'foo' " + unknown},
        // Failures that hold no such word keep the evaluator's message alone.
        {"x**2", 1, "'' is not a valid floating point value"},
        {"x + 1", 1, "'' is not a valid floating point value"},
        {"2^-1", 1, "'' is not a valid floating point value"},
        {"sin sin x", 1, "'' is not a valid floating point value"},
        {"-x", -3, "'-' is not a valid floating point value"},
        {"x^2+1", 0.00001L, "'' is not a valid floating point value"},
        {"1/x", 0, "Floating point division by zero"},
        {"log x", -1, "Invalid floating point operation"},
        // A word the evaluator cannot read does not change a floating-point message.
        {"1/0+foo", 1, "Floating point division by zero"},
        // Formulas that work.
        {"sin (x)*x", 1, QString()},
        {"2sin x+1", 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(failureAt(QString::fromUtf8(c.formula), c.x), c.message);
    }
}
