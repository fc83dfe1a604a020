#include "analysis/column_values.h"

#include "common/number_text.h"
#include "common/vortane_error.h"

#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>

namespace vortane::analysis {

QString noNumberMessage() {
    return QCoreApplication::translate("Analysis", "There is no number in column!");
}

ColumnRead readColumnValues(const TableStore& table, int column, QChar decimalSeparator) {
    ColumnRead read;
    if (column < 0 || column >= table.columnCount())
        return read;
    const char separator = decimalSeparator.toLatin1();
    // TchkVZpt writes either mark as the separator, the one the conversion then takes: with a
    // point or a comma for separator, a cell converts with one mark of either kind.
    const bool eitherMark = separator == '.' || separator == ',';
    const qsizetype rows = table.rowCount();
    qsizetype row = 1;
    std::string stripped;
    for (; row < rows; ++row) {
        std::string_view text = table.cellUtf8(column, row);
        if (text.find(' ') != std::string_view::npos) {
            stripped = ProbelDel(text);
            text = stripped;
        }
        if (text.empty())
            break;
        // Read as a double, the arrays' type: a value beyond its range does not convert (it
        // would become an infinity and turn every smoothed value into NaN).
        const std::optional<double> value =
            eitherMark ? numberCellValue(text)
                       : tryStrToDouble(TchkVZpt(text, separator), vortane::decimalSeparator());
        if (!value) {
            const std::string cleaned = TchkVZpt(text, separator);
            throw Error(QCoreApplication::translate("NumberText",
                                                    "'%1' is not a valid floating point value")
                            .arg(quotedContent(QString::fromUtf8(
                                cleaned.data(), static_cast<qsizetype>(cleaned.size())))));
        }
        read.values.push_back(*value);
    }
    read.endRow = static_cast<std::size_t>(row);
    return read;
}

bool CM(AnalysisState& state, const TableStore& table, int Combo) {
    // Read first, then replace: a conversion error leaves every shared value as it was.
    ColumnRead read = readColumnValues(table, Combo, decimalSeparator());
    state.ColumnValues = std::move(read.values);
    state.ValueCount = state.ColumnValues.size();
    state.PointIndex = read.endRow;
    if (state.ValueCount == 0) {
        state.NoNumberFlag = true;
        return false;
    }
    state.ValueMaxAbs = Maxa(state.ColumnValues, state.ValueCount);
    return true;
}

QString columnStopNote(const TableStore& table, int column, std::size_t valueCount) {
    if (column < 0 || column >= table.columnCount())
        return {};
    // The cell that ended the column is row valueCount + 1 (from 0, under the header).
    const qsizetype end = static_cast<qsizetype>(valueCount) + 1;
    bool unread = false;
    for (qsizetype row = end + 1; row < table.rowCount() && !unread; ++row)
        unread = table.cellUtf8(column, row).find_first_not_of(' ') != std::string_view::npos;
    if (!unread)
        return {};
    const int values = static_cast<int>(valueCount); // a column's rows are counted in int
    const QString count =
        values == 1 ? QCoreApplication::translate("Analysis", "1 number")
                    : QCoreApplication::translate("Analysis", "%n numbers", nullptr, values);
    return QCoreApplication::translate("Analysis", "%1 (column stops at row %2)")
        .arg(count)
        .arg(end + 1);
}

} // namespace vortane::analysis
