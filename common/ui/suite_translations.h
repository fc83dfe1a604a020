// The suite's translations: Qt's own texts (standard buttons, file dialogs) and the suite's
// catalogs, installed into the running program for the interface language.
//
// Use:
// - A program that follows the workstation's settings key (Curve_maker, the converter) calls, once
//   its QApplication exists and before it makes its windows,
//       vortane::followStoredLanguage({QStringLiteral("Curve_maker")});
// - A program that switches at run time (the workstation's Options dialog) calls
//       vortane::useInterfaceLanguage(language, {QStringLiteral("vortane_system")});
//   whenever the language changes; Qt then sends every widget a QEvent::LanguageChange.
// - The command line follows its environment (common/interface_language.h,
//   languageAskedByEnvironment).
// For Russian that installs Qt's qtbase_ru (from Qt's translations, or from the translations folder
// beside the program where Qt was installed without them), vortane_common_ru (the shared libraries'
// messages) and each named catalog's <name>_ru; English removes them all. The catalogs are the
// .qm files the build compiles from the .ts files kept with the code (cmake/vortane_translations.cmake)
// into the translations folder beside the programs and the tests. Texts are marked with tr() in
// QObject classes and QCoreApplication::translate("Context", ...) elsewhere;
// `cmake --build build --target update_translations` brings the new ones into the catalogs
// (unfinished until translated: the translations_tests check finds any left so, and any text the
// code marks that a catalog lacks).
#pragma once

#include "common/interface_language.h"

#include <QString>
#include <QStringList>

namespace vortane {

/// The folder the suite's compiled catalogs are read from: "translations" beside the program.
QString suiteTranslationsFolder();

/// Installs the translations of language into the running program (QCoreApplication must exist)
/// and makes it the interface language (setInterfaceLanguage): for Russian qtbase_ru,
/// vortane_common_ru and <catalog>_ru of each of programCatalogs, later ones winning where two
/// translate one text; for English none of them. Callable again whenever the language changes;
/// the same language and catalogs again change nothing. False when a catalog of the suite for
/// Russian was not found (its texts stay English).
bool useInterfaceLanguage(InterfaceLanguage language, const QStringList& programCatalogs);

/// The interface language kept in the workstation's settings key ("Languages" = "Rus" is Russian);
/// English when the key is missing, unreadable or names anything else.
InterfaceLanguage storedInterfaceLanguage();

/// useInterfaceLanguage with the stored language (what the sibling programs call at start);
/// returns that language.
InterfaceLanguage followStoredLanguage(const QStringList& programCatalogs);

} // namespace vortane
