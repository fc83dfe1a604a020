#include "common/csv_reader.h"

#include "common/code_pages.h"
#include "common/interface_language.h"
#include "common/text_file.h"

#include "common/cancellation.h"
#include "common/vortane_error.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace vortane {

namespace {

bool isBreak(char c) {
    return c == '\n' || c == '\r';
}

// ---------------------------------------------------------------------------------------------
// Sniffing

/// The cell counts of the records of a sample, and where each record lies in it.
struct SampleRecords {
    struct Record {
        std::size_t begin, end;
        int cells;
    };
    std::vector<Record> records; // empty lines left out: they say nothing about the delimiter
};

constexpr std::size_t kMaxSampleRecords = 2000;

SampleRecords splitSample(std::string_view s, char delimiter, char quote, bool complete) {
    SampleRecords out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && out.records.size() < kMaxSampleRecords) {
        const std::size_t begin = i;
        int cells = 1;
        bool atFieldStart = true, inQuotes = false;
        for (; i < n; ++i) {
            const char c = s[i];
            if (inQuotes) {
                if (c == quote) {
                    if (i + 1 < n && s[i + 1] == quote)
                        ++i;
                    else
                        inQuotes = false;
                }
                continue;
            }
            if (c == '\0' || isBreak(c))
                break;
            if (c == delimiter) {
                ++cells;
                atFieldStart = true;
                continue;
            }
            if (c == quote && atFieldStart)
                inQuotes = true;
            atFieldStart = false;
        }
        if (i == n && (!complete || inQuotes))
            break; // the sample ends inside this record: its count is not known
        if (i > begin)
            out.records.push_back({begin, i, cells});
        if (i == n || s[i] == '\0')
            break;
        if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n')
            ++i;
        ++i;
    }
    return out;
}

/// How many fields quoted with q the sample shows: the quote opens a field and closes one.
int quotedFields(std::string_view s, char q) {
    auto separates = [](char c) { return c == ',' || c == ';' || c == '\t' || isBreak(c); };
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != q || (i > 0 && !separates(s[i - 1])))
            continue;
        std::size_t j = i + 1;
        for (; j < s.size(); ++j) {
            if (s[j] != q)
                continue;
            if (j + 1 < s.size() && s[j + 1] == q) {
                ++j;
                continue;
            }
            break;
        }
        if (j >= s.size())
            break;
        if (j + 1 == s.size() || separates(s[j + 1]))
            ++count;
        i = j;
    }
    return count;
}

/// Whether a record is one number written with a decimal comma or none ("-1,5", "2,0E-3", "7").
bool isCommaDecimalNumber(std::string_view r) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < r.size() && r[i] >= '0' && r[i] <= '9')
            ++i;
        return i > from;
    };
    while (i < r.size() && r[i] == ' ')
        ++i;
    if (i < r.size() && (r[i] == '-' || r[i] == '+'))
        ++i;
    if (!digits())
        return false;
    if (i < r.size() && r[i] == ',') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < r.size() && (r[i] == 'e' || r[i] == 'E')) {
        ++i;
        if (i < r.size() && (r[i] == '-' || r[i] == '+'))
            ++i;
        if (!digits())
            return false;
    }
    while (i < r.size() && r[i] == ' ')
        ++i;
    return i == r.size();
}

} // namespace

