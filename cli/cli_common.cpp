#include "cli/cli_common.h"

#include "common/interface_language.h"
#include "common/vortane_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sched.h>

namespace vortane::cli {

namespace {

[[noreturn]] void throwOutputError(int error) {
    throw OutputError{error != 0 ? systemErrorText(error) : QCoreApplication::translate("Cli", "the write failed")};
}

} // namespace

void writeOutput(std::string_view bytes) {
    if (bytes.empty())
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throwOutputError(errno);
}

void flushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throwOutputError(errno);
}

unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

QString printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\n')
            shown += QLatin1String("\\n");
        else if (u == u'\r')
            shown += QLatin1String("\\r");
        else if (u == u'\t')
            shown += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            shown += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else
            shown += ch;
    }
    return shown;
}

void readTableOfKind(TableKind kind, const QString& path, TableStore& table, QTextStream& err) {
    // An empty file would otherwise end in a reader's bare index error, or print nothing and
    // succeed: a script is told, as the windows tell the user.
    if (fileHoldsNoTable(kind, path))
        throw Error(noTableMessage(path));
    table.clear();
    const ReadNotes notes = readTable(kind, path, table);
    if (tableHoldsNoText(table))
        throw Error(noTableMessage(path));
    // The table is what the file holds, but not all the file means: said, and the command goes on
    // with its exit status unchanged.
    if (!notes.empty())
        err << "vortane: warning: " << printable(readNotesWarning(notes)) << "\n" << Qt::flush;
}

void readTableAs(const QString& kind, const QString& path, TableStore& table, QTextStream& err) {
    readTableOfKind(tableKindFor(kind, path), path, table, err);
}

} // namespace vortane::cli
