/*
 * Runs one live stream from opening to end. The transport's signals, or the follow timer, call a
 * read method; its bytes go through takeBytes() to the line reader, which calls back takeLine()
 * for each line, and that fills the table. Rows and status changes are only noted there and are
 * announced together by flushBatch(), on a timer. A stop, a failed open, a lost device and a
 * program's exit all end in finish(), which drains the readers, closes the transport and emits the
 * last batch before ended(). Slots run inside these calls, so several steps allow for the source
 * being stopped under them.
 */
#include "common/live/live_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSerialPort>
#include <QUdpSocket>
#include <QVariant>

#include <sys/stat.h>

namespace vortane::live {

namespace {

// A followed file is read at most this much per look, so that a large file already written
// does not hold the event loop: the rest is read on the next pass.
constexpr qint64 kFollowChunk = 1 << 20;

// The kernel's receive buffer asked for a UDP socket: room for bursts while the event loop is
// busy elsewhere (the system may grant less).
constexpr int kUdpReceiveBuffer = 8 << 20;


} // namespace

QString stateText(SourceState state) {
    switch (state) {
    case SourceState::Idle: return QCoreApplication::translate("Live", "not started");
    case SourceState::Running: return QCoreApplication::translate("Live", "receiving");
    case SourceState::Disconnected: return QCoreApplication::translate("Live", "disconnected");
    case SourceState::Exited: return QCoreApplication::translate("Live", "the program ended");
    case SourceState::Failed: return QCoreApplication::translate("Live", "failed");
    case SourceState::Stopped: return QCoreApplication::translate("Live", "stopped");
    }
    return {};
}

LiveSource::LiveSource(SourceDescription description, qsizetype rowLimit, QObject* parent)
    : QObject(parent), description_(std::move(description)), table_(rowLimit),
      reader_([this](const QString& line, bool cut) { takeLine(line, cut); }),
      errorReader_(
          [this](const QString& line, bool) {
              // Blank lines are passed over, so they do not wipe the last real message. This
              // reader has its own cap of 4096 bytes, and the status keeps the first 200
              // characters of a line.
              if (!line.trimmed().isEmpty()) {
                  status_.lastErrorLine = line.left(200);
                  markChanged();
              }
          },
          4096) {
    batch_.setSingleShot(true);
    batch_.setInterval(25);
    connect(&batch_, &QTimer::timeout, this, &LiveSource::flushBatch);
    follow_.setSingleShot(true);
    connect(&follow_, &QTimer::timeout, this, &LiveSource::readFollow);
}

LiveSource::~LiveSource() {
    if (process_) {
        // Disconnected first, so that the kill does not call finish() and emit signals from an
        // object being destroyed. The wait, at most two seconds, lets the program end before its
        // QProcess is deleted.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(2000);
    }
}

// The description, the state and the row count are there in every state; the other parts join only
// when they have something to say. The count is of rows arrived, not of rows still kept in the
// ring.
QString LiveSource::statusText() const {
    QStringList parts;
    parts << describeSource(description_) + QStringLiteral(": ") + stateText(status_.state);
    if (!status_.errorText.isEmpty())
        parts << status_.errorText;
    parts << pluralText(QCoreApplication::translate(
                            "Live", "%n row(s)", nullptr,
                            pluralCount(table_.appendedCount())),
                        table_.appendedCount());
    if (!status_.lastSender.isEmpty())
        parts << QCoreApplication::translate("Live", "from %1").arg(status_.lastSender);
    if (status_.refusedDatagrams > 0)
        parts << pluralText(QCoreApplication::translate(
                                "Live", "%n datagram(s) refused, the last from %1", nullptr,
                                pluralCount(status_.refusedDatagrams)),
                            status_.refusedDatagrams)
                     .arg(status_.lastRefusedSender);
    if (status_.state == SourceState::Exited)
        parts << (status_.crashed
                      ? QCoreApplication::translate("Live", "stopped by a signal")
                      : QCoreApplication::translate("Live", "exit status %1").arg(status_.exitCode));
    if (!status_.lastErrorLine.isEmpty())
        parts << QCoreApplication::translate("Live", "it said: %1").arg(status_.lastErrorLine);
    const QString bad = malformedText(status_.malformed, status_.lastMalformed);
    if (!bad.isEmpty())
        parts << bad;
    return parts.join(QStringLiteral("; "));
}

void LiveSource::start() {
    if (status_.state == SourceState::Running)
        return;
    // Set before the opening: readFollow() returns at once unless the state is Running, and an
    // open that fails calls finish(), whose Failed must be the state that remains.
    status_.state = SourceState::Running;
    status_.errorText.clear();
    targetReached_ = false;
    switch (description_.kind) {
    case SourceKind::Serial: openSerial(); break;
    case SourceKind::Udp: openUdp(); break;
    case SourceKind::Command: openCommand(); break;
    case SourceKind::Follow: openFollow(); break;
    }
    markChanged();
}

void LiveSource::stop() {
    if (status_.state != SourceState::Running)
        return;
    finish(SourceState::Stopped);
}

bool LiveSource::reconnect() {
    if (description_.kind != SourceKind::Serial || status_.state == SourceState::Running)
        return false;
    // Bytes of a line broken off when the device went away must not join the first line after it.
    // The parser and the table are left alone, so new rows follow the old ones under the same
    // columns.
    reader_.reset();
    start();
    // A port that cannot be opened has already gone through finish() inside start(), so the state
    // tells at once whether it worked.
    return status_.state == SourceState::Running;
}

void LiveSource::closeTransports() {
    follow_.stop();
    if (serial_) {
        serial_->disconnect(this);
        serial_->close();
        // finish() may be running inside a signal of this very object, such as errorOccurred, so
        // deleting it here would pull it from under its own call. It is released and deleted later
        // by the event loop; the same holds for the UDP socket and the process.
        serial_.release()->deleteLater();
    }
    if (udp_) {
        udp_->disconnect(this);
        udp_->close();
        udp_.release()->deleteLater();
    }
    if (process_) {
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            // The program is asked to end and gets a second before it is killed. These waits block
            // the event loop, for about two seconds at worst. Its finished signal no longer
            // reaches this object, so finish() is not entered again.
            process_->terminate();
            if (!process_->waitForFinished(1000)) {
                process_->kill();
                process_->waitForFinished(1000);
            }
        }
        process_.release()->deleteLater();
    }
    file_.reset();
}

