// vortane record: takes the rows of a live source (a serial line, UDP datagrams, a program's
// output, a file that grows) and saves them as a table file, without a window. It ends on Ctrl+C
// (SIGINT) or SIGTERM, after --rows rows or --seconds seconds, or when the source ends (the
// program exited, the serial device went away); the file is then written whole, through the
// suite's writers, or not at all. Ctrl+C is its ordinary end: the command then exits 0 with the
// file saved; a second Ctrl+C while it saves ends it at once, leaving any earlier file as it was.
#include "cli/cli_common.h"

#include "common/atomic_file.h"
#include "common/live/live_recording.h"
#include "common/live/live_source.h"
#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

#include <signal.h>

namespace vortane::cli {

namespace {

volatile std::sig_atomic_t recordStop = 0;

extern "C" void onRecordStop(int) {
    recordStop = 1;
}

// Ctrl+C ends the recording rather than the program: the signal only sets the flag the event
// loop looks at, and gives way to the default for a second one.
void catchRecordStop() {
    struct sigaction action {};
    action.sa_handler = onRecordStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}


} // namespace

int runRecord(const QStringList& args, Io& io) {
    QString out;
    qsizetype rows = 0;
    double seconds = 0;
    QStringList operands;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (options && a == u"--") {
            options = false;
        } else if (options && a == u"--out") {
            if (!hasValue)
                throw UsageError{QCoreApplication::translate("Live", "--out needs a FILE")};
            out = args.at(++i);
        } else if (options && a == u"--rows") {
            if (!hasValue)
                throw UsageError{QCoreApplication::translate("Live", "--rows needs a number of rows")};
            bool ok = false;
            rows = args.at(++i).toLongLong(&ok);
            if (!ok || rows <= 0)
                throw UsageError{QCoreApplication::translate("Live", "--rows needs a whole number above 0, not \"%1\"")
                                     .arg(args.at(i))};
        } else if (options && a == u"--seconds") {
            if (!hasValue)
                throw UsageError{QCoreApplication::translate("Live", "--seconds needs a number of seconds")};
            bool ok = false;
            seconds = args.at(++i).toDouble(&ok);
            if (!ok || !(seconds > 0) || seconds > 1e7)
                throw UsageError{
                    QCoreApplication::translate("Live", "--seconds needs a number of seconds above 0, not \"%1\"").arg(args.at(i))};
        } else if (options && a.startsWith(u"--")) {
            throw UsageError{QCoreApplication::translate("Live", "unknown option %1").arg(a)};
        } else {
            operands << a;
        }
    }
    if (operands.size() != 1)
        throw UsageError{QCoreApplication::translate("Live", "record needs exactly one SOURCE")};
    if (out.isEmpty())
        throw UsageError{QCoreApplication::translate("Live", "record needs --out FILE")};
    if (rows > 0 && seconds > 0)
        throw UsageError{QCoreApplication::translate("Live", "give --rows or --seconds, not both")};
    // Refused before anything is recorded: another extension, or more rows than an Excel 97-2003
    // worksheet holds below its header (a recording that could not be saved would be lost).
    constexpr qsizetype xlsRows = 65535;
    const bool xls = out.endsWith(u".xls", Qt::CaseInsensitive);
    live::recordingKindFor(out);
    if (xls && rows > xlsRows)
        throw UsageError{QCoreApplication::translate(
                             "Live", "an .xls worksheet holds %1 rows below its header; save more "
                                     "as .xlsx, .csv or .vsdb")
                             .arg(xlsRows)};
    const qsizetype keep = rows > 0 ? rows : xls ? xlsRows : live::kDefaultRowLimit;
    // A target that cannot be written (no such folder, read-only) is found now, not after the
    // measurement: the writers' own checks, on a temporary file that goes again at once.
    { const AtomicFile probe(out); }

    live::LiveSource source(live::parseSourceDescription(operands.first()), keep);
    source.setRowTarget(rows);
    QEventLoop loop;
    QObject::connect(&source, &live::LiveSource::ended, &loop, &QEventLoop::quit);
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, &source, [&] {
        if (recordStop)
            source.stop();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &source, &live::LiveSource::stop);

    recordStop = 0;
    catchRecordStop();
    watch.start();
    if (seconds > 0)
        limit.start(int(std::min(seconds * 1000.0, 2e9)));
    source.start();
    if (source.status().state == live::SourceState::Running) {
        io.err << printable(QCoreApplication::translate("Live", "Recording %1; Ctrl+C ends it.")
                                .arg(live::describeSource(source.description())))
               << "\n";
        io.err.flush();
        loop.exec();
    }
    watch.stop();

    const live::SourceStatus& status = source.status();
    if (status.state == live::SourceState::Failed)
        throw Error(status.errorText);
    io.err << printable(source.statusText()) << "\n";
    if (source.table().columnCount() == 0)
        throw Error(QCoreApplication::translate("Live", "Nothing arrived from %1: no file was written.")
                        .arg(live::describeSource(source.description())));
    live::saveRecording(source.table(), out);
    const qsizetype saved = source.table().rowCount();
    // The counts are plain ints here: lupdate passes over a text whose count is a qualified call.
    const int savedCount = live::pluralCount(saved);
    const QString savedText =
        QCoreApplication::translate("Live", "%n row(s) saved to %1", nullptr, savedCount);
    io.err << printable(live::pluralText(savedText, saved).arg(out)) << "\n";
    const qsizetype dropped = source.table().droppedCount();
    if (dropped > 0) {
        const int droppedCount = live::pluralCount(dropped);
        const QString droppedText = QCoreApplication::translate(
            "Live", "the oldest %n row(s) went to keep the last %1", nullptr, droppedCount);
        io.err << printable(live::pluralText(droppedText, dropped).arg(source.table().rowLimit()))
               << "\n";
    }
    return 0;
}

} // namespace vortane::cli
