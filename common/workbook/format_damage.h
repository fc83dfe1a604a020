// Internal to the workbook layer: the exception of a damaged file, and the limits past which a
// workbook is taken for damaged (no spreadsheet program writes such a file).
#pragma once

#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vortane::workbook {

/// Thrown inside the readers when a file is damaged; says what is wrong, without the file name.
struct FormatDamage {
    QString reason;
};

/// The most characters (UTF-16 units, as spreadsheet programs count) a cell holds.
inline constexpr std::size_t kMaxCellCharacters = 32767;
/// Deeper nesting of XML elements than any workbook part has is damage.
inline constexpr int kMaxXmlDepth = 64;
/// The longest single XML token (a tag with its attributes, a comment, a declaration) a part
/// may hold: far beyond any cell, far below what makes the parser's re-scans of an unfinished
/// token costly.
inline constexpr std::uint64_t kMaxXmlToken = std::uint64_t(4) << 20;

/// The length of UTF-8 text in UTF-16 units.
std::size_t utf16Length(std::string_view utf8);

/// Whether UTF-8 text holds more characters than a cell can.
inline bool tooLongForCell(std::string_view utf8) {
    return utf8.size() > kMaxCellCharacters && utf16Length(utf8) > kMaxCellCharacters;
}

/// The file's name as the readers' messages show it: without its folder.
inline QString shownName(const QString& path) {
    return QFileInfo(path).fileName();
}

/// "B7": the name of a cell (0-based row and column).
QString cellName(std::int64_t row, int column);

/// The reason given for a cell with more characters than a cell can hold.
QString cellTooLongReason(std::int64_t row, int column);

} // namespace vortane::workbook
