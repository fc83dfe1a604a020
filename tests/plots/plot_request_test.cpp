// The plot request of `vortane plot`, which the command line and the workstation program both
// read: what the arguments ask for, what they are refused with, which pictures the workstation
// draws.
#include "common/vortane_error.h"
#include "plots/plot_request.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vortane::plots::Page;
using vortane::plots::parsePlotRequest;
using vortane::plots::PlotRequest;
using vortane::plots::UsageError;

// Feeds argument lists to parsePlotRequest and checks either the request that comes back or the
// error that is thrown. The fixture creates an empty table file in a temporary directory before
// each test. Tests of accepted arguments mostly go through parse, which puts that file first,
// while refusals go through usageError, which turns the exception into its message. The last test
// adds the later step, checkColumns, which compares a parsed request with the columns of a table
// in memory.
class PlotRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Opening for writing creates the file. It has to exist, since a missing table is refused
        // with a different error, but it can stay empty because these tests never read a table
        // from it.
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    /// The arguments after the table file.
    PlotRequest parse(const QStringList& rest) const {
        return parsePlotRequest(QStringList{db} + rest);
    }
    // Takes the whole argument list, so a case can also leave out or replace the table file. An
    // accepted list gives "(accepted)", which fails the comparison with a readable text; an
    // exception that is not a UsageError passes through and fails the test.
    QString usageError(const QStringList& args) const {
        try {
            parsePlotRequest(args);
        } catch (const UsageError& e) {
            return e.message;
        }
        return QStringLiteral("(accepted)");
    }

    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    const QString db = dir.filePath(QStringLiteral("t.vsdb"));
};

TEST_F(PlotRequestTest, TheOptionsChooseThePageTheColumnsAndTheSmoothing) {
    const PlotRequest s =
        parse({"2", "--lsm", "4", "--derivative", "--out", "a.svg", "--size", "640x400"});
    EXPECT_EQ(s.page, Page::Schedule);
    EXPECT_EQ(s.column, 2);
    EXPECT_EQ(s.smoothing.smoothing, vortane::analysis::Smoothing::Lsm);
    EXPECT_EQ(s.smoothing.degree, 4);
    EXPECT_TRUE(s.smoothing.derivative);
    EXPECT_EQ(s.out, "a.svg");
    EXPECT_EQ(s.format, vortane::PictureFormat::Svg);
    EXPECT_EQ(s.size, QSize(640, 400));
    EXPECT_EQ(s.kind, vortane::TableKind::DataBase);
    EXPECT_FALSE(s.window);

    // The positional column gives the vertical values and the number after --pseudo gives xColumn,
    // so the two differ here to show a swap.
    const PlotRequest p =
        parse({"3", "--pseudo", "1", "--spline", "--two-schedules", "--out", "b.png"});
    EXPECT_EQ(p.page, Page::PseudoPhase);
    EXPECT_EQ(p.column, 3);
    EXPECT_EQ(p.xColumn, 1);
    EXPECT_EQ(p.smoothing.smoothing, vortane::analysis::Smoothing::Spline);
    EXPECT_TRUE(p.twoSchedules);
    // Without --size the size stays an invalid QSize, which tells "not given" from a real size.
    EXPECT_FALSE(p.size.isValid());

    // The options may come before the file. In the list "-" becomes -1, and places not given are
    // filled with -1 too, so "1,-,0" gives 1, -1, 0, -1, -1.
    const PlotRequest f = parsePlotRequest({"--five", "1,-,0", db, "--out", "c.pdf", "--window"});
    EXPECT_EQ(f.page, Page::FiveSchedules);
    EXPECT_EQ(f.five, (std::array<int, 5>{1, -1, 0, -1, -1}));
    EXPECT_EQ(f.format, vortane::PictureFormat::Pdf);
    EXPECT_TRUE(f.window);
    EXPECT_EQ(f.file, db);
}

