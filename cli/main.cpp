// vortane: the suite's command line. Output is UTF-8 with LF line ends; errors go to standard
// error as "vortane: <message>" with exit status 1 (eval's result that is not a number: 2).
// Ctrl+C (SIGINT) or SIGTERM stops the command's reads and writes, which leave no partial file.
// Output that standard output does not take (a full disk, a closed descriptor) is an error:
// "vortane: cannot write the output: <reason>", exit status 1. SIGPIPE keeps its default, so a
// pipe whose reader has gone ends the command as it ends any other.
#include "cli/cli_common.h"
#include "common/cancellation.h"
#include "common/ui/suite_translations.h"
#include "common/vortane_error.h"
#include "plots/plot_request.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>

#include <QApplication>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

using namespace vortane::cli;

namespace {

const Command commands[] = {
    {"table", "table [--as KIND] [--all] FILE", runTable},
    {"convert", "convert [--as KIND] IN OUT.vsdb|OUT.xlsx|OUT.xls", runConvert},
    {"column", "column [--as KIND] FILE COLUMN [--lsm DEGREE | --spline] [--derivative]",
     runColumn},
    {"plot",
     "plot [--as KIND] FILE COLUMN [--lsm DEGREE | --spline] [--derivative] "
     "[--phase | --pseudo XCOLUMN [--shift K]] [--two-schedules] --out PICTURE [--size WxH] "
     "[--window]\n"
     "  vortane plot [--as KIND] FILE --five C1,C2,... [--lsm DEGREE | --spline] "
     "--out PICTURE [--size WxH] [--window]",
     runPlot},
    {"embed", "embed [--as KIND] FILE COLUMN [--max-shift K]", runEmbed},
    {"curve", "curve FORMULA FROM TO STEP", runCurve},
    {"eval", "eval FORMULA X", runEval},
    {"settings", "settings init [--language Eng|Rus] | settings show", runSettings},
    {"record", "record SOURCE --out FILE.vsdb|FILE.csv|FILE.xlsx|FILE.xls [--rows N | --seconds S]",
     runRecord},
};

// Set by the first SIGINT or SIGTERM: the work on the main thread (and the threads it starts)
// polls it and ends with Cancelled, removing what it had begun to write.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch this");
volatile std::sig_atomic_t stopSignal = 0;

// Work that never gets to poll the flag (a read waiting for a file that does not answer) is
// not waited for: after this many seconds the signal acts as if it had not been caught.
constexpr unsigned stopGraceSeconds = 2;

extern "C" void onStopSignal(int signal) {
    stopRequested.store(true, std::memory_order_relaxed);
    stopSignal = signal;
    alarm(stopGraceSeconds);
}

extern "C" void onStopGraceOver(int) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(stopSignal, &byDefault, nullptr);
    raise(stopSignal);
}

// One signal asks the work to stop; the handler then gives way, so a second one ends the program
// at once, as without it.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction grace {};
    grace.sa_handler = onStopGraceOver;
    sigemptyset(&grace.sa_mask);
    sigaction(SIGALRM, &grace, nullptr);
}

