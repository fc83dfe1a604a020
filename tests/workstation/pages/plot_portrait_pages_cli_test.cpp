// vortane plot --pseudo and --five, run as a user runs them: the pictures of the "Pseudo-phase
// portait" and "5 Schedules" pages, and their refusals.
#include "tests/support/run_vortane.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;

/// The number of pixels of the image for which is(colour) holds.
int countPixels(const QImage& image, const std::function<bool(QColor)>& is) {
    // A null image has no rows and gives 0, so a picture that could not be read fails the "more
    // than" checks but would satisfy a check for zero.
    int n = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += is(img.pixelColor(x, y));
    return n;
}

// Hues, so that black text and grey grid lines, antialiased or not, count for none of them.
bool reddish(QColor c) {
    // Compares channels with each other instead of with a fixed colour, so pale edges still count:
    // red half blended into white, (255, 128, 128), passes. The limit on green against blue keeps
    // orange out, as (255, 165, 0) differs by 165 there.
    return c.red() > c.green() + 40 && c.red() > c.blue() + 40 &&
           std::abs(c.green() - c.blue()) < 40;
}
bool orange(QColor c) {
    // Needs green more than 60 above blue, where reddish allows less than 40, so no pixel counts
    // as both. The upper limit on green leaves out yellow such as (255, 255, 0).
    return c.red() > 200 && c.green() > c.blue() + 60 && c.green() < 220;
}
bool greenish(QColor c) {
    return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}
