#include "common/ui/suite_translations.h"

#include "common/ui/help_window.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace vortane {

namespace {

// What is installed: the translators leave the application when they are destroyed.
struct Installed {
    InterfaceLanguage language = InterfaceLanguage::English;
    QStringList catalogs;
    bool complete = true; // every catalog of the suite was found
    std::vector<std::unique_ptr<QTranslator>> translators;
};

Installed& installed() {
    static Installed state;
    return state;
}

const QLocale& russian() {
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

// Loads <name>_ru from the first folder that has it and installs it; false when none has.
bool install(Installed& state, const QString& name, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(russian(), name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            state.translators.push_back(std::move(translator));
            return true;
        }
    }
    return false;
}

} // namespace

QString suiteTranslationsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

bool useInterfaceLanguage(InterfaceLanguage language, const QStringList& programCatalogs) {
    Installed& state = installed();
    setInterfaceLanguage(language);
    if (language == InterfaceLanguage::English) {
        state.translators.clear();
        state.catalogs.clear();
        state.language = language;
        state.complete = true;
        return true;
    }
    // Russian: the set installed for these catalogs stays; another set replaces it.
    if (state.language == language && state.catalogs == programCatalogs &&
        !state.translators.empty())
        return state.complete;
    state.translators.clear();
    state.language = language;
    state.catalogs = programCatalogs;
    const QString ours = suiteTranslationsFolder();
    // Qt's own texts: a system without Qt's translations leaves them English, nothing more.
    install(state, QStringLiteral("qtbase"),
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath), ours});
    // Installed later, a translator is asked first: the program's catalogs win over the shared one.
    bool complete = install(state, QStringLiteral("vortane_common"), {ours});
    for (const QString& catalog : programCatalogs)
        complete = install(state, catalog, {ours}) && complete;
    state.complete = complete;
    return complete;
}

InterfaceLanguage storedInterfaceLanguage() {
    return storedHelpLanguage() == HelpLanguage::Russian ? InterfaceLanguage::Russian
                                                         : InterfaceLanguage::English;
}

InterfaceLanguage followStoredLanguage(const QStringList& programCatalogs) {
    const InterfaceLanguage language = storedInterfaceLanguage();
    useInterfaceLanguage(language, programCatalogs);
    return language;
}

} // namespace vortane
