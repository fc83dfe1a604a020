// The compiled evaluator against the previous, text-rewriting one: the same result text, the same
// value and the same message for every formula at every x.
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"
#include "curve_maker/my_math.h"
#include "tests/curve_maker/previous_evaluator/previous_evaluator.h"
#include "tests/curve_maker/previous_evaluator/random_formula.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <random>
#include <string>
#include <vector>

using vortane::curve_maker::CurveFormula;
using vortane::curve_maker::sampleX;
using vortane::testing::SeparatorScope;

namespace {

template <typename F> QString outcome(F f) {
    try {
        return f();
    } catch (const vortane::Error& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

// A value exactly, sign of zero included.
QString bits(long double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

struct Outcomes {
    QString text, value;
};

Outcomes previous(const QString& formula, long double x) {
    return {outcome([&] { return PreviousEvaluator::evaluateText(formula, x); }),
            outcome([&] { return bits(PreviousEvaluator::evaluateAt(formula, x)); })};
}

Outcomes compiled(const CurveFormula& f, long double x) {
    return {outcome([&] { return f.textAt(x); }), outcome([&] { return bits(f.valueAt(x)); })};
}

// Compares one formula at the given x's; returns the first difference, or "".
QString difference(const QString& formula, const std::vector<long double>& xs) {
    const CurveFormula f(formula);
    for (long double x : xs) {
        const Outcomes want = previous(formula, x);
        const Outcomes got = compiled(f, x);
        if (got.text != want.text || got.value != want.value)
            return QStringLiteral("'%1' at %2 (separator %3): %4 / %5 instead of %6 / %7")
                .arg(formula, vortane::FloatToStr(x), vortane::decimalSeparator(), got.text,
                     got.value, want.text, want.value);
    }
    return QString();
}

long double at(const char* x) {
    return vortane::StrToFloat(QString::fromUtf8(x));
}

} // namespace

// The formulas of the evaluator's own tests, which pin its results and messages, and the ones the
// benchmarks time, each at the x's that show their edge cases.
TEST(CompiledExpr, MatchesThePreviousEvaluatorOnTheRecordedCases) {
    const char* const formulas[] = {
        "x^2", "-x^2", "-x", "0-x", "-1*x", "2x^2", "3x(x+1)", "(x+1)(x-1)", "x(x+1)", "2X",
        "2,5*x", ",5x", "x+,5", "x^0,5", "1/2x", "1\\2x", "sin x", "sin (x)", "sin -x", "2sin x",
        "sin (sin x)", "log x", "cosh x", "sinh x", "tan x", "2^(-1)", "1/3*3", "x^30", "x^31",
        "x^(-31)", "(x", "(x)", "(x)+1", "", "x)+(x", "2^3^2", "8-2+1", "8/4/2", "sin x^2",
        "sin 2x", "sin x+1", "sin 2*x", "cosh x+sin x", "sin x+cosh x-sinh x", "cosh sin x",
        "sinh x*cos x", "0^0", "(0-2)^3", "x/3", "x*0,0001", "x/100000", "x*2", "x/4", "x + 1",
        "2^-1", "sin sin x", "sin(x)", "SIN x", "2.5*x", "y+x", "x^2+1", "1/x", "ctg x", "x^(-1)",
        "x/0", "log -x", "(0-8)^0,5", "x^5000", "0,5^(-16384)", "x^(-4940)", "x^(-5000)",
        "x^(-0,5)", "x^(-10000000000)", "10^4932,5", "cosh -x", "x)))+(((x", "x^3000",
        "x^(-20)", "x/1000000", "x+.5", "x^0.5", "2,5*x", "2sin x^2+3x(x+1)-log x",
        "x^3/3-2x^2+cos x", "x^2+3x-1", "sin x*cosh x", "(x+1)(x-1)/4", "2^(-1)*x",
        "log x+tan 0", "x(x+1)\\2", "1,x", "-(x)", "(-(x))", "xx", "x,5", "-sin x", "1,sin x",
        "2E3", "xE3", "x-~x", "--x", "x^2^0,5", "(((x)))", "()x()", "))((", "-0", "-0*x",
        // A minus sign before x, a result or a group: a number's '~' or a subtraction.
        "-(x+1)", "2*-x", "-x/3", "1--x", "(-x)^2", "-x^3", "-(1-x)", "-(x-1)*2", "x-x", "0-(-x)",
        "sin -(x-2)", "2--(x-3)"};
    const char* const xs[] = {"-10",     "-3",  "-1",        "0",         "0,00001",
                              "0,00002", "0,1", "0,5",       "1",         "2",
                              "2,5",     "3",   "100",       "1000",      "20000",
                              "7",       "10",  "123456,75", "500000000000000"};
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        SeparatorScope scope(sep);
        std::vector<long double> values;
        {
            SeparatorScope comma(u',');
            for (const char* x : xs)
                values.push_back(at(x));
        }
        for (const char* formula : formulas) {
            QString f = QString::fromUtf8(formula);
            if (sep == u'.')
                f.replace(u',', u'.');
            EXPECT_EQ(difference(f, values), QString());
        }
    }
}

TEST(CompiledExpr, MatchesThePreviousEvaluatorOnRandomFormulas) {
    PreviousEvaluator::RandomFormulas random(20270103);
    QStringList differences;
    for (int i = 0; i < 10000; ++i) {
        const QChar sep = i % 4 == 3 ? u'.' : u',';
        SeparatorScope scope(sep);
        const QString formula = random.formula(sep);
        std::vector<long double> xs(4);
        for (long double& x : xs)
            x = random.x();
        const QString d = difference(formula, xs);
        if (!d.isEmpty() && differences.size() < 5)
            differences << d;
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

// Every intermediate value goes through its 15-digit text: values of all magnitudes, near the
// middle of two roundings, near powers of ten and at the ends of the plain range.
TEST(CompiledExpr, IntermediateValuesRoundAsTheirTexts) {
    SeparatorScope comma(u',');
    const char* const formulas[] = {"x/7",   "x*x*x",        "x^3/3",        "1/x",
                                    "x*1",   "x+0",          "x^0,5",        "x*1000000000",
                                    "sin x", "x/1000000000", "log x+x",      "-x/7+0",
                                    "-(x/3)", "(x-1)^3",     "2x^2-cos x/x"};
    std::mt19937_64 rng(7);
    std::vector<long double> xs;
    for (int i = 0; i < 400; ++i) {
        const auto mantissa = static_cast<long double>(rng() >> 11);
        xs.push_back(std::ldexp(mantissa, int(rng() % 140) - 120));
        // Halfway between two 15-digit texts, and just beside.
        const long double half = (static_cast<long double>(rng() % 100000000000000ULL) + 0.5L) *
                                 std::pow(10.0L, static_cast<long double>(int(rng() % 20) - 20));
        xs.push_back(half);
        xs.push_back(std::nextafter(half, 0.0L));
        xs.push_back(std::pow(10.0L, static_cast<long double>(int(rng() % 40) - 20)));
    }
    for (std::size_t i = 0, n = xs.size(); i < n; i += 2)
        xs.push_back(-xs[i]);
    // The x's whose texts are no plain digits: "0" for -0, "NAN", "INF", "-INF", and the ends of
    // the plain range.
    for (long double x : {-0.0L, std::numeric_limits<long double>::quiet_NaN(),
                          std::numeric_limits<long double>::infinity(),
                          -std::numeric_limits<long double>::infinity(), 0.0001L, 0.00009999L,
                          999999999999999.0L, 1e15L, -1e15L, -0.0001L})
        xs.push_back(x);
    for (const char* formula : formulas)
        EXPECT_EQ(difference(QString::fromUtf8(formula), xs), QString());
}

// A formula compiled under one separator and evaluated after the user's changed: the text is
// read under the separator of the moment, as the previous evaluator reads it.
TEST(CompiledExpr, FollowsASeparatorChangedAfterTheCompilation) {
    const QString formula = QStringLiteral("2,5x+x/3-1.5");
    SeparatorScope comma(u',');
    const CurveFormula f(formula);
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        SeparatorScope scope(sep);
        for (long double x : {2.0L, -0.5L, 0.00001L}) {
            const Outcomes want = previous(formula, x);
            const Outcomes got = compiled(f, x);
            EXPECT_EQ(got.text, want.text) << sep.toLatin1() << " " << double(x);
            EXPECT_EQ(got.value, want.value) << sep.toLatin1() << " " << double(x);
        }
    }
}

TEST(AppendValueText, WritesTheGeneralFormat) {
    std::mt19937_64 rng(11);
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        SeparatorScope scope(sep);
        std::vector<long double> values = {0, -0.0L, 1, -1, 0.0001L, 0.00009999999999999L, 1e15L,
                                           1e15L - 1, 999999999999999.5L, 1e-300L, 1e300L};
        for (int i = 0; i < 20000; ++i) {
            const auto mantissa = static_cast<long double>(rng() >> 11);
            const long double v = std::ldexp(mantissa, int(rng() % 200) - 150);
            values.push_back(i % 2 ? v : -v);
            values.push_back(static_cast<long double>(static_cast<double>(v)));
        }
        for (long double v : values) {
            QString text;
            vortane::curve_maker::appendValueText(text, v);
            ASSERT_EQ(text, vortane::FloatToStr(v)) << bits(v).toStdString();
        }
    }
}

// A construction of many points is evaluated on several threads: the values come in x order, and
// of the points that fail, the first in x order gives the message, whichever thread meets its
// failure first.
TEST(EvaluateCurve, GivesThePointsInOrderAndTheFirstFailure) {
    using vortane::curve_maker::evaluateCurve;
    using vortane::curve_maker::planSampling;
    SeparatorScope comma(u',');
    const auto plan = planSampling(u"-2", u"69997", u"1");
    ASSERT_EQ(plan.count, 70000);
    const QString formula = QStringLiteral("x^3/3-2x^2+cos x");
    const std::vector<long double> values = evaluateCurve(formula, plan);
    ASSERT_EQ(values.size(), std::size_t(plan.count));
    long long wrong = 0;
    for (long long i = 0; i < plan.count; ++i) {
        const long double want = PreviousEvaluator::evaluateAt(formula, sampleX(plan, i));
        if (bits(values[std::size_t(i)]) != bits(want) && wrong++ == 0)
            ADD_FAILURE() << "point " << i << ": " << bits(values[std::size_t(i)]).toStdString();
    }
    EXPECT_EQ(wrong, 0);

    // Each formula fails at x = 30000 with one message and at x = 60000 (another thread's share)
    // with the other.
    for (const char* failing : {"1/(x-30000)+0/(x-60000)", "0/(x-30000)+1/(x-60000)"}) {
        const QString f = QString::fromUtf8(failing);
        const QString first = outcome([&] { return bits(PreviousEvaluator::evaluateAt(f, 30000)); });
        const QString later = outcome([&] { return bits(PreviousEvaluator::evaluateAt(f, 60000)); });
        ASSERT_TRUE(first.startsWith(QLatin1String("error: ")));
        ASSERT_TRUE(later.startsWith(QLatin1String("error: ")));
        ASSERT_NE(first, later);
        EXPECT_EQ(outcome([&] {
                      (void)evaluateCurve(f, plan);
                      return QStringLiteral("no error");
                  }),
                  first)
            << failing;
    }
}
