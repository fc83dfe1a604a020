// The texts of the curve maker's message boxes (their caption is vortane::applicationTitle).
#pragma once

#include <QString>

namespace vortane::curve_maker {

/// The text of the default error box: the error's text with a full stop added when its last
/// character has a code above that of '.'.
QString errorBoxText(const QString& message);

/// The request shown after a picture was opened on the "Digitizing" tab.
QString pickColorText();

/// The one-line hint below the formula field: the functions and two examples.
QString formulaHintText();

/// The tool tip of the formula field: the whole syntax of a formula.
QString formulaSyntaxText();

} // namespace vortane::curve_maker
