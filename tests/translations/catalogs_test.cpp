// The Russian catalogs against the code: every text the code marks for translation is in its
// catalog, translated, and the catalog holds nothing the code no longer marks; the build compiles
// each beside the programs (and these tests).
#include "common/ui/suite_translations.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

namespace {

struct Catalog {
    QString ts;           // relative to the repository
    QStringList folders;  // whose marked texts it translates
    QString name() const { return QFileInfo(ts).completeBaseName(); } // e.g. vortane_common_ru
};

// Entries are parted by '|', and each is a catalog path, '=' and its folders parted by commas:
// "a/x_ru.ts=src,lib" gives ts "a/x_ru.ts" and the folders "src" and "lib".
std::vector<Catalog> catalogs() {
    std::vector<Catalog> all;
    for (const QString& entry : QStringLiteral(VORTANE_CATALOGS).split(u'|', Qt::SkipEmptyParts))
        all.push_back({entry.section(u'=', 0, 0), entry.section(u'=', 1).split(u',')});
    return all;
}

struct Entry {
    QString source;
    QString translationType; // "unfinished", "vanished", "obsolete" or empty
    QStringList translations; // the text, or each plural form
    bool numerus = false;
};

// What parse() found. Entries read before an error stay in the map, so callers check error first.
struct ParsedCatalog {
    QString language;
    QString error;
    // Context and comment belong to the key because the same source text may need different
    // translations in different places.
    std::map<QString, Entry> entries; // by "context | source | comment"
};

// The placeholders of a text (%1 to %99, %n, %Ln), each once.
QStringList placeholders(const QString& text) {
    // Up to two digits are taken as one placeholder, so %12 is not %1 followed by a 2.
    static const QRegularExpression placeholder(QStringLiteral("%(L?n|\\d{1,2})"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QString p = it.next().captured();
        if (!found.contains(p))
            found << p;
    }
    // Sorted and without repeats, two lists compare as sets: a translation may reorder or repeat
    // placeholders, so "%2: %1" matches "%1 in %2".
    found.sort();
    return found;
}

// Reads the catalog as a stream: context, source, comment and entry collect the parts of the
// current message, which is stored when its end tag comes.
ParsedCatalog parse(const QString& path) {
    ParsedCatalog parsed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        parsed.error = QStringLiteral("cannot open ") + path;
        return parsed;
    }
    QXmlStreamReader xml(&file);
    QString context, source, comment;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"TS") {
                parsed.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == u"name") {
                // Stays in force for the messages that follow, until the next context brings its
                // own name.
                context = xml.readElementText();
            } else if (name == u"message") {
                // A message without a comment would otherwise take over the one before it and get
                // a wrong key.
                source.clear();
                comment.clear();
                entry = Entry{};
                entry.numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
            } else if (name == u"source") {
                source = xml.readElementText();
                entry.source = source;
            } else if (name == u"comment") {
                comment = xml.readElementText();
            } else if (name == u"translation") {
                entry.translationType = xml.attributes().value(QLatin1String("type")).toString();
                // A plural translation holds numerusform elements, at which readElementText()
                // would raise an error; the branch below collects them one by one. An empty
                // ordinary translation still adds one empty string, which the test then reports.
                if (!entry.numerus)
                    entry.translations << xml.readElementText();
            } else if (name == u"numerusform") {
                entry.translations << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            parsed.entries[context + QStringLiteral(" | ") + source + QStringLiteral(" | ") + comment] = entry;
        }
    }
    // atEnd() is also true after a parse error, so only this check tells a broken file from one
    // read to its end.
    if (xml.hasError())
        parsed.error = path + QStringLiteral(": ") + xml.errorString();
    return parsed;
}

} // namespace

