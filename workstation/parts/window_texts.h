// The texts the windows show that no language file holds: the busy dialog's, the labels of the
// long reads and writes and the message boxes of the window's own making. They come from the
// program's translations, and live here so that the language switch reaches them with the rest
// (retranslate fills them).
#pragma once

#include "common/ui/busy_work.h"

#include <QString>

namespace vortane::workstation {

class LanguageText;

/// The texts of one language outside the language files' lines; the defaults are the English
/// ones the windows have always shown.
struct WindowTexts {
    /// The busy dialog's label while a file is read (%1 the file's name without its folder).
    QString reading = QStringLiteral("Reading %1 ...");
    /// The busy dialog's label while a project is written (%1 as for reading).
    QString saving = QStringLiteral("Saving %1 ...");
    /// The busy dialog's button and its label after Cancel, and a stopped work's failure.
    BusyTexts busy;
    /// The busy dialog's label while a construction reads and smooths its columns.
    QString constructing = QStringLiteral("Constructing ...");
    /// The error of an open whose filter index names no reader.
    QString unknownKind = QStringLiteral("Unknown kind of data base file");
    /// The error of Print without a printer.
    QString noPrinter = QStringLiteral("There is no default printer currently selected");
    /// The 5 Schedules page's time label (%1 the seconds shown).
    QString time = QStringLiteral("T= %1 s.");
    /// Between a 5 Schedules curve's name and its maximum in the box of its properties.
    QString maximum = QStringLiteral(" max = ");

    /// The texts in the language whose translations are installed (no language file has lines
    /// for them): English when none are.
    static WindowTexts from(const LanguageText& text);

    /// The busy dialog's label for a file: the template with the file's name.
    static QString label(const QString& pattern, const QString& fileName);
};

} // namespace vortane::workstation
