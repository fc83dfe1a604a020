#include "workstation/parts/design_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace vortane::workstation {

QFont designFont() {
    // Tahoma where it is installed; otherwise the system's sans font at the same pixel height.
    QFont font;
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font = QFont(QStringLiteral("Tahoma"));
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

} // namespace vortane::workstation