TEST_F(PlotRequestTest, TheWorkstationDrawsTheWindowAndThePortraitPagesWithTheirSecondChart) {
    // A picture goes to the workstation when --window is given or when --two-schedules accompanies
    // a portrait; a portrait alone does not, whichever picture format is asked for.
    const struct {
        QStringList rest;
        bool byWorkstation;
    } cases[] = {
        {{"1", "--spline", "--out", "a.png"}, false},
        {{"1", "--spline", "--phase", "--out", "a.png"}, false},
        {{"1", "--spline", "--pseudo", "0", "--out", "a.png"}, false},
        {{"--five", "1", "--out", "a.png"}, false},
        {{"1", "--spline", "--out", "a.png", "--window"}, true},
        {{"1", "--lsm", "3", "--phase", "--two-schedules", "--out", "a.png"}, true},
        {{"1", "--spline", "--pseudo", "0", "--two-schedules", "--out", "a.svg"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vortane::plots::drawnByWorkstation(parse(c.rest)), c.byWorkstation)
            << c.rest.join(' ').toStdString();
}

TEST_F(PlotRequestTest, WrongUsageIsRefusedWithItsMessage) {
    // Every list is otherwise well formed, so the message can only come from the one mistake. "-1"
    // must be read as a negative column and not as an unknown option, and 40x400 fails on its
    // width, below the minimum of 50.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{db, "1", "--phase", "--pseudo", "0", "--spline", "--out", "a.png"},
         "give one of --phase, --pseudo and --five"},
        {{db, "--five", "1", "2", "--out", "a.png"}, "plot --five needs a FILE and no COLUMN"},
        {{db, "--out", "a.png"}, "plot needs a FILE and a COLUMN"},
        {{db, "1"}, "plot needs --out PICTURE (.png, .bmp, .svg or .pdf)"},
        {{db, "1", "--out", "a.gif"},
         "the picture must be a .png, .bmp, .svg or .pdf file, not 'a.gif'"},
        {{db, "1", "--phase", "--out", "a.png"}, "--phase needs --lsm or --spline"},
        {{db, "1", "--two-schedules", "--spline", "--out", "a.png"},
         "--two-schedules needs --phase or --pseudo"},
        {{db, "1", "--phase", "--spline", "--derivative", "--out", "a.png"},
         "a phase portrait always shows the derivative: leave out --derivative"},
        {{db, "--five", "1", "--spline", "--derivative", "--out", "a.png"},
         "--five draws no derivative: leave out --derivative"},
        {{db, "-1", "--out", "a.png"}, "COLUMN must not be negative"},
        {{db, "1", "--pseudo", "-2", "--spline", "--out", "a.png"}, "XCOLUMN must not be negative"},
        {{db, "--five", "1,2,3,4,5,6", "--out", "a.png"},
         "--five takes at most five columns, not 6"},
        {{db, "--five", "-,-", "--out", "a.png"},
         "--five needs at least one COLUMN (\"-\" is none)"},
        {{db, "1", "--size", "40x400", "--out", "a.png"},
         "--size must be WIDTHxHEIGHT, 50 to 10000 pixels each, not '40x400'"},
        {{db, "1", "--out"}, "--out needs a PICTURE"},
        {{db, "1", "--colour", "--out", "a.png"}, "unknown option '--colour'"},
        {{QStringLiteral("table.xyz"), "1", "--out", "a.png"},
         "cannot tell the kind of 'table.xyz' from its extension: give --as "
         "vsdb|txt|workbook|csv|ods"},
    };
    // The joined arguments are printed on failure, since the cases share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(usageError(c.args), QString::fromUtf8(c.message))
            << c.args.join(' ').toStdString();
}

TEST_F(PlotRequestTest, AMissingTableIsAnErrorNotWrongUsage) {
    // The extension is a known one and the file is never created, so only its absence can be
    // refused.
    const QString missing = dir.filePath(QStringLiteral("none.vsdb"));
    try {
        parsePlotRequest({missing, "1", "--out", "a.png"});
        FAIL() << "accepted";
    } catch (const vortane::Error& e) {
        // dir.filePath uses forward slashes, while the message shows the path with the platform's
        // separators.
        EXPECT_EQ(e.message(), QStringLiteral("Cannot open file \"%1\". No such file")
                                   .arg(QDir::toNativeSeparators(missing)));
    }
}

TEST_F(PlotRequestTest, ColumnsOutsideTheTableAreNamed) {
    // Two columns make 0 and 1 the valid numbers: column 1 is the last accepted and column 2 the
    // first refused.
    vortane::TableStore table;
    table.setColumnCount(2);
    table.setRowCount(3);
    EXPECT_NO_THROW(vortane::plots::checkColumns(parse({"1", "--out", "a.png"}), table));
    const struct {
        QStringList rest;
        // The column the message must name. In the second case column 0 is valid, so the x column
        // 5 is named; in the third "-" is passed over and 3 is named.
        int column;
    } cases[] = {{{"2", "--out", "a.png"}, 2},
                 {{"0", "--pseudo", "5", "--spline", "--out", "a.png"}, 5},
                 {{"--five", "0,-,3", "--out", "a.png"}, 3}};
    for (const auto& c : cases) {
        try {
            vortane::plots::checkColumns(parse(c.rest), table);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted " << c.rest.join(' ').toStdString();
        } catch (const vortane::Error& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("column %1 is out of range: the table has 2 column(s), from 0")
                          .arg(c.column));
        }
    }
}

} // namespace
