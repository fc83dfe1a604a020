// Comma-separated tables: the delimiter (comma, semicolon or TAB) and the quote character are told
// from the text itself, quoting follows RFC 4180, and every cell keeps its text exactly as written
// ("3,5" stays "3,5"), as the other readers keep theirs.
#pragma once

#include "common/table_store.h"

#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace vortane {

/// How a CSV text separates and quotes its cells.
struct CsvDialect {
    char delimiter = ',';
    char quote = '"';
    friend bool operator==(const CsvDialect&, const CsvDialect&) = default;
};

/// The most cells a record may have (as many as a worksheet has columns).
inline constexpr int kMaxCsvColumns = kMaxTableColumns;

/// The dialect of a CSV text judged from its beginning (UTF-8, without a byte-order mark).
/// `complete` says whether the sample is the whole text; otherwise its last record may be cut
/// and is not judged. Without any evidence the answer is comma and double quote.
CsvDialect sniffCsvDialect(std::string_view sample, bool complete);

/// Splits CSV text into the cells of a table, fed in pieces of any size: record r goes to row r,
/// its cells to columns 0, 1, ... Line breaks are CR, LF or CR LF; inside quotes they belong to
/// the cell. A NUL ends the text, as in the suite's other text files.
class CsvParser {
public:
    /// Fills table; fileName names the file in a message about a cell.
    CsvParser(TableStore& table, CsvDialect dialect, QString fileName = {});
    /// Takes the next piece of the text (UTF-8). Throws Error for a record with more than
    /// kMaxCsvColumns cells, and for a cell of more than kMaxTextCellCharacters characters or a
    /// non-empty cell below kMaxTableRows rows, naming it; a long cell is refused before more of
    /// it than three times the limit beyond the piece is kept.
    void feed(std::string_view data);
    /// Ends the text: sets the table's counts to the records and the widest record (a final line
    /// break makes no extra record). Throws Error when the text ends inside a quoted cell.
    void finish();
    /// Whether the text has ended (a NUL was met).
    bool ended() const { return ended_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };
    // The steps of feed, one per state: each takes the text from p (before stop) and returns
    // where it stopped, or nullptr when a NUL ended the text (ended_ is set). Inline (defined in
    // csv_reader.cpp, feed's file): feed runs them for every cell, as fast as when they were its
    // own lines.
    inline const char* startField(const char* p);
    inline const char* scanUnquoted(const char* p, const char* stop);
    inline const char* scanQuoted(const char* p, const char* stop);
    inline const char* afterQuoteInQuoted(const char* p);
    inline const char* afterClosingQuote(const char* p, const char* stop);
    // Ends the record at the line break at p (CR, LF or CR LF, also across pieces).
    inline const char* endLine(const char* p, const char* stop);
    void endField(const char* end);
    void endRecord(const char* end);
    void storeField(std::string_view text);
    // Refuses the open cell once what is kept of it is longer than any cell can be.
    void checkBuffered();
    [[noreturn]] void throwTooLong() const;

    TableStore& table_;
    CsvDialect dialect_;
    QString fileName_;
    std::array<bool, 256> endsUnquoted_{}; // the bytes that end an unquoted cell
    State state_ = State::FieldStart;
    std::string field_;                // the cell so far, when it does not lie whole in one piece
    const char* fieldBegin_ = nullptr; // where the cell's unbuffered text begins in this piece
    bool buffered_ = false;            // the cell's text is in field_, not in the piece
    bool afterCR_ = false; // the last piece ended in a CR: an LF opening the next one is its pair
    bool recordOpen_ = false; // something of the current record has been seen
    bool ended_ = false;
    int column_ = 0;
    int widest_ = 0;
    qsizetype row_ = 0;
    qsizetype quoteRow_ = 0; // where an open quote began, for the message
    int quoteColumn_ = 0;
};

/// Reads a CSV file into the table: a UTF-8 or UTF-16 byte-order mark is honoured and skipped,
/// text without one is taken in the system's code page, the dialect is sniffed from the first
/// 64 KiB, and the table's counts become the records and the widest record (at least 1 x 1).
/// UTF-16 text is decoded a piece at a time, and memory is reserved by the bytes read so far.
/// Throws Error for an unreadable file, a record wider than kMaxCsvColumns, a cell longer than
/// kMaxTextCellCharacters or a quote that is never closed; the table keeps what was read until
/// then.
void readCsv(const QString& path, TableStore& table);

} // namespace vortane
