// Internal to the workbook layer: collects the cells of one worksheet, in the order the readers
// meet them, into a table shaped the way the programs expect a sheet to look.
#pragma once

#include "common/read_notes.h"
#include "common/table_store.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortane::workbook {

/// The largest sheet a workbook can hold (XFD1048576); references beyond it are damage.
inline constexpr qsizetype kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

/// Called with the share of the sheet read so far (0..100); returning false cancels the read.
using Progress = std::function<bool(int percent)>;

/// Which shared texts of a workbook the cells use, by their numbers: a bit per number up to a
/// bound that grows with the cells seen, a list for the numbers beyond (a few cells may name
/// huge numbers; the bits then stay few).
class SharedTextUse {
public:
    /// Notes a use of text `index`.
    void add(std::uint32_t index);
    /// Whether any cell uses a shared text.
    bool any() const { return any_; }
    /// The highest number used.
    std::uint32_t highest() const { return highest_; }
    /// Makes the uses ready for used() and rank(); no add() after it (again: nothing).
    void seal();
    /// Whether text `index` is used (after seal()).
    bool used(std::uint32_t index) const;
    /// How many used numbers lie below `index` (after seal()): where a used text stands among
    /// the used ones.
    std::uint32_t rank(std::uint32_t index) const;
    /// How many numbers are used (after seal()).
    std::uint32_t count() const { return count_; }

private:
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint32_t> ranks_;  // used numbers below each word of bits
    std::vector<std::uint32_t> beyond_; // numbers past the bits, sorted and unique once sealed
    std::uint64_t uses_ = 0;
    std::uint32_t highest_ = 0;
    std::uint32_t count_ = 0;
    bool any_ = false;
    bool sealed_ = false;
};

/// Fills a table from cells given row by row (any order works, row order is the fast one).
/// Refuses a cell of more characters than a cell holds (FormatDamage) and a table that would take
/// more memory than is free (MemoryShortage).
class SheetBuilder {
public:
    /// Stores a cell (0-based); an empty text is no value and does not widen the used range.
    void setCell(qsizetype row, int column, std::string_view utf8);

    /// The workbook's shared texts when they come before the cells (the .xls order), with the
    /// numbers of those too long for a cell (sorted): cells then refer to them.
    void useSharedTexts(std::shared_ptr<const SharedTexts> texts,
                        std::vector<std::uint32_t> tooLong);
    /// Stores a cell that shows shared text `index`: at once when the texts are known, otherwise
    /// noted for resolveSharedTexts (the .xlsx order: the cells come first).
    void setSharedCell(qsizetype row, int column, std::uint32_t index);
    /// The shared texts the cells use (those awaiting resolveSharedTexts), sealed: once the
    /// texts are asked for, no more cells come.
    const SharedTextUse& sharedTextUse() {
        use_.seal();
        return use_;
    }
    /// The row of the first cell that named the highest shared text number (0-based).
    qsizetype highestSharedRow() const { return highestRow_; }
    /// The column of that cell (0-based).
    int highestSharedColumn() const { return highestColumn_; }
    /// Gives the used texts, in the order of their numbers (the k-th used one at k), and the
    /// positions among them of those too long for a cell (sorted); seals the uses.
    void resolveSharedTexts(std::shared_ptr<const SharedTexts> used,
                            const std::vector<std::uint32_t>& tooLong);

    /// Stores a number cell in the regional general format; `text` is the number as written in
    /// the file (the XML form: '.' as decimal point, optional exponent).
    void setNumberCell(qsizetype row, int column, std::string_view text);
    /// Stores a number already held as a value.
    void setNumberCell(qsizetype row, int column, double value);

    /// Notes a formula cell for which the file holds no result: it stays empty.
    void noteUncalculatedFormula(qsizetype row, int column) {
        notes_.noteUncalculatedFormulas(row, column);
    }
    /// What the read noticed beside the cells.
    ReadNotes& notes() { return notes_; }

    /// The table from A1 to the last used cell, with two empty rows below it.
    TableStore finish();

private:
    void account(qsizetype row, int column);
    void charge(std::uint64_t bytes);
    void findUsedRange();

    TableStore table_;
    // Rows stored so far per column: the store keeps every row above a column's last cell, so
    // a handful of cells far apart would cost gigabytes. Such gaps are paid from a budget.
    std::vector<qsizetype> stored_;
    qsizetype gapBudget_ = kGapAllowance;
    static constexpr qsizetype kGapAllowance = qsizetype(1) << 26; // 64 Mi empty rows, 256 MiB
    qsizetype lastRow_ = 0; // 1-based; 0 while no cell holds a value
    int lastColumn_ = 0;
    std::string scratch_;
    std::shared_ptr<const SharedTexts> shared_; // known before the cells
    std::vector<std::uint32_t> sharedTooLong_;
    SharedTextUse use_; // texts named before they are known
    qsizetype highestRow_ = 0;
    int highestColumn_ = 0;
    // What the table holds, and when to next ask whether more fits.
    std::uint64_t held_ = 0;
    std::uint64_t nextCheck_ = 0;
    ReadNotes notes_;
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

/// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t cp);

} // namespace vortane::workbook
