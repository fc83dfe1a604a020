// vortane column, run as a user runs it.
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;

// Gives each test its own temporary directory and a freshly written table file, so files a test
// adds with write() cannot clash with another test's. The command runs through runVortane, and
// what is checked is its exit code, its output and its error text.
class ColumnCli : public testing::Test {
protected:
    void SetUp() override {
        // Columns: a line, a parabola, a peak, a header alone, a text below a number.
        db = write("m.vsdb", "4\r\n6\r\nLine\r\n0\r\n1\r\n2\r\n3\r\n4\r\n"
                             "Square\r\n1\r\n4\r\n9\r\n16\r\n25\r\n"
                             "Peak\r\n0\r\n1\r\n0\r\n"
                             "Empty\r\n");
    }
    QString write(const char* name, const QByteArray& bytes) {
        return vortane::testing::writeFile(dir.filePath(QString::fromLatin1(name)), bytes);
    }
    static QStringList lines(const QString& out) {
        QStringList l = out.split('\n');
        // Text that ends in a line break splits into one extra empty piece at the end. Taking it
        // off leaves one entry per printed line, so the size checks count lines: "1\n4\n" gives
        // two entries, not three.
        EXPECT_EQ(l.takeLast(), "") << "output ends with a line break";
        return l;
    }

    QTemporaryDir dir;
    QString db;
};

} // namespace

TEST_F(ColumnCli, PrintsTheArrayACurveIsDrawnFrom) {
    struct Case {
        QStringList args;
        QStringList expected;
    };
    // Column 1 holds (k + 1)^2 for k from 0, so a degree 2 fit returns the column itself and its
    // derivative is 2(k + 1): 2, 4, up to 10. The last case puts an option before the column
    // number, so the order of arguments is covered too.
    const Case cases[] = {
        {{"0"}, {"0", "1", "2", "3", "4"}},
        {{"1", "--lsm", "2"}, {"1", "4", "9", "16", "25"}},
        {{"1", "--lsm", "2", "--derivative"}, {"2", "4", "6", "8", "10"}},
        {{"--derivative", "0", "--lsm", "1"}, {"1", "1", "1", "1", "1"}},
    };
    for (const Case& c : cases) {
        CliRun r = runVortane(QStringList{"column", db} + c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(lines(r.out), c.expected) << c.args.join(' ').toStdString();
    }
}

// The peak 0, 1, 0 has two intervals of 50 sub-points, hence 100 lines. Entry 49 ends the first
// interval, at the middle value 1, and entry 99 ends the second. With zero second derivative at
// both ends, the middle one is -3, so the slope is 0 at the peak and -1 - 3/6 = -1.5 at the end,
// printed with a comma.
TEST_F(ColumnCli, SplineSubPointsWithTheRegionalSeparator) {
    CliRun r = runVortane({"column", db, "2", "--spline"}, "ru_RU.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList v = lines(r.out);
    ASSERT_EQ(v.size(), 100);
    EXPECT_EQ(v[49], "1");
    EXPECT_EQ(v[99], "0");
    r = runVortane({"column", db, "2", "--spline", "--derivative"}, "ru_RU.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    v = lines(r.out);
    ASSERT_EQ(v.size(), 100);
    EXPECT_EQ(v[49], "0");
    EXPECT_EQ(v[99], "-1,5");
    // A one-column text table, read by its extension or by --as.
    const QString txt = write("c.dat", "Header\r\n1,5\r\n2\r\n");
    // The .dat name does not say text, so --as has to. Two values make one interval, a straight
    // line from 1.5 to 2. Its first sub-point lies 1/50 of the way along, not on the first value:
    // 1.5 + 0.5/50 = 1.51.
    r = runVortane({"column", "--as", "txt", txt, "0", "--spline"}, "ru_RU.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    v = lines(r.out);
    ASSERT_EQ(v.size(), 50);
    EXPECT_EQ(v[0], "1,51");
    EXPECT_EQ(v[49], "2");
}

TEST_F(ColumnCli, FailuresAreClearMessages) {
    const QString bad = write("bad.txt", "Header\r\n1\r\nabc\r\n");
    // Its smoothing overflows the double range: no line of it is printed.
    const QString huge = write("huge.txt", "Huge\r\n1e308\r\n1e308\r\n-1e308\r\n");
    struct Case {
        QStringList args;
        QString message;
    };
    // Column 3 exists but has only a header, while column 9 is outside the table, and the two must
    // give different messages. Column 2 has three values, one short of the four that degree 3
    // needs.
    const Case cases[] = {
        {{db, "3"}, "vortane: There is no number in column!\n"},
        {{db, "2", "--lsm", "3"},
         "vortane: Too few numbers in column for degree 3: at least 4 are needed!\n"},
        {{db, "9"}, "vortane: column 9 is out of range: the table has 4 column(s), from 0\n"},
        {{bad, "0"}, "vortane: 'abc' is not a valid floating point value\n"},
        {{huge, "0", "--lsm", "1"}, "vortane: Floating point overflow\n"},
        {{huge, "0", "--lsm", "1", "--derivative"}, "vortane: Floating point overflow\n"},
        {{huge, "0", "--spline"}, "vortane: Floating point overflow\n"},
        {{db, "0", "--lsm", "11"}, "vortane: DEGREE must be from 1 to 10, not 11\n"},
        {{db, "0", "--lsm", "2", "--spline"}, "vortane: give either --lsm or --spline, not both\n"},
        {{db, "0", "--derivative"}, "vortane: --derivative needs --lsm or --spline\n"},
        {{db, "x"}, "vortane: COLUMN must be an integer, not 'x'\n"},
        {{db}, "vortane: column needs a FILE and a COLUMN\n"},
    };
    for (const Case& c : cases) {
        CliRun r = runVortane(QStringList{"column"} + c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        // Only the start of the error text is compared, so more text may follow the message.
        // Standard output must stay empty, so a failure cannot be mistaken for a short result.
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}
