#include "app_text.h"

#include <QFileInfo>

namespace curve_maker {

QString applicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).completeBaseName();
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QString pickColorText() {
    return QStringLiteral(
        "Choose the color that will be adopted for the color chart(click the mouse on the color)");
}

} // namespace curve_maker