CsvDialect sniffCsvDialect(std::string_view sample, bool complete) {
    CsvDialect dialect;
    if (quotedFields(sample, '\'') > quotedFields(sample, '"'))
        dialect.quote = '\'';

    // A delimiter that splits the records into the same number of cells is the one; a TAB or a
    // semicolon that does so is meant as one, while a comma may be a decimal mark, so it wins
    // only by splitting more consistently.
    const std::array<char, 3> candidates{'\t', ';', ','};
    double bestShare = -1;
    char best = 0;
    std::map<char, long> extraCells;
    for (char d : candidates) {
        const SampleRecords split = splitSample(sample, d, dialect.quote, complete);
        if (split.records.empty())
            continue;
        std::map<int, int> frequency;
        long extra = 0;
        for (const auto& r : split.records) {
            ++frequency[r.cells];
            extra += r.cells - 1;
        }
        int modal = 1, modalCount = 0;
        for (const auto& [cells, count] : frequency)
            if (count >= modalCount) {
                modal = cells;
                modalCount = count;
            }
        if (d == ',') {
            // A one-column table written where the comma is the decimal mark: a header of one
            // cell above numbers like "1,5". Split at the commas it would lose its numbers.
            const auto& records = split.records;
            bool decimals = records.size() > 1 && records.front().cells != modal;
            for (std::size_t k = 1; decimals && k < records.size(); ++k)
                decimals = isCommaDecimalNumber(
                    sample.substr(records[k].begin, records[k].end - records[k].begin));
            if (decimals)
                continue;
        }
        extraCells[d] = extra;
        if (modal < 2)
            continue;
        const double share = double(modalCount) / double(split.records.size());
        if (share > bestShare) {
            bestShare = share;
            best = d;
        }
    }
    if (best) {
        dialect.delimiter = best;
    } else if (!extraCells.empty()) {
        // No delimiter splits the records alike: one column, cut where the fewest cuts fall
        // (the comma when it makes none either).
        long fewest = -1;
        for (char d : {',', ';', '\t'}) {
            const auto it = extraCells.find(d);
            if (it != extraCells.end() && (fewest < 0 || it->second < fewest)) {
                fewest = it->second;
                best = d;
            }
        }
        dialect.delimiter = best;
    }
    return dialect;
}

// ---------------------------------------------------------------------------------------------
// Parsing

CsvParser::CsvParser(TableStore& table, CsvDialect dialect, QString fileName)
    : table_(table), dialect_(dialect), fileName_(std::move(fileName)) {
    endsUnquoted_[static_cast<unsigned char>(dialect.delimiter)] = true;
    endsUnquoted_['\r'] = endsUnquoted_['\n'] = endsUnquoted_['\0'] = true;
}

void CsvParser::storeField(std::string_view text) {
    if (column_ >= kMaxCsvColumns)
        throw Error(QCoreApplication::translate("CsvReader",
                                                "Row %1 of the CSV file has more than %2 cells")
                        .arg(row_ + 1)
                        .arg(kMaxCsvColumns));
    // Empty cells are not stored: a table of separators alone costs nothing.
    if (!text.empty()) {
        if (textTooLongForCell(text))
            throwTooLong();
        if (row_ >= kMaxTableRows)
            throw Error(QCoreApplication::translate(
                            "CsvReader",
                            "Row %1 of the CSV file%2 lies beyond the rows a table can "
                            "hold (%3)")
                            .arg(row_ + 1)
                            .arg(fileName_.isEmpty() ? QString()
                                                     : QStringLiteral(" \"%1\"").arg(
                                                           QFileInfo(fileName_).absoluteFilePath()))
                            .arg(kMaxTableRows));
        table_.setCellUtf8(column_, row_, text);
    }
    ++column_;
    widest_ = std::max(widest_, column_);
}

void CsvParser::checkBuffered() {
    // A character takes at most three bytes per UTF-16 unit: past that no end can save the cell.
    if (field_.size() > 3 * kMaxTextCellCharacters)
        throwTooLong();
}

void CsvParser::throwTooLong() const {
    throw Error(
        QCoreApplication::translate("CsvReader",
                                    "Row %1, column %2 of the CSV file%3 holds more than 32,767 "
                                    "characters, more than a cell can hold")
            .arg(row_ + 1)
            .arg(column_ + 1)
            .arg(fileName_.isEmpty()
                     ? QString()
                     : QStringLiteral(" \"%1\"").arg(QFileInfo(fileName_).absoluteFilePath())));
}

void CsvParser::endField(const char* end) {
    if (buffered_) {
        if (state_ == State::Unquoted)
            field_.append(fieldBegin_, end);
        storeField(field_);
        field_.clear();
        buffered_ = false;
    } else if (state_ == State::Unquoted) {
        storeField(std::string_view(fieldBegin_, static_cast<std::size_t>(end - fieldBegin_)));
    } else {
        storeField({});
    }
    state_ = State::FieldStart;
}

void CsvParser::endRecord(const char* end) {
    endField(end);
    ++row_;
    column_ = 0;
    recordOpen_ = false;
}

