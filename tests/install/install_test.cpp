// The suite installed as a user installs it: `cmake --install` into a temporary prefix, then the
// installed programs run from there (offscreen), and the Debian package made by cpack.
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString buildDir = QStringLiteral(VORTANE_BUILD_DIR);

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QString out, err;
};

/// Runs a program with the given environment changes and waits for it (at most two minutes).
Outcome run(const QString& program, const QStringList& args,
            const QList<QPair<QString, QString>>& env = {}, const QString& workDir = {}) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("LD_LIBRARY_PATH")); // the installed programs find their own library
    for (const auto& [name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    Outcome r;
    r.finished = p.waitForFinished(120000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The keys of a desktop entry's [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : bytesOf(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

/// A fresh installation into a temporary prefix.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefix.isValid());
        const Outcome r =
            run(QStringLiteral(VORTANE_CMAKE), {"--install", buildDir, "--prefix", prefix.path()});
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
    }
    QString at(const QString& relative) const { return prefix.filePath(relative); }

    QTemporaryDir prefix;
};

const QStringList programs{"vortane_system", "vortane_converter", "Curve_maker", "vortane"};

} // namespace

TEST_F(Installed, ProgramsAndTheirFilesShareOneFolder) {
    const QString folder = at("lib/vortane");
    for (const QString& program : programs) {
        const QFileInfo installed(folder + u'/' + program);
        EXPECT_TRUE(installed.isFile() && installed.isExecutable()) << program.toStdString();
        // bin/ links to the program in the suite's folder, where it finds its siblings.
        const QFileInfo link(at("bin/" + program));
        EXPECT_TRUE(link.isSymLink()) << program.toStdString();
        EXPECT_EQ(link.canonicalFilePath(), installed.canonicalFilePath()) << program.toStdString();
        // The library is found beside the program, not in the build.
        const Outcome elf = run(QStringLiteral("readelf"), {"-d", installed.filePath()});
        EXPECT_TRUE(elf.out.contains("[$ORIGIN]"))
            << program.toStdString() << elf.out.toStdString();
        EXPECT_FALSE(elf.out.contains(buildDir)) << program.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder + "/libVTNUM.so.1").exists());
    // The language files and help pages go along with whatever the build has of them.
    for (const QString& sub : {QStringLiteral("Languages"), QStringLiteral("Help")}) {
        const QDir built(buildDir + "/bin/" + sub);
        if (!built.exists()) {
            EXPECT_FALSE(QFileInfo::exists(folder + u'/' + sub)) << sub.toStdString();
            continue;
        }
        QDirIterator files(built.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString installed = folder + u'/' + sub + u'/' + built.relativeFilePath(file);
            EXPECT_EQ(bytesOf(installed), bytesOf(file)) << installed.toStdString();
        }
    }
}

