#include "common/workbook/c_numeric_locale.h"

#include <clocale>

namespace vortane::workbook {

#ifdef _WIN32

// The Windows C runtime has no uselocale: a thread of its own locale takes setlocale for itself.
CNumericLocaleScope::CNumericLocaleScope()
    : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    previousNumeric_ = numeric ? numeric : "C";
    active_ = std::setlocale(LC_NUMERIC, "C") != nullptr;
}

CNumericLocaleScope::~CNumericLocaleScope() {
    std::setlocale(LC_NUMERIC, previousNumeric_.c_str());
    _configthreadlocale(previousMode_);
}

#else

// The thread's locale as it is, with the numeric category of C: texts and everything else stay
// the user's.
CNumericLocaleScope::CNumericLocaleScope() {
    const locale_t current = uselocale(locale_t(0));
    const locale_t base = duplocale(current);
    if (!base)
        return;
    numeric_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!numeric_) {
        freelocale(base);
        return;
    }
    previous_ = uselocale(numeric_);
    active_ = true;
}

CNumericLocaleScope::~CNumericLocaleScope() {
    if (!active_)
        return;
    uselocale(previous_);
    freelocale(numeric_);
}

#endif

} // namespace vortane::workbook