// The readers are ended first, as a last line may still add a row, and flushBatch() then announces
// it, so rowsArrived() and statusChanged() come before ended(). If that last row reaches the row
// target, the stop() it queues finds the source no longer running and does nothing.
void LiveSource::finish(SourceState state, const QString& error) {
    // A line the stream ended without a line end is still a line.
    reader_.endOfText();
    errorReader_.endOfText();
    closeTransports();
    status_.state = state;
    status_.errorText = error;
    statusDirty_ = true;
    flushBatch();
    emit ended();
}

void LiveSource::markChanged() {
    statusDirty_ = true;
    // A running timer is not started again: doing so would put the batch off for as long as
    // changes come faster than the interval.
    if (!batch_.isActive())
        batch_.start();
}

// The count and the flag are taken and cleared before the signals go out, because a slot may call
// stop(), which comes back here; the same rows would otherwise be announced twice. Stopping the
// timer matters when finish() calls this ahead of time.
void LiveSource::flushBatch() {
    batch_.stop();
    const qsizetype rows = pendingRows_;
    pendingRows_ = 0;
    const bool changed = statusDirty_;
    statusDirty_ = false;
    if (rows > 0)
        emit rowsArrived(rows);
    if (changed)
        emit statusChanged();
}

void LiveSource::takeBytes(const char* data, qsizetype size) {
    // The byte count alone does not mark the status as changed, so listeners see it with the next
    // change of another kind.
    status_.bytes += size;
    reader_.feed(std::string_view(data, std::size_t(size)));
}

void LiveSource::takeLine(const QString& line, bool cut) {
    const LineResult result = parser_.parse(line, cut);
    // The columns are set before the row is appended, since the first line may itself be a row.
    // This happens once in the object's life: setColumns() drops all rows, so a followed file that
    // starts anew keeps the first names and the rows already there.
    if (!columnsSet_ && parser_.columnCount() > 0) {
        columnsSet_ = true;
        table_.setColumns(parser_.columnNames());
        emit columnsKnown(parser_.columnNames());
    }
    switch (result) {
    case LineResult::Row:
        // One read may bring more lines than are wanted. With a target of 3 and 5 rows in the
        // read, the third queues stop() and rows 4 and 5 are dropped here before it runs.
        if (targetReached_)
            break;
        table_.append(parser_.row());
        ++pendingRows_;
        if (!batch_.isActive())
            batch_.start();
        if (rowTarget_ > 0 && table_.appendedCount() >= rowTarget_) {
            targetReached_ = true;
            // Not here: the transport that gave the line is still reading.
            QMetaObject::invokeMethod(this, &LiveSource::stop, Qt::QueuedConnection);
        }
        break;
    case LineResult::Malformed:
        status_.malformed = parser_.malformedCount();
        status_.lastMalformed = parser_.lastMalformed();
        markChanged();
        break;
    default:
        break;
    }
}

