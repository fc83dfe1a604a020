// Helpers of the workbook tests: fixtures, pinned regional settings, reading a table.
#pragma once

#include "common/number_text.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/workbook.h"
#include "tests/support/separator_scope.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace vortane::test {

/// A file of the workbook fixtures.
inline QString workbookFixture(const char* name) {
    return QStringLiteral(VORTANE_TEST_DATA "/workbook/") + QString::fromUtf8(name);
}

/// Pins the locale of date texts for one test, then gives it back to the system.
class DateLocale {
public:
    explicit DateLocale(const char* name) {
        workbook::setDateLocale(QLocale(QString::fromLatin1(name)));
    }
    ~DateLocale() { workbook::setDateLocale(std::nullopt); }
    DateLocale(const DateLocale&) = delete;
    DateLocale& operator=(const DateLocale&) = delete;
};

/// The regional settings of a Russian user: decimal comma, dates as 05.01.2020.
struct RussianUser {
    vortane::testing::SeparatorScope separator{u','};
    DateLocale dates{"ru_RU"};
};

/// The table LoadWorkbookToGrid gives for a file.
inline TableStore loadWorkbook(const QString& path) {
    TableStore t;
    LoadWorkbookToGrid(t, path);
    return t;
}

/// The message of the Error the call throws, or "no error".
template <typename F> QString errorOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace vortane::test
