// live_window: the main window (offscreen) taking a UDP stream as a user runs it: startLive on
// a port of this machine, "Follow live" on the Schedule page with the spline over the newest
// 2,000 values (or a portrait page's portrait with --page phase|pseudo), while a sender thread
// sends rows of 10 columns at 10^5 values per second for 60 s. Reports the datagrams sent, those
// the socket delivered and the kernel refused, the rows stored (nothing the socket delivered may
// be lost), the frames the page drew, the event loop's lateness (a 10 ms timer measuring its own
// delay: p50, p99, max) and the resident memory every 5 s (flat once the ring is full), with the
// memory state the run started in (VORTANE_BENCH_MEMORY=fresh|recycled, bench/memory_state.h).
//
//   live_window [--seconds 60] [--values 100000] [--columns 10] [--lines 10] [--ring 100000]
//               [--window 2000] [--page schedule|phase|pseudo]
//
// --values is values per second (rows per second x columns), --lines the lines per datagram.
#include "bench/memory_state.h"
#include "bench/workstation_bench.h"
#include "bench/live_bench.h"
#include "common/live/live_source.h"
#include "common/live/ring_table.h"
#include "workstation/live/live_follow.h"
#include "workstation/live/live_portrait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using vortane::workstation::Page;

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    double seconds = 60;
    long values = 100000, columns = 10, lines = 10, ring = 100000, window = 2000;
    QString pageName = QStringLiteral("schedule");
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args.at(i);
        const QString& v = args.at(i + 1);
        if (a == "--seconds")
            seconds = v.toDouble();
        else if (a == "--values")
            values = v.toLong();
        else if (a == "--columns")
            columns = v.toLong();
        else if (a == "--lines")
            lines = v.toLong();
        else if (a == "--ring")
            ring = v.toLong();
        else if (a == "--window")
            window = v.toLong();
        else if (a == "--page")
            pageName = v;
    }
    const Page page = pageName == "phase"    ? Page::Phase
                      : pageName == "pseudo" ? Page::PseudoPhase
                                             : Page::Schedule;
    const long rowsPerSecond = values / columns;
    const long datagramsPerSecond = std::max(1L, rowsPerSecond / lines);

    QString failure;
    bench::captureMessages(failure);
    bench::TForm1 form;
    bench::showOnPage(form, page);

    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    if (!form.startLive(QStringLiteral("udp:%1").arg(port), ring)) {
        std::fprintf(stderr, "the stream did not start: %s\n", qPrintable(failure));
        return 1;
    }
    // The header first, so that the pages' choosers know the columns before following starts.
    {
        QUdpSocket header;
        QByteArray names;
        for (long c = 0; c < columns; ++c)
            names += (c > 0 ? "\t" : "") + QByteArray("c") + QByteArray::number(c);
        header.writeDatagram(names + "\n", QHostAddress::LocalHost, port);
        QElapsedTimer wait;
        wait.start();
        while (form.schedulePage()->findChild<QComboBox*>("ComboBox1")->count() < columns &&
               wait.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The page's choice: the second column, smoothed by the spline.
    control<QComboBox>(form.schedulePage(), "ComboBox1")->setCurrentIndex(1);
    control<QRadioButton>(form.schedulePage(), "RadioButton2")->setChecked(true);
    control<QComboBox>(form.phasePage(), "ComboBox2")->setCurrentIndex(1);
    control<QRadioButton>(form.phasePage(), "RadioButton5")->setChecked(true);
    control<QComboBox>(form.pseudoPhasePage(), "ComboBox3")->setCurrentIndex(1);
    control<QComboBox>(form.pseudoPhasePage(), "ComboBox4")->setCurrentIndex(2);
    control<QRadioButton>(form.pseudoPhasePage(), "RadioButton7")->setChecked(true);
    control<QSpinBox>(&form, "LiveWindow")->setValue(int(window));
    form.findChild<QAction*>("FollowLiveAction")->setChecked(true);
    QApplication::processEvents();

    bench::prepareMemory();
    const long startKiB = bench::residentKiB();
    const long long dropsBefore = bench::udpReceiveBufferErrors();

    // The sender: a thread of its own with a plain socket, paced by the clock. The values are
    // a slow sine per column, so that the smoothing has a curve to follow.
    std::atomic<bool> sending{true};
    std::atomic<long long> sent{0};
    std::thread sender([&] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string datagram;
        long long row = 0;
        char cell[32];
        const auto start = std::chrono::steady_clock::now();
        while (sending.load()) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const auto due = static_cast<long long>(elapsed * double(datagramsPerSecond));
            while (sent.load() < due) {
                datagram.clear();
                for (long l = 0; l < lines; ++l, ++row) {
                    for (long c = 0; c < columns; ++c) {
                        const int n = std::snprintf(cell, sizeof cell, "%s%.6g", c > 0 ? "\t" : "",
                                                    std::sin(double(row) / (50.0 + double(c))));
                        datagram.append(cell, std::size_t(n));
                    }
                    datagram += '\n';
                }
                ::sendto(fd, datagram.data(), datagram.size(), 0,
                         reinterpret_cast<const sockaddr*>(&to), sizeof to);
                sent.fetch_add(1);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ::close(fd);
    });

    // The event loop's lateness, measured by a timer of its own.
    bench::LatenessBeat beat;
    QElapsedTimer clock;
    clock.start();
    auto frames = [&] {
        return page == Page::Phase         ? form.livePhase()->frames()
               : page == Page::PseudoPhase ? form.livePseudo()->frames()
                                           : form.liveFollow()->frames();
    };
    const vortane::live::RingTable& table = form.liveSource()->table();
    long fullKiB = 0;
    std::vector<long> residentAfterFull;
    QTimer report;
    report.setInterval(5000);
    QObject::connect(&report, &QTimer::timeout, [&] {
        const long kib = bench::residentKiB();
        const bool full = table.rowCount() >= ring;
        if (full && fullKiB == 0)
            fullKiB = kib;
        else if (full)
            residentAfterFull.push_back(kib);
        std::printf("t=%5.1f s  rows stored %lld  kept %lld  frames %lld  resident %ld KiB%s\n",
                    double(clock.elapsed()) / 1000, (long long)table.appendedCount(),
                    (long long)table.rowCount(), (long long)frames(), kib,
                    full ? "  (ring full)" : "");
        std::fflush(stdout);
    });
    beat.start();
    report.start();
    QTimer::singleShot(int(seconds * 1000), [&] {
        sending.store(false);
        sender.join();
        // What the socket still holds is read before the count.
        QTimer::singleShot(500, &app, &QCoreApplication::quit);
    });
    QApplication::exec();
    const long endKiB = bench::residentKiB();
    const long long drops = bench::udpReceiveBufferErrors() - dropsBefore;
    const vortane::live::SourceStatus& st = form.liveSource()->status();
    std::printf("\nmemory state: %s; page %s, window %ld values, ring %ld rows\n",
                bench::memoryStateName(), qPrintable(pageName), window, ring);
    std::printf("sent %lld datagrams (%ld lines of %ld values each) in %.0f s\n", sent.load(),
                lines, columns, seconds);
    // The first datagram delivered carried the names, not rows.
    const long long rowDatagrams = (long long)st.datagrams - 1;
    std::printf("delivered by the socket %lld (and the names), refused by the kernel's buffer "
                "%lld\n",
                rowDatagrams, drops);
    std::printf("rows stored %lld (delivered x lines = %lld: %s), malformed %lld\n",
                (long long)table.appendedCount(), rowDatagrams * lines,
                table.appendedCount() == rowDatagrams * lines ? "none lost" : "LOST",
                (long long)st.malformed);
    std::printf("frames drawn %lld (%.1f a second)\n", (long long)frames(),
                double(frames()) / seconds);
    std::printf("event-loop lateness over %zu beats: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                beat.lateness().size(), bench::percentile(beat.lateness(), 0.5),
                bench::percentile(beat.lateness(), 0.99), bench::percentile(beat.lateness(), 1.0));
    const auto [low, high] =
        residentAfterFull.empty()
            ? std::pair<long, long>{0, 0}
            : std::pair<long, long>{
                  *std::min_element(residentAfterFull.begin(), residentAfterFull.end()),
                  *std::max_element(residentAfterFull.begin(), residentAfterFull.end())};
    std::printf("resident memory: before the stream %ld KiB, when the ring was full %ld KiB, "
                "after that %ld..%ld KiB, at the end %ld KiB\n",
                startKiB, fullKiB, low, high, endKiB);
    if (!failure.isEmpty())
        std::printf("message shown: %s\n", qPrintable(failure));
    return 0;
}
