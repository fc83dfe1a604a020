/*
 * Saves the rows a ring table keeps as one file whose kind the name's extension decides. The kind
 * is settled first, so an unknown extension throws before any file is opened. A CSV text is built
 * here straight from the ring and goes through an AtomicFile, committed as the last step; the
 * other kinds are first copied into a TableStore and handed to the suite's writers.
 */
#include "common/live/live_recording.h"

#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <QCoreApplication>

namespace vortane::live {

namespace {

// A name as a CSV cell: quoted when it holds the separator, a quote or a line break.
void appendCsvName(std::string& out, const QString& name, char separator) {
    const QByteArray utf8 = name.toUtf8();
    if (!utf8.contains(separator) && !utf8.contains('"') && !utf8.contains('\n') &&
        !utf8.contains('\r')) {
        out.append(utf8.constData(), std::size_t(utf8.size()));
        return;
    }
    out += '"';
    // Inside a quoted cell a quote is doubled: a"b comes out as "a""b". Going byte by byte is
    // enough, as no byte of a longer UTF-8 character equals a quote.
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void writeCsv(const RingTable& table, const QString& path) {
    const QChar mark = decimalSeparator() == u',' ? QChar(u',') : QChar(u'.');
    // The cell separator gives way to the decimal mark: with a comma as mark, 1.5 and 2 become
    // 1,5;2.
    const char separator = mark == u',' ? ';' : ',';
    AtomicFile file(path);
    std::string text;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (c > 0)
            text += separator;
        appendCsvName(text, table.columnNames().at(c), separator);
    }
    text += "\r\n";
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (c > 0)
                text += separator;
            appendFloatToStr(text, table.value(c, r), mark);
        }
        text += "\r\n";
        // Text goes out in pieces of about 1 MiB, so memory stays small however many rows there
        // are. Cancelling throws out of the function ahead of commit().
        if (text.size() >= (1u << 20)) {
            throwIfCancelled();
            file.write(text.data(), text.size());
            text.clear();
        }
    }
    file.write(text.data(), text.size());
    file.commit();
}

} // namespace

RecordingKind recordingKindFor(const QString& path) {
    if (path.endsWith(u".vsdb", Qt::CaseInsensitive))
        return RecordingKind::DataBase;
    if (path.endsWith(u".csv", Qt::CaseInsensitive))
        return RecordingKind::Csv;
    if (path.endsWith(u".xlsx", Qt::CaseInsensitive) || path.endsWith(u".xls", Qt::CaseInsensitive))
        return RecordingKind::Workbook;
    throw Error(QCoreApplication::translate(
                    "Live", "\"%1\": a recording is saved as .vsdb, .csv, .xlsx or .xls")
                    .arg(path));
}

void saveRecording(const RingTable& table, const QString& path) {
    const RecordingKind kind = recordingKindFor(path);
    if (kind == RecordingKind::Csv) {
        writeCsv(table, path);
        return;
    }
    TableStore store;
    table.fillTable(store);
    if (kind == RecordingKind::DataBase)
        writeDataBase(path, store);
    else
        SaveGridToWorkbook(store, path);
}

} // namespace vortane::live
