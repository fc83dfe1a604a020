// Lines of a live stream into rows of numbers. The first line that is not blank fixes the
// column count and how cells are separated: a TAB, else a semicolon, else a comma (when every
// cell it gives is a number, or the line is a header), else blanks; a first line with a cell that
// is no number is the header (the column names), otherwise the columns are "Column 1", ...
// A cell in double quotes, as spreadsheet programs write names, loses them.
// Numbers take the user's decimal separator or the stream's own: the first line with a number
// holding a decimal point or comma decides (the mark most of its numbers carry, the user's on a
// tie); under a comma separator it is the point. A line with another count of cells or a cell
// that is no number is malformed: counted, the last one kept, and the stream goes on.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace vortane::live {

/// How the cells of a line are separated.
enum class CellSeparator { Undecided, Tab, Semicolon, Comma, Blanks };

/// What the parser made of one line.
enum class LineResult {
    Blank,     ///< nothing but blanks: ignored
    Header,    ///< the column names
    Row,       ///< a row of numbers (row())
    Malformed, ///< not understood (counted)
};

/// Parses the lines of one stream.
class LineParser {
public:
    /// The user's separator is decimalSeparator() unless told.
    LineParser();
    /// The user's decimal separator is `userMark` ('.' or ',').
    explicit LineParser(QChar userMark);

    /// Parses one line (without its line end); `cut` says the reader cut it at its cap, which
    /// makes it malformed.
    LineResult parse(const QString& line, bool cut = false);
    /// The numbers of the last Row.
    const std::vector<double>& row() const { return row_; }

    /// The column names (the header's, or "Column 1", ...); empty before the first line.
    const QStringList& columnNames() const { return names_; }
    /// The number of columns; 0 before the first line.
    int columnCount() const { return int(names_.size()); }
    /// How cells are separated; Undecided before the first line.
    CellSeparator separator() const { return separator_; }
    /// The decimal mark numbers are read with: the stream's once a line decided it, else the
    /// user's.
    QChar decimalMark() const { return mark_ ? QChar(mark_) : userMark_; }

    /// The count of malformed lines.
    qsizetype malformedCount() const { return malformed_; }
    /// The last malformed line (at most 200 characters of it).
    const QString& lastMalformed() const { return lastMalformed_; }

    /// The stream starts again (a followed file replaced): a first line equal to the header is
    /// taken as the header again; the columns stay.
    void restart() { restarted_ = true; }

private:
    QStringList cellsOf(const QString& line, CellSeparator separator) const;
    bool decideFirst(const QString& line);
    bool numbersOf(const QStringList& cells);
    LineResult malformed(const QString& line);

    QChar userMark_;
    char16_t mark_ = 0; // the stream's mark once decided
    CellSeparator separator_ = CellSeparator::Undecided;
    QStringList names_;
    std::vector<double> row_;
    qsizetype malformed_ = 0;
    QString lastMalformed_;
    bool restarted_ = false;
};

/// A count as the %n of a translated text takes it (an int; larger counts are capped).
int pluralCount(qsizetype count);

/// An English count text as the reader wants it: "(s)" of a source text that no translation
/// replaced is dropped for one and written "s" for any other count ("1 row", "3 rows").
QString pluralText(QString text, qsizetype count);

/// The status line's text of malformed lines: "3 lines not understood, the last: ..."; empty
/// for none.
QString malformedText(qsizetype count, const QString& last);

} // namespace vortane::live
