/*
 * Stateless functions for reading and scaling a column: a caller cleans a cell's text, then takes
 * the extrema of the numbers and passes them back in as scale or bounds. The extrema functions
 * clamp count to the array's length, so a larger count stops at the last element.
 */
#include "vtnum/vtnum.h"

#include <algorithm>
#include <cmath>

std::string ProbelDel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (ch != ' ')
            out.push_back(ch);
    return out;
}

std::string TchkVZpt(std::string_view text, char decimalSeparator) {
    std::string out(text);
    for (char& ch : out)
        if (ch == '.' || ch == ',')
            ch = decimalSeparator;
    return out;
}

double Maxa(const TArray& values, std::size_t count) {
    count = std::min(count, values.size());
    // Starting at 0 gives the empty range its result. A NaN element is passed over, because
    // std::max keeps m when the comparison fails.
    double m = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        m = std::max(m, std::fabs(values[i]));
    return m;
}

double Maxm(const TArray& values, std::size_t count) {
    count = std::min(count, values.size());
    if (count == 0)
        return 0.0;
    return *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

double Mina(const TArray& values, std::size_t count) {
    count = std::min(count, values.size());
    if (count == 0)
        return 0.0;
    return *std::min_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

// A chart must never receive NaN or infinity: whatever cannot be scaled lies on the middle line.
static double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

double Normir(const TArray& values, std::size_t index, double scale) {
    if (index >= values.size() || scale == 0.0 || !std::isfinite(scale))
        return 0.0;
    return finiteOrZero(values[index] / scale);
}

double NormirMM(const TArray& values, std::size_t index, double upper, double lower) {
    if (index >= values.size() || upper == lower || !std::isfinite(upper) || !std::isfinite(lower))
        return 0.0;
    // With lower 2 and upper 6, the value 5 gives 2 * 3 / 4 - 1 = 0.5. A value outside the bounds
    // is not clamped.
    return finiteOrZero(2.0 * (values[index] - lower) / (upper - lower) - 1.0);
}
