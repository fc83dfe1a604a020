// Internal to the workbook layer: collects the cells of one worksheet, in the order the readers
// meet them, into a table shaped the way the programs expect a sheet to look.
#pragma once

#include "common/table_store.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vortane::workbook {

/// The largest sheet a workbook can hold (XFD1048576); references beyond it are damage.
inline constexpr qsizetype kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

/// Called with the share of the sheet read so far (0..100); returning false cancels the read.
using Progress = std::function<bool(int percent)>;

/// Fills a table from cells given row by row (any order works, row order is the fast one).
class SheetBuilder {
public:
    /// Stores a cell (0-based); an empty text is no value and does not widen the used range.
    void setCell(qsizetype row, int column, std::string_view utf8);
    /// Stores a number cell in the regional general format; `text` is the number as written in
    /// the file (the XML form: '.' as decimal point, optional exponent).
    void setNumberCell(qsizetype row, int column, std::string_view text);
    /// Stores a number already held as a value.
    void setNumberCell(qsizetype row, int column, double value);

    /// The table from A1 to the last used cell, with two empty rows below it.
    TableStore finish();

private:
    void account(qsizetype row, int column);

    TableStore table_;
    // Rows stored so far per column: the store keeps every row above a column's last cell, so
    // a handful of cells far apart would cost gigabytes. Such gaps are paid from a budget.
    std::vector<qsizetype> stored_;
    qsizetype gapBudget_ = kGapAllowance;
    static constexpr qsizetype kGapAllowance = qsizetype(1) << 26; // 64 Mi empty rows, 256 MiB
    qsizetype lastRow_ = 0; // 1-based; 0 while no cell holds a value
    int lastColumn_ = 0;
    std::string scratch_;
};

/// Appends a number cell's text: the number written in the file (the XML form) in the regional
/// general format, or the text itself when it is no number.
void formatNumber(std::string& out, std::string_view text);

/// Writes the number given by its XML text in the general format (15 significant digits, the
/// given separator) straight from its digits when they are few enough to be exact; returns false
/// when the text needs a real conversion (more digits, odd shape, extreme exponent).
bool appendGeneralNumber(std::string& out, std::string_view text, char separator);

/// Decodes the _xHHHH_ escapes that workbooks use for characters XML cannot carry.
void decodeXmlEscapes(std::string& text);

/// Escapes the underscore of every text that reads as such an escape ("_x0041_" becomes
/// "_x005F_x0041_"), so that a reader shows the text itself and not the character it names.
void protectXmlEscapes(std::string& text);

} // namespace vortane::workbook
