// vortane plot draws the pages' charts by itself: a copy of the program in a folder of its own,
// without the workstation program, still draws them; only the pictures of the window and of a
// page's controls need the workstation program beside it, and say so when it is missing.
#include "tests/support/run_vortane.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class PlotAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORTANE_CLI), program));
        // The number library lies beside the program, which finds it there.
        const QDir built = QFileInfo(QStringLiteral(VORTANE_CLI)).dir();
        ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("libVTNUM.so.1")),
                                dir.filePath(QStringLiteral("libVTNUM.so.1"))));
        QFile f(sample);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2\r\n8\r\nWave\r\n0\r\n3\r\n1\r\n4\r\n1\r\n5\r\n9\r\n"
                "Ramp\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    }
    /// Runs the copy with the arguments.
    vortane::testing::CliRun run(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("vortane"));
    const QString sample = dir.filePath(QStringLiteral("t.vsdb"));
};

TEST_F(PlotAloneTest, TheChartsAreDrawnWithoutTheWorkstationProgram) {
    const struct {
        QStringList options;
        QSize size;
    } cases[] = {{{"1", "--spline"}, {794, 576}},
                 {{"0", "--lsm", "3", "--phase"}, {795, 576}},
                 {{"1", "--pseudo", "0", "--spline", "--size", "500x300"}, {500, 300}},
                 {{"--five", "1,-,0", "--lsm", "3"}, {792, 576}}};
    for (const auto& c : cases) {
        const QString out = dir.filePath(QStringLiteral("p.png"));
        QFile::remove(out);
        const auto r = run(QStringList{"plot", sample} + c.options + QStringList{"--out", out});
        SCOPED_TRACE(c.options.join(' ').toStdString());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(QImage(out).size(), c.size);
    }
}

TEST_F(PlotAloneTest, TheWindowAndAPageWithItsControlsNeedTheWorkstationProgram) {
    const QString workstation = QDir::toNativeSeparators(dir.filePath("vortane_system"));
    for (const QStringList& options :
         {QStringList{"1", "--spline", "--window"},
          QStringList{"0", "--lsm", "3", "--phase", "--two-schedules"}}) {
        const QString out = dir.filePath(QStringLiteral("w.png"));
        const auto r = run(QStringList{"plot", sample} + options + QStringList{"--out", out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("vortane: Cannot run \"%1\". ").arg(workstation)))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
