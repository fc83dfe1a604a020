// `vortane curve` and `vortane eval`, run as a user runs them.
#include "tests/support/run_vortane.h"

#include <gtest/gtest.h>

#include <QStringList>

using vortane::testing::CliRun;
using vortane::testing::runVortane;

TEST(CurveCommand, PrintsTheLinesSaveAsWouldWrite) {
    const CliRun r = runVortane({"curve", "x^2", "-10", "10", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n');
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "x^2");
    EXPECT_EQ(lines[1], "100");
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[21], "100");
}

// The locale governs arguments and output alike. The step 0,25 gives x = 0, 0,25, 0,5, 0,75 and 1,
// hence five roots below the formula line.
TEST(CurveCommand, UsesTheRegionalSeparator) {
    const CliRun r = runVortane({"curve", "x^0,5", "0", "1", "0,25"}, "ru_RU.UTF-8");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "x^0,5\n0\n0,5\n0,707106781186548\n0,866025403784439\n1\n");
    const CliRun e = runVortane({"eval", "x/3", "2,5"}, "ru_RU.UTF-8");
    EXPECT_EQ(e.out, "0,833333333333333\n");
}

// A failure must leave standard output empty even when earlier points worked: 1/x from -1 to 1
// succeeds at -1 and fails only at 0. The step 21 is refused because it is longer than the
// interval of 20. In the last row 0.1^4940 is still a tiny number, but its reciprocal is beyond
// the extended range.
TEST(CurveCommand, FailuresGoToStandardErrorOnly) {
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"curve", "x^2", "-10", "10", "21"}, "vortane: Неверный шаг\n"},
        {{"curve", "x^2", "-10", "10", "0"}, "vortane: Floating point division by zero\n"},
        {{"curve", "-x", "-10", "10", "1"}, "vortane: '-' is not a valid floating point value\n"},
        {{"curve", "1/x", "-1", "1", "1"}, "vortane: Floating point division by zero\n"},
        {{"curve", "x", "a", "1", "1"}, "vortane: 'a' is not a valid floating point value\n"},
        {{"eval", "x", "1,5"}, "vortane: '1,5' is not a valid floating point value\n"},
        {{"eval", "log x", "0"}, "vortane: Floating point division by zero\n"},
        {{"eval", "x^(-16384)", "0.5"}, "vortane: Floating point overflow\n"},
        {{"curve", "x^(-4940)", "0.1", "1", "0.1"}, "vortane: Floating point overflow\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runVortane(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    }
    // With the interval and step left out, just the status is checked, not the message.
    EXPECT_EQ(runVortane({"curve", "x"}).exitCode, 1);
}

// Status 2 separates a text that could not be reduced to a number from a real error, which gives
// 1. A capital X is replaced by the digits without an implied multiplication, so 2X at 3 reads 23.
TEST(EvalCommand, PrintsTheResultTextAndTellsWhetherItIsANumber) {
    const struct {
        QStringList args;
        const char* out;
        int exitCode;
        const char* locale;
    } cases[] = {
        {{"eval", "2X", "3"}, "23\n", 0, "C.UTF-8"},
        {{"eval", "sin x", "1"}, "0.841470984807897\n", 0, "C.UTF-8"},
        {{"eval", "x^20", "10"}, "100000000000000000000\n", 0, "C.UTF-8"},
        {{"eval", "-x", "3"}, "-3\n", 0, "C.UTF-8"},
        {{"eval", "x/4", "1"}, "0,25\n", 0, "ru_RU.UTF-8"},
        // Texts that are not numbers: printed as they are, status 2.
        {{"eval", "(x)", "3"}, "(3)\n", 2, "C.UTF-8"},
        {{"eval", "sin(x)", "1"}, "sin1\n", 2, "C.UTF-8"},
        {{"eval", "", "1"}, "\n", 2, "C.UTF-8"},
        // Under a comma locale the point ends the operand (1 + 0, then ".5" left over): a text
        // that looks like a number but is none there.
        {{"eval", "x+0.5", "1"}, "1.5\n", 2, "ru_RU.UTF-8"},
    };
    // Standard error stays empty for status 2 as well: the leftover text is the result, not a
    // failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " under " + c.locale);
        const CliRun r = runVortane(c.args, QString::fromLatin1(c.locale));
        EXPECT_EQ(r.out, QString::fromUtf8(c.out));
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, "");
    }
}

TEST(EvalCommand, HelpSaysWhatTheStatusMeans) {
    const CliRun r = runVortane({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("it exits 2")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Exit status: 0 success, 1 error")) << r.out.toStdString();
}
