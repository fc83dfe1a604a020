// The curve maker's evaluator as it was before formulas were compiled, kept unchanged as the
// reference the compiled evaluator must match byte for byte: for every point it prepares the
// formula, writes x into it as text and reduces the text operation by operation, every
// intermediate value written back with 15 significant digits.
#pragma once

#include <QString>

namespace PreviousEvaluator {

/// PrepareExpr of the previous evaluator.
QString PrepareExpr(const QString& s);

/// CalcExpr of the previous evaluator: the result text, or vortane::Error at the first error.
QString CalcExpr(const QString& e);

/// The prepared formula with every 'x' and 'X' replaced by the general-format text of x.
QString substituteX(const QString& prepared, long double x);

/// What one point of a construction evaluated: CalcExpr of the prepared formula with x written in.
QString evaluateText(const QString& formula, long double x);

/// evaluateText converted to a number (vortane::Error when it is none).
long double evaluateAt(const QString& formula, long double x);

} // namespace PreviousEvaluator