void CsvParser::feed(std::string_view data) {
    if (ended_ || data.empty())
        return;
    const char* p = data.data();
    const char* const stop = p + data.size();
    if (afterCR_) {
        afterCR_ = false;
        if (*p == '\n')
            ++p;
    }
    if (state_ == State::Unquoted || state_ == State::Quoted)
        fieldBegin_ = p;

    // Each step takes the text from p in the current state and says where it stopped, or
    // nullptr when a NUL ended the text, and this piece with it.
    while (p < stop) {
        switch (state_) {
        case State::FieldStart:
            p = startField(p);
            break;
        case State::Unquoted:
            p = scanUnquoted(p, stop);
            break;
        case State::Quoted:
            p = scanQuoted(p, stop);
            break;
        case State::QuoteInQuoted:
            p = afterQuoteInQuoted(p);
            break;
        case State::AfterQuoted:
            p = afterClosingQuote(p, stop);
            break;
        }
        if (!p)
            return;
    }
    // A cell still open keeps what this piece held of it: the piece is gone after the call.
    if (state_ == State::Unquoted && fieldBegin_ < stop) {
        field_.append(fieldBegin_, stop);
        buffered_ = true;
        fieldBegin_ = stop;
        checkBuffered();
    }
    if (state_ == State::Unquoted)
        fieldBegin_ = nullptr;
}

const char* CsvParser::startField(const char* p) {
    const char c = *p;
    if (c == dialect_.quote) {
        state_ = State::Quoted;
        quoteRow_ = row_;
        quoteColumn_ = column_;
        buffered_ = true; // a quoted cell is always gathered: its quotes are not its text
        recordOpen_ = true;
        fieldBegin_ = ++p;
    } else if (endsUnquoted_[static_cast<unsigned char>(c)]) {
        state_ = State::Unquoted;
        fieldBegin_ = p; // an empty cell, ended by what follows
    } else {
        state_ = State::Unquoted;
        recordOpen_ = true;
        fieldBegin_ = p++;
    }
    return p;
}

const char* CsvParser::scanUnquoted(const char* p, const char* stop) {
    while (p < stop && !endsUnquoted_[static_cast<unsigned char>(*p)])
        ++p;
    if (p == stop)
        return p;
    const char c = *p;
    if (c == dialect_.delimiter) {
        recordOpen_ = true;
        endField(p);
        return p + 1;
    }
    if (c == '\0') {
        if (recordOpen_ || p > fieldBegin_ || buffered_)
            endRecord(p);
        ended_ = true;
        state_ = State::FieldStart;
        return nullptr;
    }
    return endLine(p, stop);
}

const char* CsvParser::scanQuoted(const char* p, const char* stop) {
    const auto left = static_cast<std::size_t>(stop - p);
    const void* found = std::memchr(p, dialect_.quote, left);
    const char* at = found ? static_cast<const char*>(found) : stop;
    // A NUL ends the text even inside quotes, as in every text file of the suite.
    if (const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(at - p))) {
        field_.append(fieldBegin_, static_cast<const char*>(nul));
        ended_ = true;
        return nullptr;
    }
    field_.append(fieldBegin_, at);
    checkBuffered();
    if (!found) {
        fieldBegin_ = stop;
        return stop;
    }
    fieldBegin_ = at + 1;
    state_ = State::QuoteInQuoted;
    return at + 1;
}

const char* CsvParser::afterQuoteInQuoted(const char* p) {
    const char c = *p;
    if (c == dialect_.quote) { // a doubled quote stands for one
        field_ += c;
        fieldBegin_ = ++p;
        state_ = State::Quoted;
    } else if (c == dialect_.delimiter || isBreak(c) || c == '\0') {
        state_ = State::AfterQuoted;
    } else {
        // Text after the closing quote belongs to the cell, as spreadsheets read it.
        state_ = State::Unquoted;
        fieldBegin_ = p;
    }
    return p;
}

const char* CsvParser::afterClosingQuote(const char* p, const char* stop) {
    const char c = *p;
    if (c == dialect_.delimiter) {
        endField(p);
        return p + 1;
    }
    if (c == '\0') {
        endRecord(p);
        ended_ = true;
        return nullptr;
    }
    return endLine(p, stop);
}

