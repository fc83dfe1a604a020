// vortane embed and vortane plot --pseudo --shift as a user runs them: the two suggested shifts
// and the information curve, the shifted portrait's picture, and their refusals.
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

// GoogleTest makes a new object for each test, so each has its own temporary folder, removed with
// its files when the test ends. The table helpers write into that folder and return the path to
// pass to the command line.
class EmbedCli : public testing::Test {
protected:
    // Gives a path without creating anything, so it also serves for files that a refused command
    // must not write.
    QString path(const QString& name) const { return dir.filePath(name); }
    /// A table of two columns: a sine of period 40 and a step of ones and zeros, 60 values each.
    QString waves() {
        QByteArray csv = "Sine\tStep\n";
        // Seventeen significant digits bring a double back exactly. The phase of 0.3 keeps the
        // samples off the sine's zeros, and the step has 30 ones followed by 30 zeros.
        for (int i = 0; i < 60; ++i)
            csv += QByteArray::number(std::sin(2 * M_PI * i / 40.0 + 0.3), 'g', 17) +
                   (i < 30 ? "\t1\n" : "\t0\n");
        return writeFile(path("waves.csv"), csv);
    }
    /// Ten periods of the sine alone.
    QString sine() {
        QByteArray csv = "Sine\n";
        for (int i = 0; i < 400; ++i)
            csv += QByteArray::number(std::sin(2 * M_PI * i / 40.0 + 0.3), 'g', 17) + '\n';
        return writeFile(path("sine.csv"), csv);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(EmbedCli, PrintsBothShiftsAndTheInformationCurve) {
    const QString file = waves();
    const CliRun step = runVortane({"embed", file, "1"});
    ASSERT_EQ(step.exitCode, 0) << step.err.toStdString();
    QStringList lines = step.out.split(u'\n');
    // The output ends with a line feed, so the split leaves an empty last piece; it is checked and
    // removed before the lines are counted.
    ASSERT_EQ(lines.takeLast(), "");
    EXPECT_EQ(lines.at(0), "# first minimum of the mutual information: none");
    // With its mean taken off, the step is +0.5 and then -0.5. At shift k, 60 - 2k pairs agree in
    // sign and k differ, so the sum is zero when 60 = 3k, at shift 20.
    EXPECT_EQ(lines.at(1), "# first zero of the autocorrelation: 20");
    EXPECT_EQ(lines.at(2), "# shift\tmutual information, bits");
    // A 60-value column: the curve reaches its last shift of two pairs, 30 at most (half).
    ASSERT_EQ(lines.size(), 3 + 31);
    // Starts above the one bit that a column of two values can reach, so the first comparison
    // holds. A curve that never rises has no minimum to report, hence the "none" above.
    double last = 2.0;
    for (int k = 0; k <= 30; ++k) {
        const QStringList cells = lines.at(3 + k).split(u'\t');
        ASSERT_EQ(cells.size(), 2);
        EXPECT_EQ(cells.at(0).toInt(), k);
        const double information = cells.at(1).toDouble();
        EXPECT_LE(information, last) << k; // a step only loses information with the shift
        last = information;
    }
    EXPECT_EQ(lines.at(3), "0\t1"); // half ones, half zeros: one bit

    const CliRun quarter = runVortane({"embed", "--max-shift", "15", sine(), "0"});
    ASSERT_EQ(quarter.exitCode, 0) << quarter.err.toStdString();
    // The autocorrelation of a sine first crosses zero at a quarter of its period, here 40 / 4 =
    // 10.
    EXPECT_TRUE(quarter.out.contains("# first zero of the autocorrelation: 10\n"))
        << quarter.out.toStdString();
    // Three heading lines and one line for each shift from 0 to 15.
    EXPECT_EQ(quarter.out.count(u'\n'), 3 + 16);
    // The decimal mark of the user's locale, as the other commands print numbers.
    const CliRun comma = runVortane({"embed", "--", file, "1"}, QStringLiteral("ru_RU.UTF-8"));
    ASSERT_EQ(comma.exitCode, 0) << comma.err.toStdString();
    // The line of shift 1 is examined because shift 0 prints a plain 1, which has no decimal mark.
    EXPECT_TRUE(comma.out.contains(QRegularExpression("\n1\t0,\\d"))) << comma.out.toStdString();
}

TEST_F(EmbedCli, RefusesWhatGivesNoShift) {
    const QString file = waves();
    // Three values, one fewer than a delay portrait needs.
    writeFile(path("three.csv"), "A\n1\n2\n3\n");
    const struct {
        QStringList args;
        // A fragment of the message, looked for anywhere in standard error. Columns count from 0,
        // so 2 is the first one outside this table, and shift 31 is the first beyond half of the
        // 60 values.
        const char* err;
    } cases[] = {
        {{"embed", file}, "embed needs a FILE and a COLUMN"},
        {{"embed", file, "2"}, "column 2 is out of range: the table has 2 column(s), from 0"},
        {{"embed", file, "-1"}, "COLUMN must not be negative"},
        {{"embed", "--max-shift", "0", file, "0"}, "--max-shift must be at least 1, not 0"},
        {{"embed", file, "0", "--max-shift"}, "--max-shift needs a number of samples"},
        {{"embed", "--lag", file, "0"}, "unknown option '--lag'"},
        {{"embed", path("three.csv"), "0"},
         "A delay portrait needs at least 4 numbers in the column, not 3"},
        {{"plot", file, "0", "--lsm", "3", "--shift", "2", "--out", path("a.png")},
         "--shift needs --pseudo"},
        {{"plot", file, "0", "--pseudo", "0", "--lsm", "3", "--shift", "-2", "--out",
          path("a.png")},
         "the shift K must not be negative"},
        {{"plot", file, "1", "--pseudo", "1", "--lsm", "3", "--shift", "31", "--out",
          path("a.png")},
         "The shift 31 is more than half of the 60 values of the Y column: at most 30 is "
         "possible."},
    };
    for (const auto& c : cases) {
        const CliRun r = runVortane(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Three of the refused plots name this file as their output.
    EXPECT_FALSE(QFile::exists(path("a.png")));
}

TEST_F(EmbedCli, AShiftedPortraitIsAnotherPictureAndShiftZeroTheSame) {
    const QString file = waves();
    // Returns the picture's bytes for comparison. The checks inside are EXPECT, since ASSERT
    // cannot be used in a lambda that returns a value.
    auto plot = [&](const QString& out, const QStringList& more) {
        const CliRun r = runVortane(QStringList{"plot", file, "0", "--pseudo", "0", "--spline",
                                                "--out", path(out)} +
                                    more);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile f(path(out));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray plain = plot("plain.svg", {});
    // Equal byte for byte, so the SVG must hold nothing that changes between runs, such as its own
    // file name.
    EXPECT_EQ(plot("zero.svg", {"--shift", "0"}), plain);
    // Shift 10 is a quarter of the sine's period, so the portrait is clearly different from the
    // unshifted one. Its label names the shift, while the plain picture does not mention it.
    const QByteArray quarter = plot("quarter.svg", {"--shift", "10"});
    EXPECT_NE(quarter, plain);
    EXPECT_TRUE(quarter.contains("Sine-Spline, shift 10")) << quarter.left(2000).toStdString();
    EXPECT_FALSE(plain.contains("shift"));
}
