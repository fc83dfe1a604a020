/*
 * Words the message boxes.
 */
#include "curve_maker/app_text.h"

namespace vortane::curve_maker {

QString errorBoxText(const QString& message) {
    // "Overflow" gains a full stop; "Stop!" does not, as '!' lies below '.'. Empty text stays
    // empty.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QString pickColorText() {
    return QStringLiteral(
        "Choose the color that will be adopted for the color chart(click the mouse on the color)");
}

} // namespace vortane::curve_maker