TEST_F(Installed, TheInstalledCommandLineRuns) {
    Outcome r = run(at("bin/vortane"), {"--version"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "vortane " VORTANE_VERSION_TEXT "\n");
    r = run(at("bin/vortane"), {"table", VORTANE_TEST_DATA "/csv/semicolon_decimal_comma.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Time\tU\tI\n0,5\t1,5\t-0,25\n1\t2,25\t3\n");
}

TEST_F(Installed, TheInstalledProgramsOpenTheirWindowsAndClose) {
    // Each program starts from the prefix, offscreen; a probe loaded as a Qt plugin reports its
    // main window once shown and closes it, and the program ends as after a user's close.
    QTemporaryDir home;
    struct Case {
        const char* program;
        QStringList args;
        QString title;
        QString table; // the grid's columns x rows, empty for a window without one
    };
    const Case cases[] = {
        {"vortane_system",
         {VORTANE_TEST_DATA "/workstation/three.vsdb"},
         "\"VORTANE\" system - three.vsdb",
         "3x4"},
        {"vortane_converter", {}, "\"VORTANE\" Converter", "5x5"},
        {"Curve_maker", {}, "Curve maker", ""},
    };
    for (const Case& c : cases) {
        const QString report = home.filePath(QString::fromLatin1(c.program) + ".report");
        const Outcome r = run(at("bin/" + QString::fromLatin1(c.program)), c.args,
                              {{"QT_QPA_PLATFORM", "offscreen"},
                               {"QT_PLUGIN_PATH", VORTANE_PROBE_PLUGINS},
                               {"QT_QPA_GENERIC_PLUGINS", "vortaneprobe"},
                               {"VORTANE_PROBE_REPORT", report},
                               {"HOME", home.path()},
                               {"XDG_CONFIG_HOME", home.filePath("config")}},
                              home.path());
        ASSERT_TRUE(r.finished) << c.program << " did not end";
        EXPECT_EQ(r.exitCode, 0) << c.program << r.err.toStdString();
        QMap<QString, QString> shown;
        for (const QByteArray& line : bytesOf(report).split('\n'))
            if (line.contains('='))
                shown.insert(QString::fromUtf8(line.left(line.indexOf('='))),
                             QString::fromUtf8(line.mid(line.indexOf('=') + 1)));
        EXPECT_EQ(shown.value("title"), c.title) << c.program;
        EXPECT_EQ(shown.value("object"), "Form1") << c.program;
        EXPECT_EQ(shown.value("table"), c.table) << c.program;
        if (c.program != QLatin1String("Curve_maker")) { // the curve maker does without VTNUM
            EXPECT_EQ(QFileInfo(shown.value("VTNUM")).canonicalFilePath(),
                      QFileInfo(at("lib/vortane/libVTNUM.so.1")).canonicalFilePath())
                << c.program;
        }
    }
}

TEST_F(Installed, DesktopEntriesIconsAndFileTypes) {
    struct Case {
        const char* entry;
        const char* program;
        const char* icon;
        bool opensFiles;
    };
    const Case cases[] = {
        {"vortane-system", "vortane_system", "vortane-system", true},
        {"vortane-converter", "vortane_converter", "vortane-converter", false},
        {"vortane-curve-maker", "Curve_maker", "vortane-curve-maker", false},
    };
    for (const Case& c : cases) {
        const auto keys =
            desktopEntry(at("share/applications/" + QString::fromLatin1(c.entry) + ".desktop"));
        EXPECT_EQ(keys.value("Type"), "Application") << c.entry;
        EXPECT_FALSE(keys.value("Name").isEmpty()) << c.entry;
        const QString program = at("bin/" + QString::fromLatin1(c.program));
        EXPECT_EQ(keys.value("TryExec"), program) << c.entry;
        EXPECT_EQ(keys.value("Exec"), '"' + program + '"' + (c.opensFiles ? " %f" : "")) << c.entry;
        EXPECT_EQ(keys.value("Icon"), c.icon) << c.entry;
        for (const char* side : {"16x16", "48x48", "256x256"})
            EXPECT_TRUE(QFileInfo::exists(
                at(QStringLiteral("share/icons/hicolor/%1/apps/%2.png").arg(side, c.icon))))
                << c.icon << " " << side;
        if (c.opensFiles) {
            const QStringList types = keys.value("MimeType").split(u';', Qt::SkipEmptyParts);
            EXPECT_TRUE(types.contains("application/x-vortane-database")) << c.entry;
            EXPECT_TRUE(types.contains("application/x-vortane-project")) << c.entry;
            // "Open with" offers the workstation for every kind its command line reads.
            for (const char* type :
                 {"application/vnd.ms-excel",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "text/csv",
                  "application/vnd.oasis.opendocument.spreadsheet"})
                EXPECT_TRUE(types.contains(QLatin1String(type))) << c.entry << " " << type;
        }
    }
    // The file types, as the desktop's own tool compiled them when installing: the suite's
    // extensions as written by the programs, in both the cases the workstation knows.
    const QString globs = QString::fromUtf8(bytesOf(at("share/mime/globs2")));
    for (const char* glob :
         {"application/x-vortane-database:*.vsdb:cs", "application/x-vortane-database:*.VSDB:cs",
          "application/x-vortane-project:*.vsp:cs", "application/x-vortane-project:*.VSP:cs"})
        EXPECT_TRUE(globs.contains(QString::fromLatin1(glob))) << glob;
    EXPECT_TRUE(QFileInfo::exists(at("share/mime/packages/vortane.xml")));
    for (const char* icon : {"application-x-vortane-database", "application-x-vortane-project"})
        EXPECT_TRUE(QFileInfo::exists(
            at(QStringLiteral("share/icons/hicolor/48x48/mimetypes/%1.png").arg(icon))))
            << icon;
}

TEST(DebianPackage, CpackMakesAnInstallablePackage) {
    QTemporaryDir out;
    const Outcome r =
        run(QStringLiteral(VORTANE_CPACK),
            {"-G", "DEB", "--config", buildDir + "/CPackConfig.cmake", "-B", out.path()});
    ASSERT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
    const QStringList debs = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << r.out.toStdString();
    const QString deb = out.filePath(debs.first());

    const QString contents = run(QStringLiteral("dpkg-deb"), {"--contents", deb}).out;
    for (const char* file :
         {"./usr/bin/vortane_system -> ../lib/vortane/vortane_system",
          "./usr/bin/vortane -> ../lib/vortane/vortane", "./usr/lib/vortane/vortane_converter",
          "./usr/lib/vortane/Curve_maker", "./usr/lib/vortane/libVTNUM.so.1",
          "./usr/share/applications/vortane-system.desktop",
          "./usr/share/mime/packages/vortane.xml",
          "./usr/share/icons/hicolor/256x256/apps/vortane-system.png"})
        EXPECT_TRUE(contents.contains(QString::fromLatin1(file))) << file;
    // Nothing but the suite: no caches of the desktop's tools, which the system's triggers make.
    EXPECT_FALSE(contents.contains("mime.cache"));
    EXPECT_FALSE(contents.contains("icon-theme.cache"));

    const QString depends = run(QStringLiteral("dpkg-deb"), {"--field", deb, "Depends"}).out;
    for (const char* package : {"libqt6widgets6", "libqcustomplot2.1-qt6", "libzip4", "libexpat1"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(package))) << depends.toStdString();

    // The package's desktop entry names the programs where the package puts them.
    ASSERT_EQ(run(QStringLiteral("dpkg-deb"), {"-x", deb, out.filePath("root")}).exitCode, 0);
    EXPECT_EQ(desktopEntry(out.filePath("root/usr/share/applications/vortane-system.desktop"))
                  .value("Exec"),
              "\"/usr/bin/vortane_system\" %f");
}
