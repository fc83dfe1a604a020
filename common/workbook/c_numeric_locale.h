// The C library's number format for one thread: the workbook writer formats its numbers with
// printf, whose decimal mark follows the locale a Qt program sets to the user's ("0,7" under a
// comma locale, which no spreadsheet reads).
#pragma once

#ifndef _WIN32
#include <locale.h>
#endif
#include <string>

namespace vortane::workbook {

/// While it lives, the calling thread formats and reads numbers with the C locale's point; the
/// process locale and every other thread keep theirs. Restored when destroyed, also by an
/// exception.
class CNumericLocaleScope {
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

    /// Whether the thread has the C number format (false only when the system could not make
    /// the locale, for want of memory).
    bool active() const { return active_; }

private:
    bool active_ = false;
#ifdef _WIN32
    int previousMode_ = 0;
    std::string previousNumeric_;
#else
    locale_t numeric_ = locale_t(0);
    locale_t previous_ = locale_t(0);
#endif
};

} // namespace vortane::workbook