// ---- serial line

void LiveSource::openSerial() {
    const SerialSettings& s = description_.serial;
    serial_ = std::make_unique<QSerialPort>();
    serial_->setPortName(s.device);
    serial_->setBaudRate(s.baudRate);
    serial_->setDataBits(s.dataBits);
    serial_->setParity(s.parity);
    serial_->setStopBits(s.stopBits);
    serial_->setFlowControl(s.flow);
    // Reads are taken as they come; the port holds no more than this until the next pass.
    serial_->setReadBufferSize(1 << 20);
    // The port's signals are connected only after a successful open, so a failure is reported
    // once, from here. The error text is fetched before reset(), as it goes with the port.
    if (!serial_->open(QIODevice::ReadOnly)) {
        const QString reason = serial_->errorString();
        serial_.reset();
        finish(SourceState::Failed,
               QCoreApplication::translate("Live", "Cannot open the serial line %1: %2").arg(s.device, reason));
        return;
    }
    connect(serial_.get(), &QSerialPort::readyRead, this, &LiveSource::readSerial);
    connect(serial_.get(), &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) {
                if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
                    return;
                // What the device sent before it went away is read first, because finish() closes
                // the port. A slot called during that read may stop the source, hence the test of
                // serial_ in the next line.
                readSerial();
                const QString reason = serial_ ? serial_->errorString() : QString();
                finish(SourceState::Disconnected,
                       QCoreApplication::translate("Live", "The serial line %1 went away: %2")
                           .arg(description_.serial.device, reason));
            });
}

void LiveSource::readSerial() {
    if (!serial_)
        return;
    const QByteArray bytes = serial_->readAll();
    takeBytes(bytes.constData(), bytes.size());
}

// ---- UDP

void LiveSource::openUdp() {
    const UdpSettings& u = description_.udp;
    udp_ = std::make_unique<QUdpSocket>();
    if (!udp_->bind(u.address, u.port, QAbstractSocket::DontShareAddress)) {
        const QString reason = udp_->errorString();
        udp_.reset();
        finish(SourceState::Failed, QCoreApplication::translate("Live", "Cannot listen on UDP port %1 of %2: %3")
                                        .arg(u.port)
                                        .arg(u.address.toString(), reason));
        return;
    }
    // Set after bind(), since there is no system socket to take the option before it.
    udp_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(kUdpReceiveBuffer));
    connect(udp_.get(), &QUdpSocket::readyRead, this, &LiveSource::readUdp);
}

void LiveSource::readUdp() {
    const QHostAddress& allowed = description_.udp.allowedSender;
    // All waiting datagrams are taken, as readyRead is not emitted again while one is left unread.
    // The socket is tested on each pass because a slot of columnsKnown() may have called stop().
    while (udp_ && udp_->hasPendingDatagrams()) {
        const QNetworkDatagram d = udp_->receiveDatagram();
        if (!d.isValid())
            break;
        QHostAddress sender = d.senderAddress();
        // A socket bound to [::] sees IPv4 senders as ::ffff:a.b.c.d.
        bool ok = false;
        // A mapped IPv4 sender is turned into plain IPv4 for the comparison and the status text;
        // for a true IPv6 sender ok is false and the address stays as it is.
        const quint32 v4 = sender.toIPv4Address(&ok);
        if (ok)
            sender = QHostAddress(v4);
        const QString who = sender.protocol() == QAbstractSocket::IPv6Protocol
                                ? QStringLiteral("[%1]:%2").arg(sender.toString()).arg(d.senderPort())
                                : QStringLiteral("%1:%2").arg(sender.toString()).arg(d.senderPort());
        // With no allowed sender set, every sender is taken. A refused datagram is counted and
        // dropped before its bytes reach the reader or the byte count.
        if (!allowed.isNull() && !sender.isEqual(allowed, QHostAddress::TolerantConversion)) {
            ++status_.refusedDatagrams;
            status_.lastRefusedSender = who;
            markChanged();
            continue;
        }
        ++status_.datagrams;
        // Only a change of sender marks the status, so a steady stream from one sender does not
        // cause a status signal with every batch.
        if (status_.lastSender != who) {
            status_.lastSender = who;
            markChanged();
        }
        const QByteArray data = d.data();
        takeBytes(data.constData(), data.size());
        // A datagram holds whole lines: its end ends its last line.
        reader_.endOfText();
    }
}

