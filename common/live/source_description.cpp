/*
 * Turns a one-line source text into a SourceDescription and back into text. parseSourceDescription
 * cuts the text at its first colon, picks the kind from the part before it and hands the remainder
 * to the parser for that kind. The helpers receive the whole text as well as their own piece, so
 * that an error deep inside can still quote everything the user wrote. Errors leave by exception,
 * so a description that is returned has passed every check here. Nothing is opened, bound or
 * started, and no state is kept between calls.
 */
#include "common/live/source_description.h"

#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vortane::live {

namespace {


[[noreturn]] void refuse(const QString& text, const QString& reason) {
    // Both values go into one arg call, so a "%2" inside the user's text is not mistaken for a
    // placeholder.
    throw Error(QCoreApplication::translate("Live", "Live source \"%1\": %2. The forms are serial:DEVICE@BAUD[,8N1][,rtscts], "
                   "udp:PORT, udp:ADDRESS:PORT[,from=SENDER], cmd:COMMAND and follow:FILE.")
                    .arg(text, reason));
}

// The range is tested on the wide value before narrowing: 65537 cast straight to quint16 would
// become port 1.
quint16 portOf(const QString& text, const QString& whole) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        refuse(whole, QCoreApplication::translate("Live", "the port \"%1\" is not a number from 1 to 65535").arg(text));
    return quint16(port);
}

SerialSettings serialOf(const QString& rest, const QString& whole) {
    SerialSettings s;
    // The last '@' divides the text, so a device name may itself contain '@' or a comma. A
    // position of 0 means an empty device, -1 no '@' at all; both are refused.
    const qsizetype at = rest.lastIndexOf(u'@');
    if (at <= 0)
        refuse(whole, QCoreApplication::translate("Live", "a serial line needs a device and a baud rate, as in "
                         "serial:/dev/ttyUSB0@115200"));
    s.device = rest.left(at);
    // split gives at least one element even for empty text, so at(0) is valid and a missing baud
    // rate fails in toInt.
    const QStringList parts = rest.mid(at + 1).split(u',');
    bool ok = false;
    const int baud = parts.at(0).toInt(&ok);
    if (!ok || baud <= 0)
        refuse(whole, QCoreApplication::translate("Live", "the baud rate \"%1\" is not a positive whole number").arg(parts.at(0)));
    s.baudRate = baud;
    static const QRegularExpression frame(QStringLiteral("^([5-8])([NEOMS])(1|1\\.5|2)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Frame and flow control may come in any order, and a later one overrides an earlier one of
    // the same sort. An empty part, as after a trailing comma, matches neither and is refused.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        const QString lower = part.toLower();
        if (lower == u"none") {
            s.flow = QSerialPort::NoFlowControl;
        } else if (lower == u"rtscts") {
            s.flow = QSerialPort::HardwareControl;
        } else if (lower == u"xonxoff") {
            s.flow = QSerialPort::SoftwareControl;
        } else if (const auto m = frame.match(part); m.hasMatch()) {
            // The enumerators equal the bit counts, and the pattern admits only 5 to 8, so the
            // cast is valid. "7e2" gives 7 data bits, even parity and two stop bits.
            s.dataBits = QSerialPort::DataBits(m.captured(1).toInt());
            switch (m.captured(2).toUpper().at(0).unicode()) {
            case u'N': s.parity = QSerialPort::NoParity; break;
            case u'E': s.parity = QSerialPort::EvenParity; break;
            case u'O': s.parity = QSerialPort::OddParity; break;
            case u'M': s.parity = QSerialPort::MarkParity; break;
            // Only S can arrive here, since the pattern lets no other letter through.
            default: s.parity = QSerialPort::SpaceParity; break;
            }
            const QString stop = m.captured(3);
            // The pattern leaves 1.5 as the only text for the last branch.
            s.stopBits = stop == u"1"   ? QSerialPort::OneStop
                         : stop == u"2" ? QSerialPort::TwoStop
                                        : QSerialPort::OneAndHalfStop;
        } else {
            refuse(whole, QCoreApplication::translate("Live", "\"%1\" is neither a frame (data bits, parity N/E/O/M/S, stop bits: "
                             "8N1) nor a flow control (none, rtscts, xonxoff)")
                              .arg(part));
        }
    }
    return s;
}

UdpSettings udpOf(const QString& rest, const QString& whole) {
    UdpSettings u;
    QString where = rest;
    // Everything after the first comma is taken as a single option.
    const qsizetype comma = rest.indexOf(u',');
    if (comma >= 0) {
        where = rest.left(comma);
        const QString option = rest.mid(comma + 1).trimmed();
        if (!option.startsWith(u"from="))
            refuse(whole, QCoreApplication::translate("Live", "after the port only from=SENDER may follow"));
        u.allowedSender = QHostAddress(option.mid(5));
        if (u.allowedSender.isNull())
            refuse(whole, QCoreApplication::translate("Live", "the sender \"%1\" is not an IP address").arg(option.mid(5)));
    }
    const qsizetype colon = where.lastIndexOf(u':');
    // With a port alone, the address keeps its loopback default. A sender filter is refused here
    // instead of being combined with that default.
    if (colon < 0) {
        if (!u.allowedSender.isNull())
            refuse(whole, QCoreApplication::translate("Live", "from=SENDER needs an address to listen on, as in "
                             "udp:0.0.0.0:5005,from=192.168.1.7"));
        u.port = portOf(where, whole);
        return u;
    }
    // Cutting at the last colon leaves an IPv6 address whole: "[::1]:5005" gives "[::1]" and
    // "5005", and the brackets then come off because QHostAddress expects "::1".
    QString address = where.left(colon);
    if (address.startsWith(u'[') && address.endsWith(u']'))
        address = address.mid(1, address.size() - 2);
    // QHostAddress does not look up names, so a host name ends up null and is refused, as is an
    // empty address.
    u.address = QHostAddress(address);
    if (u.address.isNull())
        refuse(whole, QCoreApplication::translate("Live", "\"%1\" is not an IP address to listen on").arg(address));
    u.port = portOf(where.mid(colon + 1), whole);
    return u;
}

} // namespace