const char* CsvParser::endLine(const char* p, const char* stop) {
    const char c = *p;
    endRecord(p);
    ++p;
    if (c == '\r') {
        if (p < stop) {
            if (*p == '\n')
                ++p;
        } else {
            afterCR_ = true;
        }
    }
    return p;
}

void CsvParser::finish() {
    const bool openQuote = state_ == State::Quoted && !ended_;
    if (!openQuote && (recordOpen_ || buffered_ || state_ != State::FieldStart))
        endRecord(fieldBegin_ ? fieldBegin_ : nullptr);
    state_ = State::FieldStart;
    table_.setColumnCount(std::max(widest_, 1));
    // The record the open quote cut short keeps the cells read before it.
    table_.setRowCount(std::max<qsizetype>(row_ + (openQuote && column_ > 0 ? 1 : 0), 1));
    if (openQuote)
        throw Error(QCoreApplication::translate(
                        "CsvReader",
                        "The CSV file ends inside the quoted cell that begins in row %1, "
                        "column %2: its closing quote is missing")
                        .arg(quoteRow_ + 1)
                        .arg(quoteColumn_ + 1));
}

// ---------------------------------------------------------------------------------------------
// The file

namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr std::size_t kSample = std::size_t{64} * 1024;

QString shownPath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

// Qt takes the system's code page to be UTF-8 on every system but Windows. There, text without
// a mark is recoded; elsewhere only a chunk holding bytes that are no UTF-8 is, to what the
// system's decoder makes of them, as the suite's other text readers show such bytes.
#ifdef Q_OS_WIN
constexpr bool kSystemIsUtf8 = false;
#else
constexpr bool kSystemIsUtf8 = true;
#endif

