/*
 * Reads a stream of text lines as rows of numbers, taking the layout from the first usable line
 * and holding later ones to it. parse turns away cut and blank lines, has decideFirst fix the
 * separator and the names, and then passes the cells of cellsOf to numbersOf, which fills row_.
 * Separator, names and decimal mark carry over from line to line, so lines must be given in stream
 * order.
 */
#include "common/live/line_parser.h"

#include "common/number_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace vortane::live {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QChar separatorChar(CellSeparator s) {
    switch (s) {
    case CellSeparator::Tab: return u'\t';
    case CellSeparator::Semicolon: return u';';
    case CellSeparator::Comma: return u',';
    default: return u' ';
    }
}

} // namespace

LineParser::LineParser() : LineParser(decimalSeparator()) {}

LineParser::LineParser(QChar userMark) : userMark_(userMark == u',' ? u',' : u'.') {}

QStringList LineParser::cellsOf(const QString& line, CellSeparator separator) const {
    if (separator == CellSeparator::Blanks)
        return line.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    // Split where the separator stands outside double quotes, as a CSV record is.
    const QChar sep = separatorChar(separator);
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (const QChar c : line) {
        // A doubled quote flips the state twice and so changes nothing: "a"";b";2 splits only at
        // the second semicolon, into a";b and 2.
        if (c == u'"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    // Trimming comes before the quotes are taken off, so blanks inside the quotes stay.
    for (QString& c : cells) {
        c = c.trimmed();
        if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"'))
            c = c.mid(1, c.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    // A line ended by its separator ("1;2;3;") has no cell after it.
    if (cells.size() > 1 && cells.constLast().isEmpty())
        cells.removeLast();
    return cells;
}

// Whether every cell is a number under some decimal mark.
static bool allNumbers(const QStringList& cells) {
    for (const QString& c : cells)
        if (numberMarkOf(c.toStdString()) == NumberMark::None)
            return false;
    // An empty list passes the loop untested and must not count as numbers.
    return !cells.isEmpty();
}

// Returns true for a header; false means the line is data and parse goes on to read it as the
// first row.
bool LineParser::decideFirst(const QString& line) {
    const CellSeparator order[] = {CellSeparator::Tab, CellSeparator::Semicolon,
                                   CellSeparator::Comma, CellSeparator::Blanks};
    CellSeparator header = CellSeparator::Undecided;
    // The first separator that yields only numbers wins at once; failing that, the first one
    // present splits the header. In "1,5 2,5" the comma gives the cell "5 2", which is no number,
    // so blanks are tried and give two columns.
    for (CellSeparator s : order) {
        if (s != CellSeparator::Blanks && !line.contains(separatorChar(s)))
            continue;
        const QStringList cells = cellsOf(line, s);
        // Once another separator is found in the line, one undivided cell is no evidence for
        // blanks, even if it reads as a number.
        if (s == CellSeparator::Blanks && cells.size() < 2 && header != CellSeparator::Undecided)
            continue;
        if (allNumbers(cells)) {
            separator_ = s;
            names_.clear();
            for (qsizetype i = 0; i < cells.size(); ++i)
                names_ << QCoreApplication::translate("Live", "Column %1").arg(i + 1);
            return false;
        }
        if (header == CellSeparator::Undecided)
            header = s;
    }
    separator_ = header == CellSeparator::Undecided ? CellSeparator::Blanks : header;
    names_ = cellsOf(line, separator_);
    return true;
}

bool LineParser::numbersOf(const QStringList& cells) {
    if (cells.size() != names_.size())
        return false;
    // While no number has shown a mark, mark_ stays 0 and a later line decides. Under semicolons
    // "1,5;2,5;3" counts two commas and no point, which settles on the comma.
    if (!mark_) {
        qsizetype points = 0, commas = 0;
        for (const QString& c : cells) {
            const NumberMark kind = numberMarkOf(c.toStdString());
            points += kind == NumberMark::Point;
            commas += kind == NumberMark::Comma;
        }
        if (separator_ == CellSeparator::Comma)
            mark_ = u'.';
        else if (points != commas)
            mark_ = points > commas ? u'.' : u',';
        else if (points > 0)
            mark_ = userMark_.unicode();
    }
    const QChar mark = decimalMark();
    // The row is overwritten in place, so a cell that fails may leave new and old values mixed:
    // row() is to be read right after a Row result.
    row_.resize(std::size_t(cells.size()));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const auto value = tryStrToDouble(cells.at(i).toStdString(), mark);
        if (!value)
            return false;
        row_[std::size_t(i)] = *value;
    }
    return true;
}

LineResult LineParser::malformed(const QString& line) {
    ++malformed_;
    lastMalformed_ = line.left(200);
    return LineResult::Malformed;
}

LineResult LineParser::parse(const QString& line, bool cut) {
    // Tested before the layout is chosen, so a cut first line fixes neither separator nor names.
    if (cut)
        return malformed(line);
    bool blank = true;
    for (QChar c : line)
        blank = blank && isBlank(c);
    if (blank)
        return LineResult::Blank;
    if (separator_ == CellSeparator::Undecided) {
        if (decideFirst(line))
            return LineResult::Header;
    } else if (restarted_) {
        // Blank and cut lines have returned by now and leave the flag set; the first other line
        // uses it up, whether or not it repeats the names.
        restarted_ = false;
        if (cellsOf(line, separator_) == names_)
            return LineResult::Header;
    }
    restarted_ = false;
    if (!numbersOf(cellsOf(line, separator_)))
        return malformed(line);
    return LineResult::Row;
}

int pluralCount(qsizetype count) {
    return int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
}

QString pluralText(QString text, qsizetype count) {
    return text.replace(QStringLiteral("(s)"), count == 1 ? QString() : QStringLiteral("s"));
}

QString malformedText(qsizetype count, const QString& last) {
    if (count == 0)
        return {};
    // The plural is settled before the line is put in, so a "(s)" within the stream's own text
    // stays as it was.
    return pluralText(QCoreApplication::translate("Live", "%n line(s) not understood, the last: %1",
                                                  nullptr, pluralCount(count)),
                      count)
        .arg(last);
}

} // namespace vortane::live
