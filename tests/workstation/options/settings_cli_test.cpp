// vortane settings as an installation runs it: init creates the key once and never changes it,
// show prints what the workstation will read. The settings live in a folder of the test's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These cases start the command-line program as a separate process and compare its exit code, its
// two output streams and the key file it leaves behind. Each case has its own temporary folder,
// which the child process receives as its configuration root, so the program and the helpers that
// read the file meet at the same path. Within a case the runs build on one another: a later call
// finds the file that an earlier one created.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

class SettingsCliTest : public ::testing::Test {
protected:
    // Runs the program to its end and collects everything it wrote. The folder and the locale go
    // into the child's environment only, so the process running the tests keeps its own. A start
    // that fails or a run longer than 60 seconds records a failure but still returns a result.
    CliRun vortane(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VORTANE_CLI), QStringList{QStringLiteral("settings")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString keyFile() const { return dir.filePath(QStringLiteral("SoftWare/Vortane System.conf")); }
    QByteArray keyText() const {
        QFile f(keyFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(SettingsCliTest, InitCreatesTheWholeKeyOnceAndNeverChangesOne) {
    const CliRun first =
        vortane({QStringLiteral("init"), QStringLiteral("--language"), QStringLiteral("Rus")});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(keyFile())) << first.out.toStdString();
    QSettings key(keyFile(), QSettings::IniFormat);
    EXPECT_EQ(key.value(QStringLiteral("Languages")).toString(), "Rus");
    // The language and every Boolean at its design value: the first start reads a whole key.
    EXPECT_EQ(key.childKeys().size(), 19);
    EXPECT_EQ(key.value(QStringLiteral("GraphLegend")).toString(), "1");
    EXPECT_EQ(key.value(QStringLiteral("HT")).toString(), "0");
    EXPECT_EQ(key.value(QStringLiteral("5GraphsLineTypeFat")).toString(), "0");
    EXPECT_EQ(key.value(QStringLiteral("Trail")).toString(), "0");

    // An existing key, even an empty one, is left as it is.
    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text holds one name only, so a second init that filled in the missing eighteen would
    // change the bytes compared below.
    f.write("[General]\nLanguages=Eng\n");
    f.close();
    const CliRun again = vortane({QStringLiteral("init")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("left as it is"))) << again.out.toStdString();
    EXPECT_EQ(keyText(), "[General]\nLanguages=Eng\n");
}

TEST_F(SettingsCliTest, InitTakesEnglishUnlessToldAndRefusesOtherLanguages) {
    EXPECT_EQ(vortane({QStringLiteral("init"), QStringLiteral("--language"), QStringLiteral("Deu")})
                  .exitCode,
              1);
    // This has to be checked before the plain init further down, which does create the file.
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
    EXPECT_EQ(vortane({QStringLiteral("init"), QStringLiteral("--lang")}).exitCode, 1);
    EXPECT_EQ(vortane({QStringLiteral("init")}).exitCode, 0);
    EXPECT_EQ(QSettings(keyFile(), QSettings::IniFormat).value(QStringLiteral("Languages")), "Eng");
}

TEST_F(SettingsCliTest, ShowPrintsEachValueAndWhatKeepsTheWorkstationFromReadingIt) {
    const CliRun none = vortane({QStringLiteral("show")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("settings init"))) << none.err.toStdString();

    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line sets up one kind of answer: readable values, a name in another letter case, text
    // where an integer belongs, and a name outside the known nineteen. GraphLegend and Trail are
    // left out on purpose.
    f.write("[General]\nLanguages=Rus\nHT=1\nPPlegend=0\nGraph3D=abc\nExtra=5\n");
    f.close();
    const CliRun shown = vortane({QStringLiteral("show")});
    // Missing and unreadable values are reported in the listing and do not make the command fail.
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for the location, nineteen for the known names and one for Extra make 21, at
    // indexes 0 to 20. The assertion stops the test before at() could go past the end.
    ASSERT_EQ(lines.size(), 1 + 19 + 1) << shown.out.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("key: ") + keyFile());
    EXPECT_EQ(lines.at(1), "Languages = Rus");
    EXPECT_EQ(lines.at(2), "HT = 1");
    EXPECT_EQ(lines.at(3), "GraphLegend: missing");
    EXPECT_EQ(lines.at(4), "Graph3D: Invalid data type for 'Graph3D' (\"abc\")");
    EXPECT_EQ(lines.at(5), "PPLegend = 0 (stored as PPlegend)");
    // Added after the others, the trail is one a key written before it may lack.
    EXPECT_EQ(lines.at(19), "Trail: missing (reads as 0)");
    EXPECT_EQ(lines.at(20), "Extra = 5 (not used)");
}

TEST_F(SettingsCliTest, ShowEscapesControlCharactersOfNamesAndValuesAndTakesADoubleDash) {
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nLanguages=\x1b[31mRus\nHT=1\x07\nExtra=a\tb\x7f\n");
    f.close();
    const CliRun shown = vortane({QStringLiteral("--"), QStringLiteral("show")});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 19 + 1) << shown.out.toStdString();
    EXPECT_EQ(lines.at(1), "Languages = \\x1b[31mRus");
    EXPECT_EQ(lines.at(2), "HT: Invalid data type for 'HT' (\"1\\x07\")");
    EXPECT_EQ(lines.at(20), "Extra = a\\tb\\x7f (not used)");
    EXPECT_EQ(vortane({QStringLiteral("show"), QStringLiteral("--")}).out, shown.out);
    // After "--" an option is an operand, which neither command takes.
    const CliRun init = vortane({QStringLiteral("init"), QStringLiteral("--"),
                                 QStringLiteral("--language"), QStringLiteral("Rus")});
    EXPECT_EQ(init.exitCode, 1);
    EXPECT_TRUE(init.err.contains(QStringLiteral("usage:"))) << init.err.toStdString();
}

TEST_F(SettingsCliTest, ShowFindsEachSpellingInAKeyOfManyValues) {
    // Many values the workstation does not use, each listed once, and some of its own in two
    // spellings: a value is found under the first spelling the key keeps, as the reading finds
    // it, and another spelling of it is not listed as unused.
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    QByteArray text("[General]\nLanguages=Eng\ngraphlegend=0\nGRAPHLEGEND=1\nTrail=1\ntrail=0\n");
    constexpr int extra = 20000;
    for (int k = 0; k < extra; ++k)
        text += "Unused" + QByteArray::number(k) + "=" + QByteArray::number(k % 7) + "\n";
    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QSettings reference(keyFile(), QSettings::IniFormat);
    const QStringList stored = reference.childKeys();

    const CliRun shown = vortane({QStringLiteral("show")});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 19 + extra) << shown.err.toStdString();
    // The first of the key's spellings, in its order.
    const QString legend =
        stored.indexOf(QStringLiteral("GRAPHLEGEND")) < stored.indexOf(QStringLiteral("graphlegend"))
            ? QStringLiteral("GRAPHLEGEND")
            : QStringLiteral("graphlegend");
    EXPECT_EQ(lines.at(3), QStringLiteral("GraphLegend = %1 (stored as %2)")
                               .arg(legend == QLatin1String("GRAPHLEGEND") ? 1 : 0)
                               .arg(legend));
    // The exact spelling is read before any other.
    EXPECT_EQ(lines.at(19), "Trail = 1");
    QSet<QString> unused;
    for (qsizetype i = 20; i < lines.size(); ++i) {
        ASSERT_TRUE(lines.at(i).endsWith(QLatin1String(" (not used)"))) << lines.at(i).toStdString();
        unused.insert(lines.at(i));
    }
    EXPECT_EQ(unused.size(), extra);
    for (int k = 0; k < extra; k += 997)
        EXPECT_TRUE(unused.contains(QStringLiteral("Unused%1 = %2 (not used)").arg(k).arg(k % 7)));
}

} // namespace