// Ends the program by the signal that stopped it, so that a shell or a script sees a command
// that was interrupted rather than one that failed.
void endByStopSignal() {
    const int signal = stopSignal;
    if (signal == 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A standard descriptor the program was started without is held by /dev/null opened for
// reading: no file the command opens can take its number (a written table would land in it),
// and writing to it fails as writing to a closed descriptor does.
void holdClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

// Empty when all that was written to standard output got there; otherwise the reason.
QString outputFailure(QTextStream& out) {
    out.flush();
    if (out.status() != QTextStream::Ok) {
        const QString reason = out.device() ? out.device()->errorString() : QString();
        return reason.isEmpty() ? QCoreApplication::translate("Cli", "the write failed") : reason;
    }
    try {
        flushOutput();
    } catch (const OutputError& e) {
        return e.reason;
    }
    return {};
}

// The command's exit status, or 1 with the message when its output was lost.
int finishOutput(int status, QTextStream& out, QTextStream& err, QString failure = {}) {
    if (failure.isEmpty())
        failure = outputFailure(out);
    if (failure.isEmpty())
        return status;
    err << "vortane: cannot write the output: " << printable(failure) << "\n";
    err.flush();
    return 1;
}

// Whether the plot arguments ask for a picture that the workstation program draws. Wrong
// arguments are reported later, by the command, as always.
bool drawnByWorkstation(int argc, char* argv[]) {
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        return vortane::plots::drawnByWorkstation(vortane::plots::parsePlotRequest(args));
    } catch (...) {
        return false;
    }
}

void printHelp(QTextStream& out) {
    out << "vortane: the VORTANE suite on the command line\n\nUsage:\n";
    for (const Command& c : commands)
        out << "  vortane " << c.usage << "\n";
    out << "  vortane --help\n  vortane --version\n\n"
           "KIND is vsdb, txt, workbook, csv or ods; without --as the file's extension tells.\n"
           "Numbers are read and written with the decimal separator of the locale (LC_NUMERIC).\n"
           "table prints one line per row, cells separated by TAB; a TAB or line break inside a\n"
           "cell is printed as a blank. A table declaring more than 10^9 cells is printed only\n"
           "with --all.\n"
           "eval prints the evaluator's result text as it is; when that text is not a number\n"
           "(\"(3)\" for \"(x)\", \"sin1\" for \"sin(x)\", nothing for an empty formula), which\n"
           "curve and the curve maker refuse, it exits 2.\n"
           "settings init creates the workstation's settings key (language Eng unless told)\n"
           "when it is missing and never changes one that exists; settings show prints it.\n"
           "record takes rows of numbers from SOURCE until Ctrl+C, N rows, S seconds or the\n"
           "source's end, and saves them (at most the last 1000000 rows, 65535 in .xls; all N\n"
           "with --rows):\n"
           "  serial:DEVICE@BAUD[,8N1][,rtscts|xonxoff]  a serial line (frame: data bits,\n"
           "                                  parity N/E/O/M/S, stop bits 1/1.5/2)\n"
           "  udp:PORT                        UDP datagrams on the loopback interface only\n"
           "  udp:ADDRESS:PORT[,from=SENDER]  on ADDRESS (0.0.0.0: from other machines),\n"
           "                                  only from SENDER when given\n"
           "  cmd:COMMAND                     a program's output (no shell: cmd:sh -c '...')\n"
           "  follow:FILE                     a file that grows, from its start\n"
           "Ctrl+C ends record with the file saved (exit status 0).\n"
           "Ctrl+C stops a command; a file it was writing is left as it was before.\n"
           "-- ends the options: what follows is an operand even when it begins with '-'\n"
           "(vortane table -- -name.csv). Control characters of a name or a stored value are\n"
           "echoed escaped (\\n, \\t, \\x1b).\n\n"
           "Exit status: 0 success, 1 error (the message on standard error; output that cannot\n"
           "be written is one), 2 eval's result is not a number; a command stopped by a signal\n"
           "ends by that signal.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    holdClosedStandardDescriptors();
    catchStopSignals();
    vortane::CancelScope stoppable(&stopRequested);
    // The plot command draws charts offscreen and needs a GUI application object, unless the
    // workstation program draws the picture (which then says what a GUI application says).
    const bool plot = argc > 1 && QByteArray(argv[1]) == "plot";
    if (plot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool wantsGui = plot && !drawnByWorkstation(argc, argv);
    std::unique_ptr<QCoreApplication> app(wantsGui ? new QApplication(argc, argv)
                                                   : new QCoreApplication(argc, argv));
    // Scripts parse the messages: English unless the environment asks for Russian ones in so
    // many words (LANGUAGE, LC_ALL or LC_MESSAGES; LANG alone keeps them English).
    vortane::useInterfaceLanguage(vortane::languageAskedByEnvironment(),
                                  {QStringLiteral("Curve_maker")});
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    Io io{out, err};

    QStringList args = app->arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err);
        return 1;
    }
    const QString name = args.takeFirst();
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(out);
        return finishOutput(0, out, err);
    }
    if (name == "--version") {
        out << "vortane " << VORTANE_VERSION << "\n";
        return finishOutput(0, out, err);
    }
    for (const Command& c : commands) {
        if (name != QLatin1String(c.name))
            continue;
        try {
            const int rc = finishOutput(c.run(args, io), out, err);
            endByStopSignal();
            return rc;
        } catch (const OutputError& e) {
            finishOutput(1, out, err, e.reason);
            endByStopSignal();
        } catch (const vortane::Error& e) {
            out.flush();
            err << "vortane: " << printable(e.message()) << "\n";
            err.flush();
            finishOutput(1, out, err);
            endByStopSignal();
        } catch (const UsageError& e) {
            out.flush();
            err << "vortane: " << printable(e.message) << "\nusage: vortane " << c.usage << "\n";
            finishOutput(1, out, err);
        } catch (const std::bad_alloc&) {
            out.flush();
            err << "vortane: out of memory\n";
            finishOutput(1, out, err);
        }
        return 1;
    }
    err << "vortane: unknown command '" << printable(name) << "' (see vortane --help)\n";
    return 1;
}
