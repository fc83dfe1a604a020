// The windows' texts outside the language files.
#include "workstation/parts/window_texts.h"

#include <QFileInfo>

namespace vortane::workstation {

WindowTexts WindowTexts::from(const LanguageText&) {
    return {};
}

QString WindowTexts::label(const QString& pattern, const QString& fileName) {
    return QString(pattern).arg(QFileInfo(fileName).fileName());
}

} // namespace vortane::workstation
