/*
 * Builds a window of four stacked pages and turns the page in front into one line of source text.
 * The selector's index, the page's index and the Kind value are the same number, so the
 * constructor adds the pages in Kind order and the selector only has to switch the stack.
 * sourceText() reads the widgets afresh at each call, and accept() lets the dialog close only if
 * the parser takes that text. setSourceText() uses the same parser to go from a text to the page
 * it names.
 */
#include "workstation/live/live_dialog.h"

#include "common/live/ring_table.h"
#include "common/live/source_description.h"
#include "common/vortane_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vortane::workstation {

namespace {

// The values index both the selector's items and the stacked pages, so a new kind needs its item,
// its create call and its value at the same position.
enum Kind { SerialKind, UdpKind, CommandKind, FollowKind };

QComboBox* choices(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

} // namespace

LiveDialog::LiveDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LiveDialog"));
    setWindowTitle(tr("Live measurements"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    kind_ = choices(this, "SourceKind",
                    {tr("Serial line"), tr("UDP port"), tr("Program's output"),
                     tr("File that grows")},
                    UdpKind);
    top->addRow(tr("Source:"), kind_);
    layout->addLayout(top);
    pages_ = new QStackedWidget(this);
    // Each call appends its page, so the order of the four calls fixes the page numbers: serial 0,
    // UDP 1, command 2, file 3.
    createSerial();
    createUdp();
    createCommand();
    createFollow();
    // The selector already stands at UdpKind and its signal is connected only below, so the stack,
    // which starts at its first page, has to be moved by hand.
    pages_->setCurrentIndex(UdpKind);
    layout->addWidget(pages_);
    connect(kind_, &QComboBox::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);

    auto* limits = new QFormLayout;
    rowLimit_ = new QSpinBox(this);
    rowLimit_->setObjectName(QStringLiteral("RowLimit"));
    rowLimit_->setRange(100, 100'000'000);
    rowLimit_->setSingleStep(100'000);
    rowLimit_->setGroupSeparatorShown(true);
    rowLimit_->setValue(static_cast<int>(live::kDefaultRowLimit));
    rowLimit_->setToolTip(tr("Rows kept: past it the oldest go as new ones arrive"));
    limits->addRow(tr("Rows kept:"), rowLimit_);
    layout->addLayout(limits);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setWordWrap(true);
    // Keeps a message that holds angle brackets from being read as markup.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->hide();
    layout->addWidget(problem_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Start"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &LiveDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &LiveDialog::reject);
    layout->addWidget(buttons_);
}

void LiveDialog::createSerial() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    device_ = new QComboBox(page);
    device_->setObjectName(QStringLiteral("Device"));
    // A port that the list lacks can be typed; the list is read once, while the page is built.
    device_->setEditable(true);
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        device_->addItem(port.systemLocation());
    form->addRow(tr("Device:"), device_);
    // Item 3, counted from 0, is 9600.
    baud_ = choices(page, "BaudRate",
                    {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                     "230400", "460800", "921600"},
                    3);
    baud_->setEditable(true);
    form->addRow(tr("Baud rate:"), baud_);
    dataBits_ = choices(page, "DataBits", {"5", "6", "7", "8"}, 3);
    form->addRow(tr("Data bits:"), dataBits_);
    // The order of the items must match parities in sourceText(), which is read by this index; the
    // translated words themselves never reach the text.
    parity_ = choices(page, "Parity", {tr("None"), tr("Even"), tr("Odd"), tr("Mark"), tr("Space")},
                      0);
    form->addRow(tr("Parity:"), parity_);
    stopBits_ = choices(page, "StopBits", {"1", "1.5", "2"}, 0);
    form->addRow(tr("Stop bits:"), stopBits_);
    // Tied by position to flows in sourceText() in the same way.
    flow_ = choices(page, "FlowControl", {tr("None"), tr("RTS/CTS"), tr("XON/XOFF")}, 0);
    form->addRow(tr("Flow control:"), flow_);
    pages_->addWidget(page);
}

void LiveDialog::createUdp() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    port_ = new QSpinBox(page);
    port_->setObjectName(QStringLiteral("Port"));
    // Port 0 is left out, as binding to it lets the system pick a port that no sender would know.
    port_->setRange(1, 65535);
    port_->setValue(5005);
    form->addRow(tr("Port:"), port_);
    otherMachines_ = new QCheckBox(tr("From other machines"), page);
    otherMachines_->setObjectName(QStringLiteral("OtherMachines"));
    otherMachines_->setToolTip(tr("Without it only programs on this computer can send"));
    form->addRow(QString(), otherMachines_);
    sender_ = new QLineEdit(page);
    sender_->setObjectName(QStringLiteral("Sender"));
    sender_->setPlaceholderText(tr("any"));
    sender_->setToolTip(tr("Only datagrams from this address are taken"));
    form->addRow(tr("Only from:"), sender_);
    pages_->addWidget(page);
}

void LiveDialog::createCommand() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    command_ = new QLineEdit(page);
    command_->setObjectName(QStringLiteral("Command"));
    command_->setPlaceholderText(QStringLiteral("python3 logger.py"));
    command_->setToolTip(tr("The program and its arguments, split as a shell splits them; run "
                            "without a shell (write sh -c \"...\" for one)"));
    form->addRow(tr("Command:"), command_);
    pages_->addWidget(page);
}

void LiveDialog::createFollow() {
    auto* page = new QWidget(pages_);
    auto* row = new QHBoxLayout;
    file_ = new QLineEdit(page);
    file_->setObjectName(QStringLiteral("FollowedFile"));
    row->addWidget(file_);
    auto* browse = new QPushButton(tr("Browse…"), page);
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, &LiveDialog::chooseFile);
    row->addWidget(browse);
    auto* form = new QFormLayout(page);
    form->addRow(tr("File:"), row);
    pages_->addWidget(page);
}