/// How many bytes at the end of data begin a UTF-8 sequence that the next chunk completes.
std::size_t incompleteTail(std::string_view data) {
    for (std::size_t back = 1; back <= 3 && back <= data.size(); ++back) {
        const auto b = static_cast<unsigned char>(data[data.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

/// The room a large file's cells take, estimated from its first records: the columns then grow
/// a few times instead of doubling past the text they hold. Room is reserved by the bytes read
/// so far, never by the file's size alone, which a sparse file can make any size.
class Reservation {
public:
    Reservation(TableStore& table, std::string_view sample, CsvDialect dialect, qint64 fileSize)
        : table_(table), fileSize_(fileSize) {
        if (fileSize < 8 * kChunk || sample.size() < 1024)
            return;
        TableStore probe;
        CsvParser parser(probe, dialect);
        // The last record of the sample may be cut; leave it out.
        const std::size_t lastBreak = sample.find_last_of("\r\n");
        if (lastBreak == std::string_view::npos)
            return;
        const std::string_view whole = sample.substr(0, lastBreak + 1);
        try {
            parser.feed(whole);
            parser.finish();
        } catch (const Error&) {
            return; // a quote open at the cut: no estimate
        }
        sampleBytes_ = double(whole.size());
        rows_ = double(probe.rowCount());
        table_.setColumnCount(std::max(table_.columnCount(), probe.columnCount()));
        for (int c = 0; c < probe.columnCount(); ++c) {
            std::size_t bytes = 0;
            for (qsizetype r = 0, used = probe.usedRowCount(c); r < used; ++r)
                bytes += probe.cellUtf8(c, r).size();
            if (probe.usedRowCount(c) > 0)
                columnBytes_.push_back({c, double(bytes)});
        }
    }

    /// Called with the bytes read so far: once they pass what is reserved for, room for four
    /// times as many (at most the file's size) is reserved.
    void grow(qint64 bytesRead) {
        if (columnBytes_.empty() || bytesRead < reservedFor_ || reservedFor_ >= fileSize_)
            return;
        reservedFor_ = std::min(fileSize_, std::max<qint64>(bytesRead, 8 * kChunk) * 4);
        const double scale = double(reservedFor_) / sampleBytes_ * 1.02;
        for (const auto& [column, bytes] : columnBytes_)
            table_.reserve(column, static_cast<qsizetype>(rows_ * scale),
                           static_cast<std::size_t>(bytes * scale));
    }

private:
    TableStore& table_;
    qint64 fileSize_;
    qint64 reservedFor_ = 0;
    double sampleBytes_ = 1, rows_ = 0;
    std::vector<std::pair<int, double>> columnBytes_;
};

} // namespace

void readCsv(const QString& path, TableStore& table) {
    QFile file(path);
    openTextFile(file, path); // regular files only: a named pipe would keep the read waiting
    const qint64 fileSize = file.size();
    QByteArray chunk(kChunk, Qt::Uninitialized);
    auto readChunk = [&]() -> std::string_view {
        throwIfCancelled();
        const qint64 n = file.read(chunk.data(), kChunk);
        if (n < 0)
            throw Error(QCoreApplication::translate("CsvReader", "Cannot read file \"%1\". %2")
                            .arg(shownPath(path), fileErrorText(file)));
        return std::string_view(chunk.constData(), static_cast<std::size_t>(n));
    };

    std::string_view first = readChunk();
    const bool utf16le = first.starts_with("\xFF\xFE");
    const bool utf16be = first.starts_with("\xFE\xFF");
    if (utf16le || utf16be) {
        // Decoded a piece at a time: a character cut at a piece's end waits for the next one.
        Utf16Pieces pieces(utf16le);
        first.remove_prefix(2);
        auto decode = [&](std::string_view bytes) { return pieces.decode(bytes, file.atEnd()); };
        std::string_view text = decode(first);
        const bool whole = file.atEnd();
        CsvParser parser(
            table, sniffCsvDialect(text.substr(0, kSample), whole && text.size() <= kSample), path);
        while (!text.empty() && !parser.ended()) {
            parser.feed(text);
            text = decode(readChunk());
        }
        parser.finish();
        return;
    }

    const bool marked = first.starts_with("\xEF\xBB\xBF");
    if (marked)
        first.remove_prefix(3);
    QStringDecoder systemDecoder(QStringConverter::System);
    // As in the suite's other text files: without a mark the text is UTF-8 when all of it is,
    // otherwise it is in the code page of the user's language.
    const bool inCodePage = !marked && kSystemIsUtf8 && !restIsUtf8(file, path, first);
    const CodePage page = inCodePage ? userCodePage() : CodePage::Windows1252;
    std::string paged;
    QByteArray recoded;
    std::string joined, carried; // a sequence cut at a chunk's end waits for the next chunk
    auto asUtf8 = [&](std::string_view bytes) -> std::string_view {
        if (marked)
            return bytes;
        if (inCodePage) {
            paged.clear();
            appendCodePageAsUtf8(paged, bytes, page);
            return paged;
        }
        if (!kSystemIsUtf8) {
            recoded = QString(systemDecoder(QByteArrayView(bytes.data(),
                                                           static_cast<qsizetype>(bytes.size()))))
                          .toUtf8();
            return std::string_view(recoded.constData(), static_cast<std::size_t>(recoded.size()));
        }
        std::string_view text = bytes;
        if (!carried.empty()) {
            joined.assign(carried).append(bytes);
            text = joined;
        }
        const std::size_t tail = file.atEnd() ? 0 : incompleteTail(text);
        carried.assign(text.substr(text.size() - tail));
        text.remove_suffix(tail);
        const QByteArrayView view(text.data(), static_cast<qsizetype>(text.size()));
        if (view.isValidUtf8())
            return text;
        recoded = QString::fromUtf8(view).toUtf8();
        return std::string_view(recoded.constData(), static_cast<std::size_t>(recoded.size()));
    };

    std::string_view text = asUtf8(first);
    const bool whole = file.atEnd();
    // A first record longer than the usual sample is judged whole, as far as the chunk goes.
    std::string_view sample = text.substr(0, kSample);
    if (sample.find_first_of("\r\n") == std::string_view::npos)
        sample = text;
    const CsvDialect dialect = sniffCsvDialect(sample, whole && sample.size() == text.size());
    Reservation reservation(table, sample, dialect, fileSize);
    CsvParser parser(table, dialect, path);
    while (!text.empty() && !parser.ended()) {
        reservation.grow(file.pos());
        parser.feed(text);
        text = asUtf8(readChunk());
    }
    parser.finish();
}

} // namespace vortane
