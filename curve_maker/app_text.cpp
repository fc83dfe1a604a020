/*
 * Supplies the wording of the curve maker's messages and hints. The fixed texts are looked up at
 * each call under the translation context "CurveMaker", so a caller gets the language installed at
 * that moment and must ask again after a change.
 */
#include "curve_maker/app_text.h"

#include "common/number_text.h"

#include <QCoreApplication>

namespace vortane::curve_maker {

// The test compares character codes, not kinds of punctuation: "Overflow" becomes "Overflow.",
// while a text ending in '.', ')' or '!' stays as it is because those codes are not above that of
// '.'. An empty message is returned empty, which also keeps back() from being called on it.
QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QString pickColorText() {
    return QCoreApplication::translate(
        "CurveMaker",
        "Choose the color that will be adopted for the color chart(click the mouse on the color)");
}

QString formulaHintText() {
    return QCoreApplication::translate("CurveMaker",
                                       "Functions: sin, cos, tan, ctg, log, sinh, cosh, with a "
                                       "blank after the name. Examples: 2sin x+1, (x+1)^2/3");
}

// A translation has to keep the %1, which arg() fills with the separator in force at the call.
QString formulaSyntaxText() {
    return QCoreApplication::translate(
               "CurveMaker",
               "A formula in x, for example 2sin x+1 or 3x(x+1)^2.\n"
               "Operators, the first done first: ^ (power); \\ (fraction) and the multiplication "
               "left out in 2x, 3(x+1), (x+1)(x-1); the functions; * and /; + and -.\n"
               "Functions: sin, cos, tan, ctg, log (decimal), sinh, cosh. A blank follows the "
               "name, and the function takes the number right after it: sin x, sin (x+1), "
               "sin x^2; sin(x) without the blank is not read.\n"
               "Numbers use the decimal separator '%1'. No blanks around operators: x+1, not "
               "x + 1.")
        .arg(vortane::decimalSeparator());
}

} // namespace vortane::curve_maker
