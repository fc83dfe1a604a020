// libFuzzer target: the curve maker's formula evaluator on any text at any x, with either
// decimal separator. It must end every evaluation with a result text or a vortane::Error.
#include "creation.h"
#include "my_math.h"
#include "number_text.h"
#include "vortane_error.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    // Byte 0: the separator; bytes 1..8: x as any double (NaN and infinities too); the rest: the
    // formula.
    vortane::setDecimalSeparator((data[0] & 1) ? u',' : u'.');
    double x = 0;
    std::memcpy(&x, data + 1, sizeof x);
    const QString formula =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
    try {
        (void)vortane::tryStrToFloat(curve_maker::evaluateText(formula, x));
    } catch (const vortane::Error&) {
    }
    // The formula as the evaluator's own text, without the preparation of the window.
    try {
        (void)MyMath::CalcExpr(formula);
    } catch (const vortane::Error&) {
    }
    return 0;
}
