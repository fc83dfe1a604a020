/*
 * Measures cell text and names cells for the messages about damaged workbooks.
 */
#include "common/workbook/format_damage.h"

#include <QCoreApplication>

namespace vortane::workbook {

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        // Continuation bytes add nothing: the two bytes of "é" count once.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1; // a four-byte sequence is a surrogate pair
    }
    return units;
}

QString cellName(std::int64_t row, int column) {
    QString letters;
    // Letters come last first, without a zero digit: column 27 gives B, then A, so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

QString cellTooLongReason(std::int64_t row, int column) {
    return QCoreApplication::translate("Workbook", "cell %1 holds more than 32,767 characters")
        .arg(cellName(row, column));
}

} // namespace vortane::workbook
