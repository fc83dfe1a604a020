// Live measurements as a user meets them in the main window: rows sent to a UDP port on this
// machine fill the grid and the column choosers, "Follow live" draws the chosen column's newest
// values on the Schedule page (as they are and smoothed), Pause freezes the view while rows keep
// arriving, Stop makes the rows the table the pages construct from; a followed file; the dialog's
// choices written as source texts; a source that cannot be.
#include "common/chart/chart.h"
#include "common/live/live_source.h"
#include "common/live/ring_table.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/live/live_dialog.h"
#include "workstation/live/live_follow.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/schedule_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <cmath>

using vortane::testing::control;
using vortane::testing::MessageCapture;
using vortane::workstation::TForm1;

namespace {

/// A UDP port no one listens on now.
quint16 freePort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

class LiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->resize(1000, 700);
        form->show();
    }
    /// Sends rows k = first .. last - 1 of "k, sin(k / 10)" to the port, a datagram each.
    void send(quint16 port, int first, int last) {
        for (int k = first; k < last; ++k) {
            const QByteArray line = QByteArray::number(k) + "," +
                                    QByteArray::number(std::sin(k / 10.0), 'g', 12) + "\n";
            sender.writeDatagram(line, QHostAddress::LocalHost, port);
        }
    }
    bool waitForRows(qsizetype rows) {
        return QTest::qWaitFor(
            [&] { return form->liveSource() && form->liveSource()->table().appendedCount() >= rows; },
            10000);
    }
    vortane::LineSeries* liveSeries() { return form->schedulePage()->firstSeries(); }
    QAction* action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }

    MessageCapture boxes;
    std::unique_ptr<TForm1> form;
    QUdpSocket sender;
};

} // namespace

TEST_F(LiveWindowTest, RowsFromUdpFillTheGridTheChoosersAndTheFollowedCurve) {
    const quint16 port = freePort();
    ASSERT_TRUE(form->startLive(QStringLiteral("udp:%1").arg(port)));
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral(":%1").arg(port)))
        << form->windowTitle().toStdString();
    sender.writeDatagram("Time,Signal\n", QHostAddress::LocalHost, port);
    send(port, 0, 300);
    ASSERT_TRUE(waitForRows(300));
    QTest::qWait(100); // the last batch reaches the window

    auto* schedule = form->schedulePage();
    auto* column = control<QComboBox>(schedule, "ComboBox1");
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemText(1), "Signal");
    auto* grid = control<QTableView>(form->dataBasePage(), "StringGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 301);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Signal");
    EXPECT_EQ(grid->model()->index(300, 0).data().toString(), "299");

    // The newest 100 values of Signal, as they are: x the row of the stream, y scaled by the
    // largest magnitude of the window.
    column->setCurrentIndex(1);
    control<QRadioButton>(schedule, "RadioButton3")->setChecked(true);
    control<QSpinBox>(form.get(), "LiveWindow")->setValue(100);
    action("FollowLiveAction")->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveSeries()->count() == 100; }, 5000));
    EXPECT_EQ(liveSeries()->point(0).x(), 200.0);
    EXPECT_EQ(liveSeries()->point(99).x(), 299.0);
    double largest = 0;
    for (int k = 200; k < 300; ++k)
        largest = std::max(largest, std::abs(std::sin(k / 10.0)));
    EXPECT_NEAR(liveSeries()->point(99).y(), std::sin(29.9) / largest, 1e-9);

    // More rows slide the window; paused, the view stays while they keep arriving.
    send(port, 300, 350);
    ASSERT_TRUE(waitForRows(350));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveSeries()->point(99).x() == 349.0; }, 5000));
    action("PauseLiveAction")->setChecked(true);
    QTest::qWait(100);
    send(port, 350, 400);
    ASSERT_TRUE(waitForRows(400));
    QTest::qWait(200);
    EXPECT_EQ(liveSeries()->point(99).x(), 349.0);
    EXPECT_EQ(grid->model()->rowCount(), 401); // the grid goes on
    action("PauseLiveAction")->setChecked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveSeries()->point(99).x() == 399.0; }, 5000));

    // Smoothed by the spline over the window: 50 sub-points per interval.
    control<QRadioButton>(schedule, "RadioButton2")->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveSeries()->count() == 50u * 99u; }, 5000));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();

    // Stop: the rows become the table, and Construct works on it as on an opened file.
    form->stopLive(false);
    EXPECT_EQ(form->session().table().rowCount(), 401);
    EXPECT_EQ(form->session().table().Cells(1, 0), "Signal");
    EXPECT_FALSE(action("StopLiveAction")->isEnabled());
    control<QRadioButton>(schedule, "RadioButton1")->setChecked(true);
    control<QPushButton>(schedule, "consGraph")->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(liveSeries()->count(), 400u);
}