QStringList splitCommandLine(const QString& text) {
    QStringList words;
    QString word;
    // Tells an empty quoted word from no word: '' yields one empty argument, while a run of blanks
    // yields none.
    bool inWord = false;
    enum { Plain, Single, Double } quote = Plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quote == Single) {
            if (c == u'\'')
                quote = Plain;
            else
                word += c;
            continue;
        }
        if (quote == Double) {
            if (c == u'"') {
                // Closing a quote does not end the word, so a'b c'd becomes the single word ab cd.
                quote = Plain;
            } else if (c == u'\\' && i + 1 < text.size() &&
                       QStringView(u"\"\\$`").contains(text.at(i + 1))) {
                // The increment consumes the escaped character, so an escaped quote cannot close
                // the string. Before any other character the backslash itself is kept.
                word += text.at(++i);
            } else {
                word += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'\'') {
            quote = Single;
        } else if (c == u'"') {
            quote = Double;
        } else if (c == u'\\') {
            if (i + 1 < text.size())
                word += text.at(++i);
        } else {
            word += c;
        }
    }
    if (quote != Plain)
        throw Error(QCoreApplication::translate("Live", "The command \"%1\" has a quote that is not closed.").arg(text));
    // The last word has no blank after it to store it.
    if (inWord)
        words << word;
    return words;
}

SourceDescription parseSourceDescription(const QString& text) {
    SourceDescription d;
    d.text = text;
    // Later colons belong to the remainder, as in udp:ADDRESS:PORT.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        refuse(text, QCoreApplication::translate("Live", "the kind of source is missing"));
    const QString kind = text.left(colon).trimmed().toLower();
    const QString rest = text.mid(colon + 1);
    if (kind == u"serial") {
        d.kind = SourceKind::Serial;
        d.serial = serialOf(rest.trimmed(), text);
    } else if (kind == u"udp") {
        d.kind = SourceKind::Udp;
        d.udp = udpOf(rest.trimmed(), text);
    } else if (kind == u"cmd") {
        d.kind = SourceKind::Command;
        QStringList words = splitCommandLine(rest);
        if (words.isEmpty())
            refuse(text, QCoreApplication::translate("Live", "no program is named"));
        d.program = words.takeFirst();
        d.arguments = words;
    } else if (kind == u"follow") {
        d.kind = SourceKind::Follow;
        // Taken untrimmed, unlike the serial and UDP texts, because blanks can be part of a file
        // name.
        d.path = rest;
        if (d.path.isEmpty())
            refuse(text, QCoreApplication::translate("Live", "no file is named"));
    } else {
        refuse(text, QCoreApplication::translate("Live", "\"%1\" is not a kind of source").arg(text.left(colon)));
    }
    return d;
}

QString describeSource(const SourceDescription& source) {
    switch (source.kind) {
    case SourceKind::Serial:
        return QStringLiteral("serial:%1@%2").arg(source.serial.device).arg(source.serial.baudRate);
    case SourceKind::Udp: {
        QString address = source.udp.address.toString();
        if (source.udp.address.protocol() == QAbstractSocket::IPv6Protocol)
            address = u'[' + address + u']';
        QString text = QStringLiteral("udp:%1:%2").arg(address).arg(source.udp.port);
        if (!source.udp.allowedSender.isNull())
            text += QStringLiteral(",from=") + source.udp.allowedSender.toString();
        return text;
    }
    case SourceKind::Command: {
        QStringList words{source.program};
        words += source.arguments;
        // Quotes the words that splitCommandLine would otherwise split, alter or lose, empty ones
        // included. A single quote cannot stand inside single quotes, so it closes them, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        for (QString& w : words)
            if (w.isEmpty() || w.contains(QRegularExpression(QStringLiteral("[\\s'\"\\\\$`]"))))
                w = u'\'' + QString(w).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        return QStringLiteral("cmd:") + words.join(u' ');
    }
    case SourceKind::Follow:
        return QStringLiteral("follow:") + source.path;
    }
    // Reached only if kind holds a value outside the enumeration, as each enumerator returns
    // above.
    return source.text;
}

} // namespace vortane::live
