// The suite installed as a user installs it: `cmake --install` into a temporary prefix (its name
// with blanks, Cyrillic letters and the characters a desktop entry escapes), then the installed
// programs run from there (offscreen), started as the desktop starts them, and the Debian package
// made by cpack.
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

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

/// The command a desktop entry's Exec value starts, read as the desktop reads it (the value's
/// escapes, then quoted arguments with their backslash escapes), with %f replaced by file (left
/// out when file is empty) and %% by %.
QStringList execArguments(const QString& exec, const QString& file) {
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec.at(i) != u'\\' || i + 1 == exec.size()) {
            value += exec.at(i);
            continue;
        }
        const QChar c = exec.at(++i);
        value += c == u's' ? QChar(u' ') : c == u't' ? QChar(u'\t') : c;
    }
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else
                word += c == u'\\' && i + 1 < value.size() ? value.at(++i) : c;
        } else if (c == u' ') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == u'"')
                quoted = true;
            else
                word += c;
        }
    }
    if (inWord)
        words << word;
    QStringList arguments;
    for (const QString& w : words) {
        if (w == u"%f") {
            if (!file.isEmpty())
                arguments << file;
        } else {
            arguments << QString(w).replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    return arguments;
}

/// What the probe saw in a started program, one "name=value" a line.
QMap<QString, QString> probeReport(const QString& path) {
    QMap<QString, QString> shown;
    for (const QByteArray& line : bytesOf(path).split('\n'))
        if (line.contains('='))
            shown.insert(QString::fromUtf8(line.left(line.indexOf('='))),
                         QString::fromUtf8(line.mid(line.indexOf('=') + 1)));
    return shown;
}

/// A started program: how it ended and what the probe saw in it.
struct Started {
    Outcome outcome;
    QMap<QString, QString> shown; // the probe's report
};

/// Starts a command (the program and its arguments) offscreen with the probe, as a user whose
/// home and configuration folder are those of home; click names a button the probe clicks.
Started startWithProbe(const QStringList& command, const QTemporaryDir& home,
                       const QString& configHome, const QString& click = {}) {
    static int count = 0;
    const QString report = home.filePath(QStringLiteral("probe-%1.report").arg(++count));
    QList<QPair<QString, QString>> env{{"QT_QPA_PLATFORM", "offscreen"},
                                       {"QT_PLUGIN_PATH", VORTANE_PROBE_PLUGINS},
                                       {"QT_QPA_GENERIC_PLUGINS", "vortaneprobe"},
                                       {"VORTANE_PROBE_REPORT", report},
                                       {"HOME", home.path()},
                                       {"XDG_CONFIG_HOME", configHome}};
    if (!click.isEmpty())
        env.append({"VORTANE_PROBE_CLICK", click});
    Started s;
    s.outcome = run(command.first(), command.mid(1), env, home.path());
    s.shown = probeReport(report);
    return s;
}

/// The settings key of a user whose configuration folder is configHome.
QString keyFile(const QString& configHome) {
    return configHome + QStringLiteral("/SoftWare/Vortane System.conf");
}

/// The stored interface language, empty without a key.
QString storedLanguage(const QString& configHome) {
    if (!QFileInfo::exists(keyFile(configHome)))
        return {};
    return QSettings(keyFile(configHome), QSettings::IniFormat)
        .value(QStringLiteral("Languages"))
        .toString();
}

/// A copy of the workstation's three-column data base whose folder and name hold blanks and
/// Cyrillic letters, as a file manager hands it to the desktop entry.
QString awkwardlyNamedDataBase(const QTemporaryDir& home) {
    const QString folder = home.filePath(QString::fromUtf8("мои данные/ряд 1"));
    QString file = folder + QString::fromUtf8("/три столбца (копия).vsdb");
    EXPECT_TRUE(QDir().mkpath(folder) &&
                QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/workstation/three.vsdb"), file));
    return file;
}

/// The workstation's caption with a data base open.
QString titleWith(const QString& file) {
    return QStringLiteral("\"VORTANE\" system - ") + QFileInfo(file).fileName();
}

/// A fresh installation into a temporary prefix whose name holds blanks, Cyrillic letters and the
/// characters a desktop entry escapes.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefix.isValid());
        const Outcome r =
            run(QStringLiteral(VORTANE_CMAKE), {"--install", buildDir, "--prefix", root});
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
    }
    QString at(const QString& relative) const { return root + u'/' + relative; }
    /// The command the installed desktop entry starts, with file for its %f.
    QStringList entryCommand(const QString& entry, const QString& file = {}) const {
        return execArguments(
            desktopEntry(at("share/applications/" + entry + ".desktop")).value("Exec"), file);
    }

    QTemporaryDir prefix;
    // The characters a desktop entry must escape in Exec, and % of its field codes.
    const QString root = prefix.filePath(QString::fromUtf8("Программы VORTANE 100% $HOME `x`"));
};