TEST_F(LiveWindowTest, AFollowedFileAndItsMalformedLinesShowInTheStatus) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a;b\n1;2\n");
    file.flush();
    ASSERT_TRUE(form->startLive(QStringLiteral("follow:") + path));
    ASSERT_TRUE(waitForRows(1));
    file.write("3;4\nnot a number;5\n6;7\n");
    file.flush();
    ASSERT_TRUE(waitForRows(3));
    auto* status = control<QLabel>(form.get(), "LiveStatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("not a number"); }, 5000))
        << status->text().toStdString();
    EXPECT_EQ(control<QComboBox>(form->schedulePage(), "ComboBox1")->itemText(0), "a");
    form->stopLive(false);
    EXPECT_EQ(form->session().table().rowCount(), 4);
    EXPECT_EQ(form->session().table().Cells(1, 3), "7");
}

TEST_F(LiveWindowTest, TheDialogWritesItsChoiceAsASourceText) {
    vortane::workstation::LiveDialog dialog(form.get());
    auto* kind = control<QComboBox>(&dialog, "SourceKind");
    auto* port = control<QSpinBox>(&dialog, "Port");
    auto* others = control<QCheckBox>(&dialog, "OtherMachines");
    auto* sender = control<QLineEdit>(&dialog, "Sender");
    EXPECT_EQ(dialog.sourceText(), "udp:5005");
    EXPECT_EQ(dialog.rowLimit(), 1000000);
    port->setValue(6000);
    others->setChecked(true);
    EXPECT_EQ(dialog.sourceText(), "udp:0.0.0.0:6000");
    sender->setText(QStringLiteral("10.0.0.2"));
    EXPECT_EQ(dialog.sourceText(), "udp:0.0.0.0:6000,from=10.0.0.2");
    others->setChecked(false);
    EXPECT_EQ(dialog.sourceText(), "udp:127.0.0.1:6000,from=10.0.0.2");

    kind->setCurrentIndex(0);
    control<QComboBox>(&dialog, "Device")->setCurrentText(QStringLiteral("/dev/ttyUSB0"));
    control<QComboBox>(&dialog, "BaudRate")->setCurrentText(QStringLiteral("115200"));
    control<QComboBox>(&dialog, "Parity")->setCurrentIndex(1);
    control<QComboBox>(&dialog, "FlowControl")->setCurrentIndex(1);
    EXPECT_EQ(dialog.sourceText(), "serial:/dev/ttyUSB0@115200,8E1,rtscts");
    kind->setCurrentIndex(2);
    control<QLineEdit>(&dialog, "Command")->setText(QStringLiteral("python3 logger.py --fast"));
    EXPECT_EQ(dialog.sourceText(), "cmd:python3 logger.py --fast");
    // A choice that names no source stays in the dialog, saying why.
    control<QLineEdit>(&dialog, "Command")->clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(control<QLabel>(&dialog, "Problem")->isHidden());
    EXPECT_FALSE(control<QLabel>(&dialog, "Problem")->text().isEmpty());

    // A text given back sets the fields it names.
    dialog.setSourceText(QStringLiteral("udp:0.0.0.0:7001"));
    EXPECT_EQ(kind->currentIndex(), 1);
    EXPECT_EQ(dialog.sourceText(), "udp:0.0.0.0:7001");
}

TEST_F(LiveWindowTest, ASourceTextThatNamesNoSourceIsRefused) {
    EXPECT_FALSE(form->startLive(QStringLiteral("tcp:80")));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().at(0).contains("tcp:80")) << boxes.texts().at(0).toStdString();
    EXPECT_EQ(form->liveSource(), nullptr);
}