void LiveDialog::chooseFile() {
    const QString name = QFileDialog::getOpenFileName(this, tr("File to follow"), file_->text());
    // An empty name means the choice was cancelled, and the field keeps its text.
    if (!name.isEmpty())
        file_->setText(name);
}

QString LiveDialog::sourceText() const {
    switch (kind_->currentIndex()) {
    case SerialKind: {
        static const char parities[] = {'N', 'E', 'O', 'M', 'S'};
        static const char* const flows[] = {"none", "rtscts", "xonxoff"};
        // With the device /dev/ttyS0 and the other fields as built this gives
        // serial:/dev/ttyS0@9600,8N1,none. One arg() call with all six values replaces the markers
        // in a single pass, so a percent sequence in a typed device name is not taken for a later
        // marker.
        return QStringLiteral("serial:%1@%2,%3%4%5,%6")
            .arg(device_->currentText().trimmed(), baud_->currentText().trimmed(),
                 dataBits_->currentText(), QString(QChar(parities[parity_->currentIndex()])),
                 stopBits_->currentText(), QLatin1String(flows[flow_->currentIndex()]));
    }
    case UdpKind: {
        QString text = otherMachines_->isChecked()
                           ? QStringLiteral("udp:0.0.0.0:%1").arg(port_->value())
                           : QStringLiteral("udp:%1").arg(port_->value());
        const QString sender = sender_->text().trimmed();
        if (!sender.isEmpty()) {
            if (!otherMachines_->isChecked())
                text = QStringLiteral("udp:127.0.0.1:%1").arg(port_->value());
            text += QStringLiteral(",from=") + sender;
        }
        return text;
    }
    case CommandKind:
        return QStringLiteral("cmd:") + command_->text().trimmed();
    default:
        return QStringLiteral("follow:") + file_->text().trimmed();
    }
}

qsizetype LiveDialog::rowLimit() const {
    return rowLimit_->value();
}

void LiveDialog::setSourceText(const QString& text) {
    // Parsed in full before any widget is touched, so a text that fails changes nothing.
    live::SourceDescription d;
    try {
        d = live::parseSourceDescription(text);
    } catch (const Error&) {
        return;
    }
    switch (d.kind) {
    case live::SourceKind::Serial:
        kind_->setCurrentIndex(SerialKind);
        // As the box is editable, a device missing from the list is still shown as its text.
        device_->setCurrentText(d.serial.device);
        baud_->setCurrentText(QString::number(d.serial.baudRate));
        break;
    case live::SourceKind::Udp:
        kind_->setCurrentIndex(UdpKind);
        port_->setValue(d.udp.port);
        otherMachines_->setChecked(!d.udp.address.isLoopback());
        // A null sender becomes an empty field, which sourceText() reads as no from part.
        sender_->setText(d.udp.allowedSender.isNull() ? QString() : d.udp.allowedSender.toString());
        break;
    case live::SourceKind::Command:
        kind_->setCurrentIndex(CommandKind);
        // Drops the four characters of cmd: and keeps the command line as written, instead of
        // rebuilding it from parsed arguments.
        command_->setText(text.mid(4));
        break;
    case live::SourceKind::Follow:
        kind_->setCurrentIndex(FollowKind);
        file_->setText(d.path);
        break;
    }
}

void LiveDialog::accept() {
    try {
        // Called only for its exception; the parsed result is dropped.
        live::parseSourceDescription(sourceText());
    } catch (const Error& e) {
        problem_->setText(e.message());
        problem_->show();
        return;
    }
    QDialog::accept();
}

} // namespace vortane::workstation
