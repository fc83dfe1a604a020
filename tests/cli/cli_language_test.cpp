// The command line speaks English, whatever the locale, so that scripts can parse its messages,
// unless the environment asks for Russian messages in so many words (LANGUAGE, LC_ALL or
// LC_MESSAGES naming ru); then its messages and the system's texts inside them are Russian.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode;
    QString err;
};

// Runs vortane with only the given language variables set (the others removed).
Outcome runWith(const QStringList& args, const QList<QPair<QString, QString>>& language) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : language)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VORTANE_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(CliLanguage, EnglishUnlessTheEnvironmentAsksForRussian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.txt");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A\r\n1\r\n2\r\n");
    }
    const QString below = dir.filePath("plain.txt/below.txt");
    struct Failure {
        QStringList args;
        const char* english;
        const char* russian;
    };
    const Failure failures[] = {
        // The system's reason inside the message: the locale's language on its own would give it.
        {{"table", below},
         "vortane: Cannot open file \"%1\". Not a directory\n",
         "vortane: Не удалось открыть файл «%1». Это не каталог\n"},
        {{"column", plain, "0", "--lsm", "7"},
         "vortane: Too few numbers in column for degree 7: at least 8 are needed!\n",
         "vortane: Слишком мало чисел в столбце для степени 7: нужно не меньше 8.\n"},
    };
    struct Environment {
        QList<QPair<QString, QString>> variables;
        bool russian;
    };
    const Environment environments[] = {
        {{}, false},
        {{{"LANG", "ru_RU.UTF-8"}}, false}, // a Russian desktop's locale alone
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, true},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, true},
        {{{"LANGUAGE", "ru"}, {"LC_ALL", "C.UTF-8"}}, true},
        {{{"LANGUAGE", "en_US:ru"}, {"LC_ALL", "ru_RU.UTF-8"}}, false},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, false}, // LC_ALL wins
    };
    for (const Environment& e : environments) {
        QStringList shown;
        for (const auto& [name, value] : e.variables)
            shown << name + u'=' + value;
        SCOPED_TRACE(shown.join(u' ').toStdString());
        for (const Failure& f : failures) {
            const Outcome r = runWith(f.args, e.variables);
            EXPECT_EQ(r.exitCode, 1);
            QString expected = QString::fromUtf8(e.russian ? f.russian : f.english);
            expected.replace(QStringLiteral("%1"), below);
            EXPECT_EQ(r.err.toStdString(), expected.toStdString())
                << f.args.join(u' ').toStdString();
        }
    }
}