bool bluish(QColor c) {
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

// Gives each test a fresh directory with a data base of three columns, numbered from 0, and a
// helper for the runs that must succeed.
class PortraitPagesCli : public testing::Test {
protected:
    void SetUp() override {
        QFile f(dir.filePath("m.vsdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Wave has 7 values, Ramp 5, Empty none.
        f.write("3\r\n8\r\nWave\r\n0\r\n3\r\n1\r\n4\r\n1\r\n5\r\n9\r\n"
                "Ramp\r\n1\r\n2\r\n3\r\n5\r\n4\r\nEmpty\r\n");
        db = f.fileName();
    }
    /// Runs plot with these arguments into a picture of that name; the picture read back.
    QImage plot(const QStringList& args, const char* picture) {
        const QString out = dir.filePath(QLatin1String(picture));
        const CliRun r = runVortane(QStringList{"plot", db} + args + QStringList{"--out", out});
        // The helper returns an image, and ASSERT_EQ works only in functions returning void, so a
        // failed run is recorded and the code goes on. Loops reuse the picture's name, so an
        // earlier picture may still be there to read; this check is what reports the failed run.
        EXPECT_EQ(r.exitCode, 0) << picture << ": " << r.err.toStdString();
        QImageReader reader(out);
        EXPECT_EQ(reader.format(), QFileInfo(out).suffix().toLatin1()) << picture;
        return reader.read();
    }
    QTemporaryDir dir;
    QString db;
};

} // namespace

TEST_F(PortraitPagesCli, DrawsThePseudoPhasePortrait) {
    for (const char* smoothing : {"--spline", "--lsm"}) {
        QStringList args{"0", "--pseudo", "1", smoothing};
        // QByteArray makes this a comparison of text; two const char pointers would be compared by
        // address. Only --lsm is followed by a degree.
        if (QByteArray(smoothing) == "--lsm")
            args << "2";
        const QImage image = plot(args + QStringList{"--size", "420x300"}, "pseudo.png");
        EXPECT_EQ(image.size(), QSize(420, 300)) << smoothing;
        EXPECT_GT(countPixels(image, reddish), 100) << smoothing;
        // Without --two-schedules nothing blue may appear; the page drawn below with that option
        // must contain blue.
        EXPECT_EQ(countPixels(image, bluish), 0) << smoothing;
    }
    // With the second chart the page is shown whole: both time series below the portrait.
    const QImage page = plot(
        {"1", "--pseudo", "0", "--spline", "--two-schedules", "--size", "900x600"}, "page.bmp");
    EXPECT_EQ(page.size(), QSize(900, 600));
    EXPECT_GT(countPixels(page, bluish), 300);
    EXPECT_GT(countPixels(page, reddish), 300);
}

TEST_F(PortraitPagesCli, DrawsTheFiveSchedulesToTheEnd) {
    // Wave on charts 1 and 2 (red, orange), none on chart 3 (green), Ramp on chart 5 (blue).
    for (const char* smoothing : {"--spline", "", "--lsm"}) {
        QStringList args{"--five", "0,0,-,-,1"};
        // Plain --five is valid without smoothing, unlike --pseudo. The empty entry must add
        // nothing, or the program would receive an empty argument.
        if (*smoothing)
            args << smoothing;
        if (QByteArray(smoothing) == "--lsm")
            args << "3";
        const QImage image = plot(args + QStringList{"--size", "500x400"}, "five.png");
        EXPECT_EQ(image.size(), QSize(500, 400)) << smoothing;
        EXPECT_GT(countPixels(image, reddish), 100) << smoothing;
        EXPECT_GT(countPixels(image, orange), 100) << smoothing;
        // A dash leaves its chart empty, so the green of chart 3 must be missing altogether.
        EXPECT_EQ(countPixels(image, greenish), 0) << smoothing;
        EXPECT_GT(countPixels(image, bluish), 100) << smoothing;
    }
}

TEST_F(PortraitPagesCli, DrawsTheWholeWindowOnEitherPage) {
    // The list after --five may be shorter than five: here it names only charts 1 and 2.
    for (const QStringList& args : {QStringList{"1", "--pseudo", "0", "--spline"},
                                    QStringList{"--five", "1,0", "--spline"}}) {
        const QImage image = plot(args + QStringList{"--window", "--size", "900x600"}, "w.png");
        EXPECT_EQ(image.size(), QSize(900, 600)) << args.join(' ').toStdString();
        EXPECT_GT(countPixels(image, reddish), 100) << args.join(' ').toStdString();
    }
}

TEST_F(PortraitPagesCli, RefusesWhatItCannotDraw) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const QString out = dir.filePath("x.png");
    // Valid columns are 0 to 2, so 5 and 9 are out of range, while 2 exists but holds no number. A
    // fit of degree n needs n + 1 values: degree 6 needs 7, which Wave just has and Ramp, with 5,
    // has not, so "1,0" is refused because of Ramp.
    const Case cases[] = {
        {{"0", "--pseudo", "1"}, "--pseudo needs --lsm or --spline"},
        {{"0", "--pseudo", "1", "--phase", "--spline"}, "one of --phase, --pseudo and --five"},
        {{"0", "--pseudo", "1", "--spline", "--derivative"}, "draws no derivative"},
        {{"0", "--pseudo", "-1", "--spline"}, "XCOLUMN must not be negative"},
        {{"0", "--pseudo", "9", "--spline"}, "out of range"},
        {{"0", "--pseudo", "2", "--spline"}, "There is no number in column!"},
        {{"0", "--pseudo", "1", "--lsm", "7"}, "at least 8"},
        {{"0", "--two-schedules"}, "--two-schedules needs --phase or --pseudo"},
        {{"0", "--five", "0"}, "no COLUMN"},
        {{"--five", "-,-"}, "at least one COLUMN"},
        {{"--five", "0,1,0,1,0,1"}, "at most five"},
        {{"--five", "0,x"}, "COLUMN"},
        {{"--five", "0,5"}, "out of range"},
        {{"--five", "2"}, "There is no number in column!"},
        {{"--five", "0", "--spline", "--derivative"}, "draws no derivative"},
        {{"--five", "1,0", "--lsm", "6"}, "at least 7"},
    };
    for (const Case& c : cases) {
        // Calls runVortane directly, since plot() expects exit code 0 and reads a picture back.
        const CliRun r = runVortane(QStringList{"plot", db} + c.args + QStringList{"--out", out});
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message), Qt::CaseInsensitive))
            << c.message << ": " << r.err.toStdString();
    }
    // Every case is given this same path, so one check after the loop covers them all.
    EXPECT_FALSE(QFile::exists(out));
}
