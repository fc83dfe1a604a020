// The system's texts inside the suite's messages speak the interface language, whatever the
// process's locale says; the command line's language comes from the environment.
#include "common/interface_language.h"
#include "common/ui/suite_translations.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>

using vortane::InterfaceLanguage;

namespace {

// The locale's messages set as a Russian desktop sets them, for the length of a test.
class RussianLocale {
public:
    RussianLocale() : was_(std::setlocale(LC_MESSAGES, nullptr)) {
        available_ = std::setlocale(LC_MESSAGES, "ru_RU.UTF-8") != nullptr;
    }
    ~RussianLocale() {
        vortane::useInterfaceLanguage(InterfaceLanguage::English, {});
        std::setlocale(LC_MESSAGES, was_.c_str());
    }
    bool available() const { return available_; }

private:
    std::string was_;
    bool available_ = false;
};

} // namespace

TEST(InterfaceLanguage, SystemErrorTextsFollowTheInterfaceNotTheLocale) {
    RussianLocale locale;
    if (!locale.available())
        GTEST_SKIP() << "the ru_RU.UTF-8 locale is not generated (scripts/setup makes it)";
    struct Case {
        InterfaceLanguage language;
        int error;
        const char* text;
    };
    for (const Case& c : {Case{InterfaceLanguage::English, ENOENT, "No such file or directory"},
                          Case{InterfaceLanguage::English, ENOTDIR, "Not a directory"},
                          Case{InterfaceLanguage::English, EACCES, "Permission denied"},
                          Case{InterfaceLanguage::Russian, ENOENT, "Нет такого файла или каталога"},
                          Case{InterfaceLanguage::Russian, ENOTDIR, "Это не каталог"},
                          Case{InterfaceLanguage::Russian, EACCES, "Отказано в доступе"}}) {
        vortane::setInterfaceLanguage(c.language);
        EXPECT_EQ(vortane::systemErrorText(c.error), QString::fromUtf8(c.text));
    }
}

TEST(InterfaceLanguage, QtsFileErrorsFollowTheInterfaceNotTheLocale) {
    // A real failed open: below a plain file (the system's own text) and of a missing file (one
    // Qt words itself), each with and without Qt's catalog.
    RussianLocale locale;
    if (!locale.available())
        GTEST_SKIP() << "the ru_RU.UTF-8 locale is not generated (scripts/setup makes it)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char* path;
        bool qtCatalog; // through the loader, which installs Qt's own catalog too
        InterfaceLanguage language;
        const char* text; // the system's words
        const char* qtWords = nullptr; // Qt's own, where its catalog words the error itself
    };
    const Case cases[] = {
        {"plain.txt/below.txt", true, InterfaceLanguage::English, "Not a directory"},
        {"plain.txt/below.txt", true, InterfaceLanguage::Russian, "Это не каталог"},
        {"missing.txt", true, InterfaceLanguage::English, "No such file or directory"},
        {"missing.txt", true, InterfaceLanguage::Russian, "Нет такого файла или каталога",
         "Файл или каталог не существует"},
        {"plain.txt/below.txt", false, InterfaceLanguage::Russian, "Это не каталог"},
        {"missing.txt", false, InterfaceLanguage::Russian, "Нет такого файла или каталога"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.qtCatalog ? " with" : " without") + " Qt's catalog");
        if (c.qtCatalog)
            vortane::useInterfaceLanguage(c.language, {});
        else
            vortane::setInterfaceLanguage(c.language);
        QFile file(dir.filePath(QString::fromLatin1(c.path)));
        ASSERT_FALSE(file.open(QIODevice::ReadOnly));
        const QString text = vortane::fileErrorText(file);
        if (c.qtWords && text == QString::fromUtf8(c.qtWords))
            continue;
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        vortane::useInterfaceLanguage(InterfaceLanguage::English, {});
    }
}

TEST(InterfaceLanguage, TheEnvironmentAsksForRussianOnlyExplicitly) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        InterfaceLanguage asked;
    };
    const auto R = InterfaceLanguage::Russian, E = InterfaceLanguage::English;
    for (const Case& c : {Case{"", "", "", E},
                          Case{"ru", "", "", R},
                          Case{"ru_RU:en", "C.UTF-8", "", R},
                          Case{"en_US:ru", "ru_RU.UTF-8", "", E}, // LANGUAGE's first entry decides
                          Case{"", "ru_RU.UTF-8", "", R},
                          Case{"", "", "ru_RU.UTF-8", R},
                          Case{"", "C.UTF-8", "ru_RU.UTF-8", E}, // LC_ALL overrides LC_MESSAGES
                          Case{"", "", "ru_UA", R},
                          Case{"", "", "rue_SK", E}, // another language, not Russian
                          Case{"", "", "C", E}}) {
        EXPECT_EQ(vortane::languageAskedFor(QString::fromLatin1(c.language),
                                            QString::fromLatin1(c.lcAll),
                                            QString::fromLatin1(c.lcMessages)),
                  c.asked)
            << c.language << " / " << c.lcAll << " / " << c.lcMessages;
    }
}
