// The language the suite's messages are shown in, and the system's own texts inside them (the C
// library's error texts, Qt's file errors) in that same language, whatever the locale says.
#pragma once

#include <QString>

class QFileDevice;

namespace vortane {

/// The language of the suite's messages.
enum class InterfaceLanguage {
    English, ///< the source texts
    Russian, ///< the Russian catalogs
};

/// The language the running program's messages are in (English until the program sets one).
InterfaceLanguage interfaceLanguage();

/// Records the messages' language and makes the system's message texts (LC_MESSAGES: strerror and
/// the file errors Qt takes from it) follow it. common/ui/suite_translations.h calls it with the
/// catalogs it installs; call it from the thread that runs the program's window.
void setInterfaceLanguage(InterfaceLanguage language);

/// The system's text for an errno value, in the interface language ("No such file or directory",
/// "Нет такого файла или каталога").
QString systemErrorText(int errorNumber);

/// A file's last error as Qt words it (QFileDevice::errorString), in the interface language: what
/// Qt says in English itself (missing file, denied access, too many open files, full disc) is said
/// by the system in Russian when Qt's own catalog is not there.
QString fileErrorText(const QFileDevice& file);

/// The messages' language an environment asks for (the command line's rule): Russian when
/// LANGUAGE's first entry names ru, or, without LANGUAGE, the messages locale (LC_ALL, else
/// LC_MESSAGES) does; English otherwise. LANG alone asks for nothing.
InterfaceLanguage languageAskedFor(const QString& language, const QString& lcAll,
                                   const QString& lcMessages);

/// languageAskedFor with the running program's environment.
InterfaceLanguage languageAskedByEnvironment();

} // namespace vortane