const QStringList programs{"vortane_system", "vortane_converter", "Curve_maker", "vortane"};
/// The programs whose commands in bin/ create the settings key first; the command line's is a
/// link.
const QStringList windowPrograms{"vortane_system", "vortane_converter", "Curve_maker"};

} // namespace

TEST_F(Installed, ProgramsAndTheirFilesShareOneFolder) {
    const QString folder = at("lib/vortane");
    for (const QString& program : programs) {
        const QFileInfo installed(folder + u'/' + program);
        EXPECT_TRUE(installed.isFile() && installed.isExecutable()) << program.toStdString();
        // The command line's link in bin/ leads to it in the suite's folder, where it finds its
        // siblings; the windows' commands there are scripts that start them in that folder.
        const QFileInfo command(at("bin/" + program));
        EXPECT_TRUE(command.isFile() && command.isExecutable()) << program.toStdString();
        if (windowPrograms.contains(program)) {
            EXPECT_FALSE(command.isSymLink()) << program.toStdString();
            EXPECT_TRUE(bytesOf(command.filePath()).startsWith("#!/bin/sh\n"))
                << program.toStdString();
        } else {
            EXPECT_TRUE(command.isSymLink()) << program.toStdString();
            EXPECT_EQ(command.canonicalFilePath(), installed.canonicalFilePath())
                << program.toStdString();
        }
        // The library is found beside the program, not in the build.
        const Outcome elf = run(QStringLiteral("readelf"), {"-d", installed.filePath()});
        EXPECT_TRUE(elf.out.contains("[$ORIGIN]"))
            << program.toStdString() << elf.out.toStdString();
        EXPECT_FALSE(elf.out.contains(buildDir)) << program.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder + "/libVTNUM.so.1").exists());
    // The language files, help pages and compiled translations go along with whatever the build
    // has of them.
    EXPECT_TRUE(QFileInfo::exists(buildDir + "/bin/translations/vortane_common_ru.qm"));
    for (const QString& sub :
         {QStringLiteral("Languages"), QStringLiteral("Help"), QStringLiteral("translations")}) {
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
    // Its messages come from the translations installed beside it when Russian is asked for.
    const QStringList tooFew{"column", VORTANE_TEST_DATA "/workstation/three.vsdb", "1", "--lsm", "7"};
    r = run(at("bin/vortane"), tooFew, {{"LANGUAGE", ""}, {"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(r.err, "vortane: Too few numbers in column for degree 7: at least 8 are needed!\n");
    r = run(at("bin/vortane"), tooFew, {{"LANGUAGE", "ru"}});
    EXPECT_EQ(r.err, QString::fromUtf8("vortane: Слишком мало чисел в столбце для степени 7: нужно "
                                       "не меньше 8.\n"));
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
        const auto [r, shown] =
            startWithProbe(QStringList{at("bin/" + QString::fromLatin1(c.program))} + c.args, home,
                           home.filePath("config"));
        ASSERT_TRUE(r.finished) << c.program << " did not end";
        EXPECT_EQ(r.exitCode, 0) << c.program << r.err.toStdString();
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
        // The entry starts the command whatever the prefix holds, a file it opens as one argument.
        const QString raw = keys.value("Exec");
        EXPECT_TRUE(raw.endsWith(c.opensFiles ? "\" %f" : "\"")) << c.entry << raw.toStdString();
        EXPECT_EQ(execArguments(raw, "FILE"),
                  c.opensFiles ? QStringList({program, "FILE"}) : QStringList{program})
            << c.entry << raw.toStdString();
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
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                  "application/vnd.ms-excel.sheet.macroEnabled.12",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.template",
                  "application/vnd.ms-excel.template.macroEnabled.12", "text/csv",
                  "application/vnd.oasis.opendocument.spreadsheet"})
                EXPECT_TRUE(types.contains(QLatin1String(type))) << c.entry << " " << type;
            // ... and those are the types the desktop gives the files by their extensions.
            for (const char* extension : {"xls", "xlsx", "xlsm", "xltx", "xltm", "csv", "ods"}) {
                const QString type =
                    QMimeDatabase()
                        .mimeTypeForFile(QStringLiteral("a.") + QLatin1String(extension),
                                         QMimeDatabase::MatchExtension)
                        .name();
                EXPECT_TRUE(types.contains(type))
                    << c.entry << " ." << extension << " " << type.toStdString();
            }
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

/// A new user's first two starts of the workstation by a command: the first, from an empty
/// configuration folder, finds the settings key made and the language buttons usable and
/// switches to Russian; the second finds the key as the first left it and starts in Russian.
void expectTheKeyMadeAndTheLanguageKept(const QStringList& command, const QTemporaryDir& home,
                                        const QString& file) {
    const QString config = home.filePath("config");
    ASSERT_FALSE(QFileInfo::exists(keyFile(config)));
    const Started first = startWithProbe(command, home, config, "Form4/RadioButton4");
    ASSERT_TRUE(first.outcome.finished) << "the workstation did not end";
    EXPECT_EQ(first.outcome.exitCode, 0) << first.outcome.err.toStdString();
    EXPECT_EQ(first.shown.value("title"), titleWith(file));
    EXPECT_EQ(first.shown.value("table"), "3x4");
    EXPECT_EQ(first.shown.value("language"), "enabled Eng");
    EXPECT_EQ(first.shown.value("construct"), "Construct");
    EXPECT_EQ(first.shown.value("clicked"), "Form4/RadioButton4");
    EXPECT_EQ(first.shown.value("after language"), "enabled Rus");
    EXPECT_EQ(first.shown.value("after construct"), QString::fromUtf8("Построить"));
    EXPECT_EQ(storedLanguage(config), "Rus");

    const Started second = startWithProbe(command, home, config);
    ASSERT_TRUE(second.outcome.finished) << "the workstation did not end";
    EXPECT_EQ(second.outcome.exitCode, 0) << second.outcome.err.toStdString();
    EXPECT_EQ(second.shown.value("title"), titleWith(file));
    EXPECT_EQ(second.shown.value("language"), "enabled Rus");
    EXPECT_EQ(second.shown.value("construct"), QString::fromUtf8("Построить"));
    EXPECT_EQ(storedLanguage(config), "Rus");
}

TEST_F(Installed, TheWorkstationsDesktopEntryMakesTheKeyAndKeepsTheLanguage) {
    QTemporaryDir home;
    const QString file = awkwardlyNamedDataBase(home);
    const QStringList command = entryCommand("vortane-system", file);
    // The entry starts the command in bin/, the file (blanks, Cyrillic) one argument as it is.
    EXPECT_EQ(command, QStringList({at("bin/vortane_system"), file}));
    expectTheKeyMadeAndTheLanguageKept(command, home, file);
}

TEST_F(Installed, EachProgramsEntryAndCommandMakeTheKeyWithTheDesignValues) {
    struct Case {
        const char* entry;
        const char* program;
        QString title;
    };
    const Case cases[] = {
        {"vortane-system", "vortane_system", "\"VORTANE\" system"},
        {"vortane-converter", "vortane_converter", "\"VORTANE\" Converter"},
        {"vortane-curve-maker", "Curve_maker", "Curve maker"},
    };
    for (const Case& c : cases) {
        for (const bool fromEntry : {true, false}) {
            QTemporaryDir home;
            const QString config = home.filePath("config");
            const QStringList command =
                fromEntry ? entryCommand(QString::fromLatin1(c.entry))
                          : QStringList{at("bin/" + QString::fromLatin1(c.program))};
            const Started s = startWithProbe(command, home, config);
            const std::string what = std::string(c.program) + (fromEntry ? " (entry)" : " (bin)");
            ASSERT_TRUE(s.outcome.finished) << what << " did not end";
            EXPECT_EQ(s.outcome.exitCode, 0) << what << s.outcome.err.toStdString();
            EXPECT_EQ(s.shown.value("title"), c.title) << what;
            // The key as `vortane settings init` makes it, whichever program made it.
            EXPECT_EQ(storedLanguage(config), "Eng") << what;
            const Outcome shown =
                run(at("bin/vortane"), {"settings", "show"}, {{"XDG_CONFIG_HOME", config}});
            EXPECT_EQ(shown.exitCode, 0) << what << shown.err.toStdString();
            EXPECT_FALSE(shown.out.contains("missing")) << what << shown.out.toStdString();
        }
    }
}

TEST_F(Installed, AKeyThatCannotBeMadeNeverStopsTheProgramsStart) {
    struct Case {
        const char* what;
        std::function<QString(const QTemporaryDir&)> prepare; // gives the configuration folder
    };
    const Case cases[] = {
        {"the configuration folder is under a file",
         [](const QTemporaryDir& home) {
             QFile f(home.filePath("plain file"));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             return home.filePath("plain file/config");
         }},
        {"the command line is gone",
         [this](const QTemporaryDir& home) {
             EXPECT_TRUE(QFile::remove(at("lib/vortane/vortane")));
             return home.filePath("config");
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir home;
        const QString file = awkwardlyNamedDataBase(home);
        const QString config = c.prepare(home);
        const Started s = startWithProbe(entryCommand("vortane-system", file), home, config);
        ASSERT_TRUE(s.outcome.finished) << c.what;
        EXPECT_EQ(s.outcome.exitCode, 0) << c.what << s.outcome.err.toStdString();
        // The program as designed without a key: the file open, the language buttons greyed.
        EXPECT_EQ(s.shown.value("title"), titleWith(file)) << c.what;
        EXPECT_EQ(s.shown.value("table"), "3x4") << c.what;
        EXPECT_EQ(s.shown.value("language"), "greyed Eng") << c.what;
        EXPECT_FALSE(QFileInfo::exists(keyFile(config))) << c.what;
    }
}

TEST_F(Installed, ACommandReachedThroughALinkElsewhereFindsTheSuite) {
    // As a user links the command into a folder of their own PATH.
    QTemporaryDir home;
    const QString file = awkwardlyNamedDataBase(home);
    const QString link = home.filePath("my bin/vortane_system");
    ASSERT_TRUE(QDir().mkpath(home.filePath("my bin")));
    ASSERT_TRUE(QFile::link(at("bin/vortane_system"), link));
    expectTheKeyMadeAndTheLanguageKept({link, file}, home, file);
}

TEST_F(Installed, InstallingOverAnEarlierInstallationsLinksReplacesThemAndKeepsThePrograms) {
    // Earlier installations linked bin/ to the programs; the links go, the programs stay.
    for (const QString& program : windowPrograms) {
        ASSERT_TRUE(QFile::remove(at("bin/" + program)));
        ASSERT_TRUE(QFile::link("../lib/vortane/" + program, at("bin/" + program)));
    }
    const Outcome r = run(QStringLiteral(VORTANE_CMAKE), {"--install", buildDir, "--prefix", root});
    ASSERT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
    for (const QString& program : windowPrograms) {
        const QFileInfo command(at("bin/" + program));
        EXPECT_FALSE(command.isSymLink()) << program.toStdString();
        EXPECT_TRUE(bytesOf(command.filePath()).startsWith("#!/bin/sh\n")) << program.toStdString();
        EXPECT_TRUE(bytesOf(at("lib/vortane/" + program))
                        .startsWith("\x7f"
                                    "ELF"))
            << program.toStdString();
    }
    QTemporaryDir home;
    const QString file = awkwardlyNamedDataBase(home);
    expectTheKeyMadeAndTheLanguageKept(entryCommand("vortane-system", file), home, file);
}

/// The Debian package cpack makes from the build, made once, and its files unpacked.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new QTemporaryDir;
        const Outcome r =
            run(QStringLiteral(VORTANE_CPACK),
                {"-G", "DEB", "--config", buildDir + "/CPackConfig.cmake", "-B", out->path()});
        made = r.exitCode == 0 ? QString() : r.out + r.err;
        const QStringList debs = QDir(out->path()).entryList({"*.deb"}, QDir::Files);
        if (made.isEmpty() && debs.size() != 1)
            made = QStringLiteral("not one package: ") + debs.join(u' ') + r.out;
        if (made.isEmpty()) {
            deb = out->filePath(debs.first());
            if (run(QStringLiteral("dpkg-deb"), {"-x", deb, out->filePath("root")}).exitCode != 0)
                made = QStringLiteral("dpkg-deb -x failed");
        }
    }
    static void TearDownTestSuite() {
        delete out;
        out = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made.isEmpty()) << made.toStdString(); }
    /// A file of the unpacked package by its installed path.
    static QString unpacked(const QString& installed) { return out->filePath("root") + installed; }

    static inline QTemporaryDir* out = nullptr;
    static inline QString deb;
    static inline QString made; // why the package could not be made and unpacked
};

TEST_F(DebianPackage, CpackMakesAnInstallablePackage) {
    const QString contents = run(QStringLiteral("dpkg-deb"), {"--contents", deb}).out;
    for (const char* file :
         {"./usr/bin/vortane_system\n", "./usr/bin/vortane_converter\n", "./usr/bin/Curve_maker\n",
          "./usr/lib/vortane/vortane_system\n", "./usr/bin/vortane -> ../lib/vortane/vortane",
          "./usr/lib/vortane/vortane_converter", "./usr/lib/vortane/Curve_maker",
          "./usr/lib/vortane/libVTNUM.so.1", "./usr/share/applications/vortane-system.desktop",
          "./usr/lib/vortane/translations/vortane_common_ru.qm",
          "./usr/lib/vortane/translations/vortane_system_ru.qm",
          "./usr/lib/vortane/translations/Curve_maker_ru.qm",
          "./usr/lib/vortane/translations/vortane_converter_ru.qm",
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
    EXPECT_EQ(
        desktopEntry(unpacked("/usr/share/applications/vortane-system.desktop")).value("Exec"),
        "\"/usr/bin/vortane_system\" %f");
    for (const QString& program : windowPrograms)
        EXPECT_TRUE(QFileInfo(unpacked("/usr/bin/" + program)).isExecutable())
            << program.toStdString();
}

TEST_F(DebianPackage, ThePackagesDesktopEntryMakesTheKeyAndKeepsTheLanguage) {
    // The entry's command, started where the package was unpacked instead of /usr.
    QTemporaryDir home;
    const QString file = awkwardlyNamedDataBase(home);
    QStringList command = execArguments(
        desktopEntry(unpacked("/usr/share/applications/vortane-system.desktop")).value("Exec"),
        file);
    ASSERT_EQ(command, QStringList({"/usr/bin/vortane_system", file}));
    command.first() = unpacked(command.first());
    expectTheKeyMadeAndTheLanguageKept(command, home, file);
}
