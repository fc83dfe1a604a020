#include "common/interface_language.h"

#include <QFileDevice>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <span>

#include <locale.h>

namespace vortane {

namespace {

std::atomic<InterfaceLanguage> current{InterfaceLanguage::English};

// The locale names a system may know Russian or plain English messages by; the first it has wins.
// English is the plain "C" locale: for any other (C.UTF-8 too) the C library's messages follow a
// LANGUAGE list of the environment, which may name Russian.
constexpr const char* russianNames[] = {"ru_RU.UTF-8", "ru_RU.utf8", "ru_RU", "ru"};
constexpr const char* englishNames[] = {"C"};

std::span<const char* const> namesOf(InterfaceLanguage language) {
    if (language == InterfaceLanguage::Russian)
        return russianNames;
    return englishNames;
}

locale_t messagesLocale(std::span<const char* const> names) {
    for (const char* name : names)
        if (locale_t made = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, locale_t(nullptr)))
            return made;
    return locale_t(nullptr);
}

// Made once and kept for the program's life: strerror_l reads them from any thread.
locale_t localeFor(InterfaceLanguage language) {
    static const locale_t russian = messagesLocale(namesOf(InterfaceLanguage::Russian));
    static const locale_t english = messagesLocale(namesOf(InterfaceLanguage::English));
    return language == InterfaceLanguage::Russian ? russian : english;
}

// Whether a locale or LANGUAGE entry ("ru", "ru_RU.UTF-8", "ru_UA@euro") names Russian.
bool namesRussian(const QString& name) {
    return name == QLatin1String("ru") || name.startsWith(QLatin1String("ru_")) ||
           name.startsWith(QLatin1String("ru.")) || name.startsWith(QLatin1String("ru@"));
}

} // namespace

InterfaceLanguage interfaceLanguage() {
    return current.load();
}

void setInterfaceLanguage(InterfaceLanguage language) {
    current.store(language);
    // Qt words most file errors with strerror of the process's locale: the locale's messages
    // follow the interface, so that an English message never carries a Russian reason.
    for (const char* name : namesOf(language))
        if (std::setlocale(LC_MESSAGES, name))
            break;
}

QString systemErrorText(int errorNumber) {
    if (const locale_t locale = localeFor(current.load()))
        return QString::fromUtf8(strerror_l(errorNumber, locale));
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString fileErrorText(const QFileDevice& file) {
    QString text = file.errorString();
    if (current.load() != InterfaceLanguage::Russian)
        return text;
    // Qt's own words for these, English unless its catalog is installed.
    struct Own {
        const char* text;
        int errorNumber;
    };
    static constexpr Own own[] = {{"Permission denied", EACCES},
                                  {"Too many open files", EMFILE},
                                  {"No such file or directory", ENOENT},
                                  {"No space left on device", ENOSPC}};
    for (const Own& o : own)
        if (text == QLatin1String(o.text))
            return systemErrorText(o.errorNumber);
    return text;
}

InterfaceLanguage languageAskedFor(const QString& language, const QString& lcAll,
                                   const QString& lcMessages) {
    if (!language.isEmpty())
        return namesRussian(language.section(QLatin1Char(':'), 0, 0)) ? InterfaceLanguage::Russian
                                                                      : InterfaceLanguage::English;
    const QString& messages = lcAll.isEmpty() ? lcMessages : lcAll;
    return namesRussian(messages) ? InterfaceLanguage::Russian : InterfaceLanguage::English;
}

InterfaceLanguage languageAskedByEnvironment() {
    return languageAskedFor(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                            qEnvironmentVariable("LC_MESSAGES"));
}

} // namespace vortane
