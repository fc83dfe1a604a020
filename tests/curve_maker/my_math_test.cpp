/*
 * Checks the formula evaluator from whole formulas down to its single steps. The upper tests send
 * a formula through the path prepare, put x in as text, evaluate, and compare the outcome as text,
 * so digit counts and separators matter as much as values. The lower ones call the preparation,
 * exponent expansion, zero trimming and the operator and function steps directly, including the
 * 1-based spans they report. Expected texts depend on the decimal separator, so a test sets it
 * before its first evaluation. The last test runs evaluations on two threads to show that they do
 * not mix their results.
 */
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/my_math.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <thread>

using namespace MyMath;
using vortane::testing::SeparatorScope;

namespace {

// What the "Creation" tab does for one point: prepare, put x in as text, evaluate.
QString evaluate(const QString& formula, const QString& x) {
    // Preparation has to come before x is replaced, because it reads the letter: "2x" becomes
    // "2&x" and then "2&3", while replacing first would give the number 23. That is what happens
    // to "2X", whose capital gets no sign.
    QString prepared = PrepareExpr(formula);
    // The round trip through a number puts x into the evaluator's own output format. A small value
    // such as 0,00001 therefore enters the formula in exponent notation, which the failure table
    // below relies on.
    const QString xText = vortane::FloatToStr(vortane::StrToFloat(x));
    QString substituted;
    // Replacement goes character by character with no look at the context, so a negative x brings
    // a plain '-' into the text. CalcExpr has to cope with that, as in "-1*x" at -3, which becomes
    // "-1*-3".
    for (QChar c : prepared)
        substituted += (c == u'x' || c == u'X') ? xText : QString(c);
    return CalcExpr(substituted);
}

// The error message of an evaluation, or "" when it succeeded.
QString errorOf(const QString& formula, const QString& x) {
    // Both the evaluation and the final conversion stay inside the try, since either may raise the
    // error. "sin(x)" at 1 is an example of a text that is refused with the unreduced rest,
    // 'sin1', in its message.
    try {
        // The caller converts the result text, which is where a text left unreduced fails.
        vortane::StrToFloat(evaluate(formula, x));
    } catch (const vortane::Error& e) {
        return e.message();
    }
    return QString();
}

// One table row. All three texts use the separator the test has set; result holds the expected
// result text in one table and the expected error message in the other.
struct EvalCase {
    const char* formula;
    const char* x;
    const char* result;
};

} // namespace

