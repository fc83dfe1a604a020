// vortane plot, run as a user runs it: the picture of the chart a page draws, and its refusals.
#include "tests/support/run_vortane.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;

// Runs vortane plot on a small data base and judges it from outside, by exit code, error text and
// the picture file. The fixture writes the data base into a temporary directory of its own, and
// both tests pass its path as an argument. One test reads each picture back and counts the pixels
// close to the curve's colour; the other expects exit code 1, a fitting message and no picture.
int countColour(const QImage& image, QColor colour) {
    int n = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Each channel may differ by at most 59: pure red takes red values 196 to 255, and
            // 0x80 red takes 69 to 187. The ranges do not overlap, so neither curve colour can
            // pass for the other.
            n += std::abs(c.red() - colour.red()) < 60 &&
                 std::abs(c.green() - colour.green()) < 60 &&
                 std::abs(c.blue() - colour.blue()) < 60;
        }
    return n;
}

class PlotCli : public testing::Test {
protected:
    void SetUp() override {
        QFile f(dir.filePath("m.vsdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Column 0, Wave, holds seven numbers; column 1, Empty, has only its header, which the
        // refusal test relies on. The file is flushed and closed when f goes out of scope, before
        // a run reads it.
        f.write("2\r\n8\r\nWave\r\n0\r\n3\r\n1\r\n4\r\n1\r\n5\r\n9\r\nEmpty\r\n");
        db = f.fileName();
    }
    QTemporaryDir dir;
    QString db;
};

} // namespace

TEST_F(PlotCli, DrawsTheScheduleAndThePortrait) {
    struct Case {
        QStringList options;
        const char* picture;
        QColor curve;
    };
    const Case cases[] = {
        {{"--lsm", "2"}, "schedule.png", QColor(255, 0, 0)},
        {{"--spline", "--derivative"}, "derivative.bmp", QColor(255, 0, 0)},
        {{}, "raw.png", QColor(255, 0, 0)},
        {{"--spline", "--phase"}, "phase.png", QColor(0x80, 0, 0)},
    };
    for (const Case& c : cases) {
        const QString out = dir.filePath(c.picture);
        const CliRun r = runVortane(QStringList{"plot", db, "0"} + c.options +
                                    QStringList{"--out", out, "--size", "420x300"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QImageReader reader(out);
        // Asked before read(), because the reader reports no format once the image has been read.
        EXPECT_EQ(reader.format(), QFileInfo(out).suffix().toLatin1()) << c.picture;
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(420, 300)) << c.picture;
        EXPECT_GT(countColour(image, c.curve), 150) << c.picture;
    }
}

TEST_F(PlotCli, RefusesWhatItCannotDraw) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const QString out = dir.filePath("x.png");
    const Case cases[] = {
        {{"plot", db, "0"}, "--out"},
        {{"plot", db, "0", "--out", dir.filePath("x.jpg")}, ".png, .bmp, .svg or .pdf"},
        {{"plot", db, "0", "--phase", "--out", out}, "--phase needs --lsm or --spline"},
        {{"plot", db, "0", "--derivative", "--out", out}, "--derivative needs"},
        {{"plot", db, "0", "--size", "10", "--out", out}, "--size"},
        {{"plot", db, "1", "--out", out}, "There is no number in column!"},
        {{"plot", db, "5", "--out", out}, "out of range"},
        {{"plot", db, "0", "--lsm", "9", "--out", out}, "degree"},
        {{"plot", dir.filePath("missing.vsdb"), "0", "--out", out}, "missing.vsdb"},
    };
    for (const Case& c : cases) {
        const CliRun r = runVortane(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message), Qt::CaseInsensitive))
            << c.message << ": " << r.err.toStdString();
    }
    // Seven of the cases name this one path, so a picture left by any of them fails here.
    EXPECT_FALSE(QFile::exists(out));
}
