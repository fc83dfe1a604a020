// The windows' texts outside the language files.
#include "workstation/parts/window_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vortane::workstation {

WindowTexts WindowTexts::from(const LanguageText&) {
    // Taken from the translations installed for the language when it was chosen: English, the
    // defaults, without them.
    WindowTexts t;
    // The time label ("T= 5 s.") is a formula with its unit: the same in every language.
    t.reading = QCoreApplication::translate("WindowTexts", "Reading %1 ...");
    t.saving = QCoreApplication::translate("WindowTexts", "Saving %1 ...");
    t.busy.cancel = QCoreApplication::translate("WindowTexts", "Cancel");
    t.busy.cancelling = QCoreApplication::translate("WindowTexts", "Cancelling...");
    t.busy.cancelled = QCoreApplication::translate("WindowTexts", "Cancelled");
    t.constructing = QCoreApplication::translate("WindowTexts", "Constructing ...");
    t.unknownKind = QCoreApplication::translate("WindowTexts", "Unknown kind of data base file");
    t.noPrinter = QCoreApplication::translate("WindowTexts",
                                              "There is no default printer currently selected");
    t.maximum = QCoreApplication::translate("WindowTexts", " max = ");
    return t;
}

QString WindowTexts::label(const QString& pattern, const QString& fileName) {
    return QString(pattern).arg(QFileInfo(fileName).fileName());
}

} // namespace vortane::workstation
