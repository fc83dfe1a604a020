// Live source texts: the forms a user writes, and the messages for the ones that are wrong.
#include "common/live/source_description.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

namespace {

using namespace vortane::live;

// A frame is data bits, parity letter and stop bits, so "7E2" reads as Data7, EvenParity and
// TwoStop. A text without a frame gives eight bits, no parity, one stop bit and no flow control.
// The parity letter may be small ("8o1"), and the flow word may stand before the frame
// ("xonxoff,5S1.5").
TEST(SourceDescription, SerialLinesWithTheirFrameAndFlow) {
    struct Case {
        const char* text;
        const char* device;
        int baud;
        QSerialPort::DataBits bits;
        QSerialPort::Parity parity;
        QSerialPort::StopBits stop;
        QSerialPort::FlowControl flow;
    };
    const Case cases[] = {
        {"serial:/dev/ttyUSB0@115200", "/dev/ttyUSB0", 115200, QSerialPort::Data8,
         QSerialPort::NoParity, QSerialPort::OneStop, QSerialPort::NoFlowControl},
        {"serial:/dev/ttyS1@9600,7E2", "/dev/ttyS1", 9600, QSerialPort::Data7,
         QSerialPort::EvenParity, QSerialPort::TwoStop, QSerialPort::NoFlowControl},
        {"serial:/dev/ttyACM0@57600,8o1,rtscts", "/dev/ttyACM0", 57600, QSerialPort::Data8,
         QSerialPort::OddParity, QSerialPort::OneStop, QSerialPort::HardwareControl},
        {"serial:/dev/x@300,xonxoff,5S1.5", "/dev/x", 300, QSerialPort::Data5,
         QSerialPort::SpaceParity, QSerialPort::OneAndHalfStop, QSerialPort::SoftwareControl},
        // A device name may hold an '@' of its own: the last one gives the baud rate.
        {"serial:/dev/serial/by-id/usb@1-if00@19200", "/dev/serial/by-id/usb@1-if00", 19200,
         QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
         QSerialPort::NoFlowControl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SourceDescription d = parseSourceDescription(QString::fromUtf8(c.text));
        // The kind is asserted first because the serial fields say nothing about a source of
        // another kind. A failure here leaves the whole test, so the later rows are not tried.
        ASSERT_EQ(d.kind, SourceKind::Serial);
        EXPECT_EQ(d.serial.device, QString::fromUtf8(c.device));
        EXPECT_EQ(d.serial.baudRate, c.baud);
        EXPECT_EQ(d.serial.dataBits, c.bits);
        EXPECT_EQ(d.serial.parity, c.parity);
        EXPECT_EQ(d.serial.stopBits, c.stop);
        EXPECT_EQ(d.serial.flow, c.flow);
    }
}

// A port alone listens on 127.0.0.1. An IPv6 listening address stands in brackets, which keeps its
// colons apart from the one before the port. The sender after "from=" is written without them, as
// in "udp:[::1]:65535,from=::1".
TEST(SourceDescription, UdpListensOnLoopbackUnlessAnAddressIsGiven) {
    struct Case {
        const char* text;
        const char* address;
        quint16 port;
        const char* sender; // "" for anyone
    };
    const Case cases[] = {
        {"udp:5005", "127.0.0.1", 5005, ""},
        {"udp:0.0.0.0:5006", "0.0.0.0", 5006, ""},
        {"udp:0.0.0.0:5007,from=192.168.1.7", "0.0.0.0", 5007, "192.168.1.7"},
        {"udp:[::]:5008", "::", 5008, ""},
        {"udp:[::1]:65535,from=::1", "::1", 65535, "::1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SourceDescription d = parseSourceDescription(QString::fromUtf8(c.text));
        ASSERT_EQ(d.kind, SourceKind::Udp);
        EXPECT_EQ(d.udp.address, QHostAddress(QString::fromUtf8(c.address)));
        EXPECT_EQ(d.udp.port, c.port);
        // An empty sender in the table must leave allowedSender null, which is how the description
        // says that no filter was given.
        EXPECT_EQ(d.udp.allowedSender.isNull(), *c.sender == 0);
        if (*c.sender) {
            EXPECT_EQ(d.udp.allowedSender, QHostAddress(QString::fromUtf8(c.sender)));
        }
        // Written back, the text reads as the same source.
        const SourceDescription again = parseSourceDescription(describeSource(d));
        // The fields are compared and not the texts, so describeSource may spell out what the user
        // left to the default.
        EXPECT_EQ(again.udp.address, d.udp.address);
        EXPECT_EQ(again.udp.port, d.udp.port);
        EXPECT_EQ(again.udp.allowedSender, d.udp.allowedSender);
    }
}

// With the C++ escapes taken off, the printf row shows four rules: single quotes keep the
// backslash and the n as two characters, a backslash before a blank joins "a b", "$HOME" is not
// expanded, and '' is an empty word of its own. In the last row the touching pieces ab, 'c d', "e"
// and f make the one word "abc def".
TEST(SourceDescription, CommandsAreSplitAsAShellSplitsWordsWithoutRunningOne) {
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"cmd:python3 logger.py", {"python3", "logger.py"}},
        {"cmd:  python3   'my logger.py'  --rate 10 ", {"python3", "my logger.py", "--rate", "10"}},
        {"cmd:sh -c \"echo \\\"1 2\\\"; sleep 1\"", {"sh", "-c", "echo \"1 2\"; sleep 1"}},
        {"cmd:printf '%s\\n' a\\ b \"$HOME\" ''", {"printf", "%s\\n", "a b", "$HOME", ""}},
        {"cmd:ab'c d'\"e\"f", {"abc def"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SourceDescription d = parseSourceDescription(QString::fromUtf8(c.text));
        ASSERT_EQ(d.kind, SourceKind::Command);
        // The first word is the program and the rest are its arguments; joined again, they compare
        // with one list.
        QStringList words{d.program};
        words += d.arguments;
        EXPECT_EQ(words, c.words);
        // Written back with its quotes, it splits into the same words.
        const SourceDescription again = parseSourceDescription(describeSource(d));
        // Words such as "a b" and the empty one come back only if describeSource quotes them.
        EXPECT_EQ(again.program, d.program);
        EXPECT_EQ(again.arguments, d.arguments);
    }
}

// Only the first colon ends the kind. The blank and the later colon belong to the path, which
// needs no quotes, unlike a command.
TEST(SourceDescription, FollowKeepsThePathAsWritten) {
    const SourceDescription d = parseSourceDescription(QStringLiteral("follow:/tmp/a b:c.csv"));
    ASSERT_EQ(d.kind, SourceKind::Follow);
    EXPECT_EQ(d.path, QStringLiteral("/tmp/a b:c.csv"));
}

// Each row holds a fragment of the expected message, so the words around it may change freely. The
// port rows lie on both sides of the range 1 to 65535, and a sender is refused when no listening
// address is written before it.
TEST(SourceDescription, WrongTextsAreRefusedWithAMessageThatSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/ttyUSB0", "the kind of source is missing"},
        {"tcp:5005", "\"tcp\" is not a kind of source"},
        {"serial:/dev/ttyUSB0", "needs a device and a baud rate"},
        {"serial:/dev/ttyUSB0@fast", "the baud rate \"fast\""},
        {"serial:/dev/ttyUSB0@9600,9N1", "\"9N1\" is neither a frame"},
        {"serial:/dev/ttyUSB0@9600,8X1", "\"8X1\" is neither a frame"},
        {"udp:0", "the port \"0\""},
        {"udp:70000", "the port \"70000\""},
        {"udp:localhost:5005", "\"localhost\" is not an IP address"},
        {"udp:5005,from=10.0.0.1", "from=SENDER needs an address"},
        {"udp:0.0.0.0:5005,from=nobody", "the sender \"nobody\""},
        {"udp:0.0.0.0:5005,to=1.2.3.4", "only from=SENDER"},
        {"cmd:", "no program is named"},
        {"cmd:echo 'open", "quote that is not closed"},
        {"follow:", "no file is named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Getting past this call means that nothing was thrown. ADD_FAILURE records that and
            // lets the remaining rows run.
            parseSourceDescription(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const vortane::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.what();
        }
    }
}

} // namespace
