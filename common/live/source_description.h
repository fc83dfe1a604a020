// Where live measurements come from, written as one line of text: the command line's SOURCE
// operand and the live dialog's choice. The forms:
//   serial:DEVICE@BAUD[,FRAME][,FLOW]  a serial line; FRAME is data bits, parity (N none, E even,
//                                      O odd, M mark, S space) and stop bits (1, 1.5 or 2), e.g.
//                                      8N1 (the default) or 7E2; FLOW is none (the default),
//                                      rtscts or xonxoff: serial:/dev/ttyUSB0@115200,8N1,rtscts
//   udp:PORT                           UDP datagrams to PORT on the loopback interface only
//   udp:ADDRESS:PORT[,from=SENDER]     UDP datagrams to ADDRESS (0.0.0.0 or [::] for every
//                                      interface: other machines may send), optionally only those
//                                      from SENDER; an IPv6 ADDRESS is written in brackets
//   cmd:COMMAND                        a program's standard output; COMMAND is split into the
//                                      program and its arguments as a shell splits words (blanks,
//                                      '...' and "..." quotes, backslash), and run without a shell:
//                                      cmd:sh -c "..." runs one when the user asks for it
//   follow:PATH                        a file that grows (tail -f), read from its start; a file
//                                      truncated or replaced is read again from its start
#pragma once

#include <QHostAddress>
#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace vortane::live {

/// The kind of a live source.
enum class SourceKind { Serial, Udp, Command, Follow };

/// The settings of a serial line.
struct SerialSettings {
    QString device;                                          ///< /dev/ttyUSB0
    qint32 baudRate = 9600;                                  ///< bits per second
    QSerialPort::DataBits dataBits = QSerialPort::Data8;     ///< 5 to 8
    QSerialPort::Parity parity = QSerialPort::NoParity;      ///< N, E, O, M, S
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;   ///< 1, 1.5, 2
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl; ///< none, rtscts, xonxoff
};

/// The address a UDP source listens on, and whose datagrams it takes.
struct UdpSettings {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost); ///< the interface bound to
    quint16 port = 0;                                             ///< 1 to 65535
    QHostAddress allowedSender; ///< only datagrams from this address; null: from anyone
};

/// One live source, as parsed from its text.
struct SourceDescription {
    SourceKind kind = SourceKind::Udp; ///< which of the members below applies
    SerialSettings serial;             ///< for Serial
    UdpSettings udp;                   ///< for Udp
    QString program;                   ///< for Command: the program
    QStringList arguments;             ///< for Command: its arguments
    QString path;                      ///< for Follow: the file
    QString text;                      ///< the description as written, for messages
};

/// Parses a source text (the forms above). Throws vortane::Error with a message that names what
/// is wrong and shows the forms.
SourceDescription parseSourceDescription(const QString& text);

/// Splits a command line into words as a POSIX shell splits them (blanks separate; '...' keeps
/// everything; "..." keeps everything but \" \\ \$ \`; a backslash outside quotes keeps the next
/// character). No expansion of any kind. Throws vortane::Error for an unclosed quote.
QStringList splitCommandLine(const QString& text);

/// The description written back as text (the forms above), for a status line or a dialog.
QString describeSource(const SourceDescription& source);

} // namespace vortane::live