// ---- a program's output

void LiveSource::openCommand() {
    process_ = std::make_unique<QProcess>();
    process_->setProgram(description_.program);
    process_->setArguments(description_.arguments);
    // Standard output gives the rows; standard error is kept apart, so that messages do not turn
    // up as malformed lines.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_.get(), &QProcess::readyReadStandardOutput, this, &LiveSource::readCommand);
    connect(process_.get(), &QProcess::readyReadStandardError, this, [this] {
        const QByteArray bytes = process_->readAllStandardError();
        errorReader_.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
    connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A program that crashes also emits finished, which ends the source with its exit details.
        // One that failed to start does not, so that case is ended here.
        if (error != QProcess::FailedToStart)
            return;
        const QString reason = process_->errorString();
        finish(SourceState::Failed,
               QCoreApplication::translate("Live", "Cannot run %1: %2").arg(description_.program, reason));
    });
    connect(process_.get(), &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus exitStatus) {
                // Output may still wait in both pipes when the program ends, so they are emptied
                // before finish() closes the process. The exit code and crash flag are set before
                // it too, as it emits statusChanged().
                readCommand();
                const QByteArray rest = process_->readAllStandardError();
                errorReader_.feed(std::string_view(rest.constData(), std::size_t(rest.size())));
                status_.exitCode = exitCode;
                status_.crashed = exitStatus == QProcess::CrashExit;
                finish(SourceState::Exited);
            });
    process_->start();
    // The program reads no terminal of ours: its standard input is at its end from the start.
    process_->closeWriteChannel();
}

void LiveSource::readCommand() {
    if (!process_)
        return;
    const QByteArray bytes = process_->readAllStandardOutput();
    takeBytes(bytes.constData(), bytes.size());
}

// ---- a followed file

void LiveSource::openFollow() {
    followPosition_ = 0;
    followInode_ = 0;
    followDevice_ = 0;
    file_.reset();
    readFollow();
}

void LiveSource::readFollow() {
    // Ends the chain of looks: a slot may stop the source during takeBytes() below, after which
    // the timer is still started once more. That pass returns here without starting it again.
    if (status_.state != SourceState::Running)
        return;
    const QByteArray name = QFile::encodeName(description_.path);
    struct stat info {};
    const bool exists = ::stat(name.constData(), &info) == 0;
    // Another inode or device means a new file under the name; a size below the position means the
    // file was cut, as when 5000 bytes were read and it now has 1200. If the name is merely gone,
    // the open file is kept and read on until a new one appears.
    if (exists && file_ &&
        (quint64(info.st_ino) != followInode_ || quint64(info.st_dev) != followDevice_ ||
         qint64(info.st_size) < followPosition_)) {
        // Replaced or truncated: the file is read again from its start.
        file_.reset();
        reader_.reset();
        parser_.restart();
    }
    // A file that does not exist yet or cannot be opened is no failure: the next look tries again.
    if (exists && !file_) {
        auto file = std::make_unique<QFile>(description_.path);
        if (file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            file_ = std::move(file);
            followPosition_ = 0;
            followInode_ = quint64(info.st_ino);
            followDevice_ = quint64(info.st_dev);
        }
    }
    bool more = false;
    if (file_) {
        const QByteArray bytes = file_->read(kFollowChunk);
        if (!bytes.isEmpty()) {
            followPosition_ += bytes.size();
            takeBytes(bytes.constData(), bytes.size());
            // A full chunk suggests more is waiting, so the next pass comes at once. A file of 2.5
            // MiB takes two full chunks and one of half a MiB, then the normal interval returns.
            more = bytes.size() == kFollowChunk;
        }
    }
    follow_.start(more ? 0 : followInterval_);
}

} // namespace vortane::live
