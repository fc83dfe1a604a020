/*
 * Points the process's standard error at a temporary file while a capture runs, then sorts what
 * was written there: lines starting with [ERROR] or [WARNING] are returned, other non-empty lines
 * go back to the restored standard error. The constructor takes a process-wide lock that finish()
 * releases, so a thread must end one capture before it starts another, and end it on the thread
 * that began it. reasonOf() needs no capture and works on the lines alone.
 */
#include "common/workbook/library_errors.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace vortane::workbook {

namespace {

// Standard error is one per process: captures take turns.
std::mutex& captureTurn() {
    static std::mutex turn;
    return turn;
}

bool isLibraryLine(const QByteArray& line) {
    return line.startsWith("[ERROR]") || line.startsWith("[WARNING]");
}

} // namespace

LibraryErrors::LibraryErrors() {
    captureTurn().lock();
    // Set before anything can fail: finish() then still gives up the turn when nothing was
    // captured.
    active_ = true;
    std::fflush(stderr);
    // A file, not a pipe: nobody reads while the work runs, and a full pipe would stop every
    // thread that writes a warning.
    FILE* file = std::tmpfile();
    if (!file)
        return; // nothing captured: the lines go where they always went
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file), STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        saved_ = -1;
        std::fclose(file);
        return;
    }
    capture_ = file;
}

LibraryErrors::~LibraryErrors() {
    finish();
}

QStringList LibraryErrors::finish() {
    if (!active_)
        return {};
    // Cleared first, so the destructor after an explicit finish() returns at once and does not
    // unlock a second time.
    active_ = false;
    QStringList library;
    if (auto* file = static_cast<FILE*>(capture_)) {
        // Buffered text must reach the file before the descriptor is switched back, or it would
        // miss the sorting below.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        QByteArray captured;
        std::rewind(file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            captured.append(buffer, static_cast<qsizetype>(n));
        std::fclose(file);
        capture_ = nullptr;
        QByteArray others;
        for (const QByteArray& line : captured.split('\n')) {
            if (isLibraryLine(line))
                library.append(QString::fromLocal8Bit(line));
            else if (!line.isEmpty())
                others += line + '\n';
        }
        // A write may take only part of the bytes, so the loop goes on from where it stopped; an
        // error drops the rest.
        for (qsizetype done = 0; done < others.size();) {
            const ssize_t n = ::write(STDERR_FILENO, others.constData() + done,
                                      static_cast<std::size_t>(others.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
    }
    captureTurn().unlock();
    return library;
}

QString LibraryErrors::reasonOf(const QStringList& lines) {
    static const QRegularExpression systemError(QStringLiteral("System error = (.*)$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = systemError.match(line);
        if (m.hasMatch()) {
            QString reason = m.captured(1).trimmed();
            while (reason.endsWith(u'.'))
                reason.chop(1);
            if (!reason.isEmpty())
                return reason;
        }
    }
    if (lines.isEmpty())
        return {};
    // "[ERROR][./src/packager.c:1532]: text" or "[ERROR] workbook_close(): text".
    static const QRegularExpression prefix(
        QStringLiteral("^\\[(ERROR|WARNING)\\](\\[[^\\]]*\\])?:?\\s*(\\w+\\(\\):\\s*)?"));
    // With no system reason, "[ERROR] workbook_close(): text" is cut down to "text".
    QString first = lines.first();
    return first.remove(prefix).trimmed();
}

} // namespace vortane::workbook