TEST(CalcExpr, EdgeCasesGiveTheirResultTexts) {
    SeparatorScope comma(u',');
    const QString twentyZeros(20, u'0');
    const QString thirtyZeros(30, u'0');
    // Some rows turn on binding strength. "1/2x" at 4 is 1/2&4, where '&' goes before '/', so 1/8
    // = 0,125; in "1\2x" both signs rank equally and group from the left, so 0,5 times 4 = 2.
    // "-x^2" at 3 gives 9 because the leading minus belongs to the number. "1/3*3" loses a digit
    // because the quotient is carried on as the 15-digit text 0,333333333333333. "x^31" at 10
    // gives 0 because powers of ten beyond 30 are written as 0.
    const EvalCase cases[] = {
        {"x^2", "-10", "100"},
        {"-x^2", "3", "9"},
        {"-x", "3", "-3"},
        {"0-x", "-3", "3"},
        {"-1*x", "-3", "3"},
        {"2x^2", "3", "18"},
        {"3x(x+1)", "2", "18"},
        {"(x+1)(x-1)", "3", "8"},
        {"x(x+1)", "2", "6"},
        {"2X", "3", "23"},
        {"2,5*x", "2", "5"},
        {",5x", "2", "1"},
        {"x+,5", "2", "2,5"},
        {"x^0,5", "2", "1,4142135623731"},
        {"1/2x", "4", "0,125"},
        {"1\\2x", "4", "2"},
        {"sin x", "1", "0,841470984807897"},
        {"sin (x)", "1", "0,841470984807897"},
        {"sin -x", "1", "-0,841470984807897"},
        {"2sin x", "1", "1,68294196961579"},
        {"sin (sin x)", "1", "0,745624141665558"},
        {"log x", "100", "2"},
        {"cosh x", "1", "1,54308063481524"},
        {"sinh x", "1", "1,1752011936438"},
        {"tan x", "1", "1,5574077246549"},
        {"cosh x", "0", "1"},
        {"sinh x", "0", "0"},
        {"2^(-1)", "7", "0,5"},
        {"1/3*3", "7", "0,999999999999999"},
        {"x^30", "10", "1000000000000000000000000000000"},
        {"x^31", "10", "0"},
        {"x^(-31)", "10", "0"},
        {"(x", "5", "0"},
        {"(x)", "3", "(3)"},
        {"(x)+1", "3", "4"},
        {"", "1", ""},
        {"x)+(x", "2", "4"},
        // Every operator groups from the left; '~' binds tighter than any operator.
        {"2^3^2", "0", "64"},
        {"8-2+1", "0", "7"},
        {"8/4/2", "0", "1"},
        {"sin x^2", "2", "-0,756802495307928"},
        {"sin 2x", "1", "0,909297426825682"},
        {"sin x+1", "1", "1,8414709848079"},
        {"sin 2*x", "3", "2,72789228047705"},
        // Four-letter names wait until no three-letter name is left in the group.
        {"cosh x+sin x", "0", "1"},
        {"sin x+cosh x-sinh x", "0", "1"},
        {"cosh sin x", "0", "1"},
        {"sinh x*cos x", "0", "0"},
        {"0^0", "0", "1"},
        {"(0-2)^3", "0", "-8"},
        {"x^2", "2,5", "6,25"},
        {"x/3", "1", "0,333333333333333"},
        {"x*0,0001", "1", "0,0001"},
        {"x/100000", "1", "0,00001"},
        {"x*2", "500000000000000", "1000000000000000"},
        {"x/4", "-1", "-0,25"},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + c.x);
        // Catching the error here turns it into a failure of this row, so the remaining rows still
        // run.
        try {
            EXPECT_EQ(evaluate(QString::fromUtf8(c.formula), QString::fromUtf8(c.x)),
                      QString::fromUtf8(c.result));
        } catch (const vortane::Error& e) {
            ADD_FAILURE() << "error: " << e.message().toStdString();
        }
    }
    // Building the zeros by count avoids a miscounted literal: 10^20 must appear as 1 and twenty
    // zeros, not in exponent notation.
    EXPECT_EQ(evaluate("x^20", "10"), "1" + twentyZeros);
    EXPECT_EQ(evaluate("x^30", "10"), "1" + thirtyZeros);
}

TEST(CalcExpr, FailuresEndTheEvaluationWithTheirMessage) {
    SeparatorScope comma(u',');
    // An empty text in a message means that an operator found no number beside it: in "x + 1" the
    // blank ends the left operand before its first character. "-x" at -3 becomes "~-3", so the
    // left operand is a lone sign and is reported as '-'. In "2.5*x" the point is foreign, so 5*2
    // is reduced first and leaves "2.10". Zero divided by zero is an invalid operation, whereas
    // 1/0 is a division by zero.
    const EvalCase cases[] = {
        {"-x", "-3", "'-' is not a valid floating point value"},
        {"x + 1", "1", "'' is not a valid floating point value"},
        {"2^-1", "1", "'' is not a valid floating point value"},
        {"sin sin x", "1", "'' is not a valid floating point value"},
        {"sin(x)", "1", "'sin1' is not a valid floating point value"},
        {"SIN x", "1", "'SIN 1' is not a valid floating point value"},
        {"2.5*x", "2", "'2.10' is not a valid floating point value"},
        {"y+x", "1", "'' is not a valid floating point value"},
        // x texts in exponent notation break at their 'E'.
        {"x^2+1", "0,00001", "'' is not a valid floating point value"},
        {"x*2", "0,00002", "'' is not a valid floating point value"},
        {"1/x", "0", "Floating point division by zero"},
        {"log x", "0", "Floating point division by zero"},
        {"ctg x", "0", "Floating point division by zero"},
        {"x^(-1)", "0", "Floating point division by zero"},
        {"x/0", "0", "Invalid floating point operation"},
        {"log -x", "1", "Invalid floating point operation"},
        {"(0-8)^0,5", "0", "Invalid floating point operation"},
        {"x^5000", "10", "Floating point overflow"},
        // A power that is a tiny but representable number: its reciprocal overflows.
        {"0,5^(-16384)", "0", "Floating point overflow"},
        {"x^(-4940)", "0,1", "Floating point overflow"},
        // A power that underflowed to 0: the reciprocal of a nonzero base's power overflows.
        {"x^(-5000)", "0,1", "Floating point overflow"},
        // 0 to any negative power, whole or not, divides by zero.
        {"x^(-0,5)", "0", "Floating point division by zero"},
        {"x^(-10000000000)", "0", "Floating point division by zero"},
        // The other operations whose result can leave the range.
        {"10^4932,5", "0", "Floating point overflow"},
        {"sinh x", "20000", "Floating point overflow"},
        {"cosh -x", "20000", "Floating point overflow"},
        // Parentheses out of order: the first ')' has no '(' before it.
        {"x)))+(((x", "2", "'2))+(((2)' is not a valid floating point value"},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + c.x);
        // A formula that unexpectedly succeeds yields an empty message, which differs from the
        // expected one and so fails the row.
        EXPECT_EQ(errorOf(QString::fromUtf8(c.formula), QString::fromUtf8(c.x)),
                  QString::fromUtf8(c.result));
    }
}