// Works in two passes: the first checks the committed catalogs by themselves, the second compares
// their keys with what lupdate finds in the code.
TEST(Catalogs, EveryMarkedTextIsTranslatedAndNothingElse) {
    const QString lupdate = QStringLiteral(VORTANE_LUPDATE);
    const QDir repository(QStringLiteral(VORTANE_SOURCE_DIR));
    const auto all = catalogs();
    // With an empty list both loops would pass without checking anything.
    ASSERT_FALSE(all.empty());
    for (const Catalog& c : all) {
        SCOPED_TRACE(c.ts.toStdString());
        const ParsedCatalog committed = parse(repository.filePath(c.ts));
        ASSERT_TRUE(committed.error.isEmpty()) << committed.error.toStdString();
        EXPECT_EQ(committed.language, "ru_RU");
        for (const auto& [key, entry] : committed.entries) {
            EXPECT_TRUE(entry.translationType.isEmpty())
                << "entry " << entry.translationType.toStdString() << ": " << key.toStdString();
            // Russian has three plural forms: 1 значение, 2 значения, 5 значений.
            EXPECT_EQ(entry.translations.size(), entry.numerus ? 3 : 1) << key.toStdString();
            for (const QString& t : entry.translations) {
                EXPECT_FALSE(t.trimmed().isEmpty()) << "empty translation: " << key.toStdString();
                // Each placeholder the code fills in, no other: a lost %2 shifts the arguments.
                EXPECT_EQ(placeholders(t), placeholders(entry.source))
                    << key.toStdString() << " -> " << t.toStdString();
                // Russian technical texts end a sentence without an exclamation mark.
                static const QRegularExpression exclamation(QStringLiteral("!(\\s|$)"));
                // Matches a mark before white space or at the end, as in "Стоп! Нет файла" or
                // "Готово!", but not the one in "a != b".
                EXPECT_FALSE(exclamation.match(t).hasMatch())
                    << key.toStdString() << " -> " << t.toStdString();
            }
        }
    }

    // What lupdate makes of the code now, refreshing a copy of each catalog.
    if (!QFileInfo(lupdate).isExecutable())
        GTEST_SKIP() << "lupdate is not installed: " << lupdate.toStdString();
    // Only this pass needs lupdate. It comes after the skip, so the checks above run even where
    // the tool is not installed.
    for (const Catalog& c : all) {
        SCOPED_TRACE(c.ts.toStdString());
        const ParsedCatalog committed = parse(repository.filePath(c.ts));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString fresh = dir.filePath(QFileInfo(c.ts).fileName());
        // lupdate rewrites the file it is given, so it gets a copy and the committed catalog stays
        // as it is.
        ASSERT_TRUE(QFile::copy(repository.filePath(c.ts), fresh));
        // The options have to make lupdate drop entries without a marked text (as -no-obsolete
        // does): parse() keeps vanished entries too, and the last check below would then find
        // their keys.
        QStringList args = QStringLiteral(VORTANE_LUPDATE_OPTIONS).split(u'|', Qt::SkipEmptyParts);
        for (const QString& folder : c.folders)
            args << repository.filePath(folder);
        args << QStringLiteral("-ts") << fresh;
        QProcess run;
        run.start(lupdate, args);
        ASSERT_TRUE(run.waitForFinished(120000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        const ParsedCatalog refreshed = parse(fresh);
        ASSERT_TRUE(refreshed.error.isEmpty()) << refreshed.error.toStdString();
        // Only keys are compared. A reworded source text therefore shows up twice: its new key is
        // missing in the catalog, and its old key is no longer marked.
        for (const auto& [key, entry] : refreshed.entries)
            EXPECT_TRUE(committed.entries.count(key))
                << "marked in the code, missing in the catalog (run the update_translations "
                   "target and translate it): "
                << key.toStdString();
        for (const auto& [key, entry] : committed.entries)
            EXPECT_TRUE(refreshed.entries.count(key))
                << "in the catalog, no longer marked in the code: " << key.toStdString();
    }
}

TEST(Catalogs, TheBuildPutsEachCompiledBesideTheProgramsAndTests) {
    for (const Catalog& c : catalogs()) {
        // For example, vortane_common_ru.ts is looked for as vortane_common_ru.qm in the suite's
        // translations folder.
        const QString qm = vortane::suiteTranslationsFolder() + u'/' + c.name() + QStringLiteral(".qm");
        QTranslator translator;
        EXPECT_TRUE(translator.load(qm)) << qm.toStdString();
        // The language is the one stored in the compiled file, so a catalog that did not load
        // fails here as well.
        EXPECT_EQ(translator.language(), "ru_RU") << qm.toStdString();
    }
}
