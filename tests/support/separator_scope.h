// Pins the decimal separator the number texts use, for one test or one fixture, and restores the
// one before it afterwards, so a test under the comma leaves the next one as it found it.
#pragma once

#include "common/number_text.h"

#include <QChar>

namespace vortane::testing {

/// Sets the decimal separator for the life of the object; the previous one comes back after it.
class SeparatorScope {
public:
    /// Pins `separator` (a QChar, a char16_t like u',' or a char like ',').
    explicit SeparatorScope(QChar separator) : previous_(vortane::decimalSeparator()) {
        vortane::setDecimalSeparator(separator);
    }
    ~SeparatorScope() { vortane::setDecimalSeparator(previous_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    QChar previous_;
};

} // namespace vortane::testing
