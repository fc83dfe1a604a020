// A running live source: it opens what its description names (a serial line, a UDP socket, a
// program, a followed file), turns the bytes into lines (LineReader), the lines into rows
// (LineParser) and keeps the rows (RingTable). It lives on the thread of its event loop - the
// window's, or the record command's - and tells about new rows in batches, at most one
// rowsArrived per batchInterval() however fast the rows come, so a window redraws on its own timer
// and not per row.
//
// For the window: start() after connecting the signals; columnsKnown() fills the column choosers
// as soon as the first line fixed them; on rowsArrived() (or on the page's own timer) read
// table().newest(N) in place; status() and statusText() give the status line; ended() tells the
// stream gave its last row (a program exited, a serial device went away, stop()), after which
// table() still holds every row kept; reconnect() opens a serial line again.
#pragma once

#include "common/live/line_parser.h"
#include "common/live/line_reader.h"
#include "common/live/ring_table.h"
#include "common/live/source_description.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QFile;
class QProcess;
class QSerialPort;
class QUdpSocket;

namespace vortane::live {

/// Where a live source is.
enum class SourceState {
    Idle,         ///< not started
    Running,      ///< open and taking rows
    Disconnected, ///< the serial device went away (reconnect() may open it again)
    Exited,       ///< the program ended
    Failed,       ///< it could not be opened (errorText says why)
    Stopped,      ///< stop() was called
};

/// What the status line shows.
struct SourceStatus {
    SourceState state = SourceState::Idle; ///< where the source is
    QString errorText;            ///< why it failed or went away
    QString lastSender;           ///< UDP: the address:port of the last datagram taken
    qsizetype datagrams = 0;      ///< UDP: datagrams taken
    qsizetype refusedDatagrams = 0; ///< UDP: datagrams from a sender not allowed
    QString lastRefusedSender;    ///< UDP: the last refused sender
    qsizetype bytes = 0;          ///< bytes taken
    qsizetype malformed = 0;      ///< lines not understood
    QString lastMalformed;        ///< the last of them
    int exitCode = 0;             ///< Command, once Exited
    bool crashed = false;         ///< Command: ended by a signal
    QString lastErrorLine;        ///< Command: the last line it wrote to standard error
};

/// A live source and the rows it gave.
class LiveSource : public QObject {
    Q_OBJECT
public:
    /// A source for the description, keeping up to rowLimit rows; start() opens it.
    explicit LiveSource(SourceDescription description, qsizetype rowLimit = kDefaultRowLimit,
                        QObject* parent = nullptr);
    ~LiveSource() override;

    /// Opens the source. A failure is reported as the Failed state (and ended()), not thrown.
    void start();
    /// Closes the source; the rows stay. Emits the last batch, then ended().
    void stop();
    /// Opens a serial line again after it went away (or failed to open); false for the other
    /// kinds, which cannot be reopened, or while it runs.
    bool reconnect();

    /// The description it was made from.
    const SourceDescription& description() const { return description_; }
    /// The rows kept so far.
    const RingTable& table() const { return table_; }
    /// Changes the row limit, keeping the newest rows that fit.
    void setRowLimit(qsizetype limit) { table_.setRowLimit(limit); }
    /// The status.
    const SourceStatus& status() const { return status_; }
    /// The status as one line for a status bar (translated).
    QString statusText() const;
    /// The parser (its separator and decimal mark, for a dialog that shows them).
    const LineParser& parser() const { return parser_; }

    /// The shortest time between two rowsArrived (default 25 ms).
    int batchInterval() const { return batch_.interval(); }
    /// Sets it (ms; 0 gives one batch per pass of the event loop).
    void setBatchInterval(int ms) { batch_.setInterval(ms); }
    /// Ends the stream by itself once `rows` rows arrived (0: never); rows after them are not
    /// taken, so a recording of N rows holds the first N.
    void setRowTarget(qsizetype rows) { rowTarget_ = rows; }
    /// The interval at which a followed file is looked at (default 100 ms).
    void setFollowInterval(int ms) { followInterval_ = ms; }

signals:
    /// The first line fixed the columns (the header's names or "Column 1", ...).
    void columnsKnown(const QStringList& names);
    /// `count` rows arrived since the last batch (table() holds them).
    void rowsArrived(qsizetype count);
    /// status() changed (a new sender, malformed lines, a state), at most once per batch.
    void statusChanged();
    /// The stream ended: no more rows until reconnect().
    void ended();

private:
    void takeBytes(const char* data, qsizetype size);
    void takeLine(const QString& line, bool cut);
    void markChanged();
    void flushBatch();
    void finish(SourceState state, const QString& error = {});
    void openSerial();
    void openUdp();
    void openCommand();
    void openFollow();
    void readSerial();
    void readUdp();
    void readCommand();
    void readFollow();
    void closeTransports();

    SourceDescription description_;
    RingTable table_;
    LineParser parser_;
    LineReader reader_;
    LineReader errorReader_;
    SourceStatus status_;
    QTimer batch_;
    QTimer follow_;
    int followInterval_ = 100;
    qsizetype pendingRows_ = 0;
    bool statusDirty_ = false;
    bool columnsSet_ = false;
    qsizetype rowTarget_ = 0;
    bool targetReached_ = false;

    std::unique_ptr<QSerialPort> serial_;
    std::unique_ptr<QUdpSocket> udp_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QFile> file_;
    qint64 followPosition_ = 0;
    quint64 followInode_ = 0;
    quint64 followDevice_ = 0;
};

/// The text of a source state (translated).
QString stateText(SourceState state);

} // namespace vortane::live