TEST(CalcExpr, ResultsTooSmallBecomeZero) {
    SeparatorScope comma(u',');
    EXPECT_EQ(evaluate("x^5000", "0,1"), "0");
    // Unlike the power above, 1E-3000 still fits the extended range; it becomes 0 when written as
    // text, because its exponent lies beyond 30.
    EXPECT_EQ(evaluate("x^3000", "0,1"), "0");
    // The exponent -20 is within the limit, so the value is written out: 1E-20 has nineteen zeros
    // between the separator and the 1.
    EXPECT_EQ(evaluate("x^(-20)", "10"), "0," + QString(19, u'0') + "1");
    // The power is taken before its reciprocal, so a huge power overflows.
    EXPECT_EQ(errorOf("x^(-5000)", "10"), "Floating point overflow");
    // The factor 1E3000 fits the extended range, but the product 1E6000 does not, so the failure
    // comes from the multiplication and not from reading the literals.
    const QString huge = "1" + QString(3000, u'0');
    EXPECT_EQ(errorOf(huge + "*" + huge, "0"), "Floating point overflow");
    // The largest reciprocals still in range are numbers.
    EXPECT_EQ(evaluate("x^(-16382)", "0,5"), "0");
    // The reciprocal is about 1E4932 and raises no error, yet its text is "0", as for other values
    // with an exponent above 30.
    EXPECT_EQ(evaluate("x^(-4932)", "0,1"), "0");
    EXPECT_EQ(evaluate("x/1000000", "1"), "0,000001");
}

TEST(CalcExpr, PointSeparatorWhenTheRegionUsesIt) {
    SeparatorScope point(u'.');
    EXPECT_EQ(evaluate("2.5*x", "2"), "5");
    EXPECT_EQ(evaluate("x+.5", "2"), "2.5");
    EXPECT_EQ(evaluate("x^0.5", "2"), "1.4142135623731");
    EXPECT_EQ(evaluate("x/3", "-1"), "-0.333333333333333");
    // With the point in force the comma is the foreign character, mirroring "2.5*x" in the failure
    // table: 5*2 becomes 10 and "2,10" is left.
    EXPECT_EQ(errorOf("2,5*x", "2"), "'2,10' is not a valid floating point value");
}

TEST(CalcExpr, RefusesTextsBeyondItsLength) {
    SeparatorScope comma(u',');
    QString longSum = "1";
    // The text grows by two characters a turn, so it ends at the limit or one above it. CalcExpr
    // must therefore already refuse a text of that size.
    while (longSum.size() < MaxExprLength)
        longSum += "+1";
    EXPECT_THROW(CalcExpr(longSum), vortane::Error);
    QString sum = "1";
    // The counterpart that must pass: 1999 characters and 999 additions, giving 1000.
    for (int i = 0; i < 999; ++i)
        sum += "+1";
    EXPECT_EQ(CalcExpr(sum), "1000");
}

