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

TEST(CurveCommand, UsesTheRegionalSeparator) {
    const CliRun r = runVortane({"curve", "x^0,5", "0", "1", "0,25"}, "ru_RU.UTF-8");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "x^0,5\n0\n0,5\n0,707106781186548\n0,866025403784439\n1\n");
    const CliRun e = runVortane({"eval", "x/3", "2,5"}, "ru_RU.UTF-8");
    EXPECT_EQ(e.out, "0,833333333333333\n");
}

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
    EXPECT_EQ(runVortane({"curve", "x"}).exitCode, 1);
}

TEST(EvalCommand, PrintsTheResultText) {
    EXPECT_EQ(runVortane({"eval", "(x)", "3"}).out, "(3)\n");
    EXPECT_EQ(runVortane({"eval", "2X", "3"}).out, "23\n");
    EXPECT_EQ(runVortane({"eval", "sin x", "1"}).out, "0.841470984807897\n");
    EXPECT_EQ(runVortane({"eval", "x^20", "10"}).out, "100000000000000000000\n");
}