TEST(PrepareExpr, InsertsImpliedSignsAndMarksNumberMinus) {
    SeparatorScope comma(u',');
    // A number before a function name gets '*', but before another letter or '(' it gets the
    // tighter '&'. "x(x)" stays as it is because x is not a digit yet; CalcExpr supplies that sign
    // after the replacement, which is why "x(x+1)" at 2 gives 6. A zero is put before a separator
    // only if some character precedes it, so ",5" is unchanged while "(,5)" is filled in.
    // Unbalanced parentheses turn the whole text into "0".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2x", "2&x"},
        {"3(x+1)", "3&(x+1)"},
        {")(", ")&("},
        {"+,5", "+0,5"},
        {"(-1)", "(~1)"},
        {"*-", "*~"},
        {"^-", "^-"},
        {"\\-", "\\-"},
        {"~-", "~-"},
        {"(x", "0"},
        {"x))((x", "x))&((x"},
        {"2sin x", "2*sin x"},
        {"2cosh x", "2*cosh x"},
        {"(x)log x", "(x)*log x"},
        {"2X", "2X"},
        {"x(x)", "x(x)"},
        {",5", ",5"},
        {"(,5)", "(0,5)"},
        {"--1", "-~1"},
        {"sin", "sin"},
        {"", ""},
        {"2sinx", "2*sinx"},
        {"1 -x", "1 ~x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PrepareExpr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(ExpandExp, RewritesExponentNotationInPlainDigits) {
    SeparatorScope comma(u',');
    // The separator moves by the exponent. "~9,87654321098765E30" has 14 fraction digits, so 16
    // zeros are appended; "1,234E-5" gets its digits shifted behind five zeros, the first of them
    // before the separator. Beyond an exponent of 30 in either direction the result is "0", and
    // the '~' is dropped with it.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1,5E-5", "0,000015"},
        {"~2E-7", "~0,0000002"},
        {"1,5E20", "150000000000000000000"},
        {"1,234E-5", "0,00001234"},
        {"1E15", "1000000000000000"},
        {"~9,87654321098765E30", "~9876543210987650000000000000000"},
        {"1E-31", "0"},
        {"1E35", "0"},
        {"~1E35", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromUtf8(c.in);
        // The position is 1-based and points at the 'E', hence the added 1: in "1,5E-5" the index
        // 3 becomes position 4.
        EXPECT_EQ(ExpandExp(in, int(in.indexOf(u'E')) + 1).Resh, QString::fromUtf8(c.out));
    }
}

TEST(TrimZeros, NormalisesTheResult) {
    SeparatorScope comma(u',');
    // Trailing zeros go only when there is a separator, so "100" keeps its own. A minus is not put
    // back on zero: "-,000" shrinks to nothing and ends as "0". The sign here is '-', not the '~'
    // used inside a formula.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"-0,500", "-0,5"},     {"000", "0"},   {"", "0"},      {"-", "0"},
        {",5", "0,5"},          {"12,", "12"},  {"-0", "0"},    {"0,0", "0"},
        {"0012,3400", "12,34"}, {"100", "100"}, {"-,000", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        TOtv otv;
        otv.Resh = QString::fromUtf8(c.in);
        TrimZeros(otv);
        EXPECT_EQ(otv.Resh, QString::fromUtf8(c.out));
    }
}

TEST(CalcOperator, ReportsTheSpanItReplaces) {
    SeparatorScope comma(u',');
    // Positions count from 1 and the span includes both ends: '^' is character 3, and "2^~1"
    // covers 2 to 5, leaving the parentheses out.
    TOtv otv = CalcOperator("(2^~1)", 3, QLatin1String("step"));
    EXPECT_EQ(otv.Resh, "0,5");
    EXPECT_EQ(otv.StartStr, 2);
    EXPECT_EQ(otv.EndStr, 5);
    // The right operand "~2,5" includes its sign mark and stops at the '+', so the span ends at 8
    // and 1,5 - (-2,5) gives 4.
    otv = CalcOperator("1,5-~2,5+1", 4, QLatin1String("min"));
    EXPECT_EQ(otv.Resh, "4");
    EXPECT_EQ(otv.StartStr, 1);
    EXPECT_EQ(otv.EndStr, 8);
    // A negative result carries '~', so that once it is put back into the formula its sign cannot
    // be taken for a subtraction.
    otv = CalcOperator("1-3", 2, QLatin1String("min"));
    EXPECT_EQ(otv.Resh, "~2");
    otv = CalcOperator("1\\8", 2, QLatin1String("drob"));
    EXPECT_EQ(otv.Resh, "0,125");
    // The name selects the operation and the character at the position is not checked, so an 'E'
    // can stand there and the left operand is still found at 1.
    otv = CalcOperator("1E5", 2, QLatin1String("umn"));
    EXPECT_EQ(otv.StartStr, 1);
    EXPECT_THROW(CalcOperator("1+1", 2, QLatin1String("nope")), vortane::Error);
}

TEST(CalcFunction, TakesTheNumberAfterTheBlank) {
    SeparatorScope comma(u',');
    // The span starts at the name and ends with the number, so "sin 0" covers 2 to 6.
    TOtv otv = CalcFunction("(sin 0)", 2, QLatin1String("sin"));
    EXPECT_EQ(otv.Resh, "0");
    EXPECT_EQ(otv.StartStr, 2);
    EXPECT_EQ(otv.EndStr, 6);
    otv = CalcFunction("cosh ~0,5+1", 1, QLatin1String("cosh"));
    EXPECT_EQ(otv.Resh, "1,12762596520638");
    EXPECT_EQ(otv.StartStr, 1);
    EXPECT_EQ(otv.EndStr, 9);
    // The character after the name is skipped whatever it is.
    otv = CalcFunction("log+100", 1, QLatin1String("log"));
    EXPECT_EQ(otv.Resh, "2");
    // The argument ends at the 'E', so this is the sine of 1 and the span stops at character 5.
    otv = CalcFunction("sin 1E-7", 1, QLatin1String("sin"));
    EXPECT_EQ(otv.Resh, "0,841470984807897");
    EXPECT_EQ(otv.EndStr, 5);
}

// The Creation tab and the command line may evaluate while another evaluation runs: each keeps
// its own intermediate results. Two threads start together and evaluate many formulas whose
// reductions differ in span and length, so a shared record would hand one thread's results to
// the other; every result must be the one a lone evaluation gives.
TEST(CalcExpr, TwoThreadsEvaluateAtOnce) {
    SeparatorScope comma(u',');
    const struct {
        const char* formula;
        const char* x;
        const char* result;
    } work[2][3] = {
        {{"x^2+3x-1", "2", "9"},
         {"sin x*cosh x", "1", "1,29845758141597"},
         {"(x+1)(x-1)/4", "5", "6"}},
        {{"2^(-1)*x", "7", "3,5"}, {"log x+tan 0", "1000", "3"}, {"x(x+1)\\2", "3", "6"}},
    };
    // Running the table on one thread first, with an assertion that ends the test, means that a
    // later mismatch points to the threads and not to a wrong expectation.
    for (const auto& side : work)
        for (const auto& c : side)
            ASSERT_EQ(evaluate(QString::fromUtf8(c.formula), QString::fromUtf8(c.x)),
                      QString::fromUtf8(c.result))
                << c.formula;

    constexpr int rounds = 3000;
    // Acts as a start gate: each thread lowers it once and then spins until it reads 0.
    std::atomic<int> waiting{2};
    // Each thread writes only the element of its own side and the main thread reads them after the
    // joins, so plain variables are enough.
    int wrong[2] = {0, 0};
    QString firstWrong[2];
    auto evaluateSide = [&](int side) {
        // Both threads begin evaluating at the same moment.
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {
        }
        for (int round = 0; round < rounds; ++round) {
            const auto& c = work[side][round % 3];
            QString got;
            // An exception that leaves a thread function terminates the program, so an error is
            // kept as text and counted as a wrong result.
            try {
                got = evaluate(QString::fromUtf8(c.formula), QString::fromUtf8(c.x));
            } catch (const vortane::Error& e) {
                got = e.message();
            }
            if (got != QString::fromUtf8(c.result)) {
                if (wrong[side]++ == 0)
                    firstWrong[side] =
                        QString::fromUtf8(c.formula) + QStringLiteral(" gave ") + got;
            }
        }
    };
    std::thread first(evaluateSide, 0);
    std::thread second(evaluateSide, 1);
    // The lambda holds these locals by reference, so both threads must have ended before the
    // counts are read and the variables go away.
    first.join();
    second.join();
    EXPECT_EQ(wrong[0], 0) << firstWrong[0].toStdString();
    EXPECT_EQ(wrong[1], 0) << firstWrong[1].toStdString();
}
