// live_udp: a sender on the same machine sends rows of numbers over UDP at a fixed rate into a
// live source in an event loop, as the workstation's window would run it. Reports the datagrams
// sent, the datagrams the socket delivered, the rows stored (delivered x lines per datagram when
// nothing was lost in the engine), the kernel's receive-buffer drops, the event loop's lateness
// (a 10 ms timer measuring its own delay: p50, p99, max) while a 40 ms "page" timer reads the
// newest 2000 values of a column, and the resident memory as the ring fills and after.
//
//   live_udp [--seconds 60] [--values 100000] [--columns 10] [--lines 10] [--ring 100000]
//
// --values is values per second (rows per second x columns), --lines the lines per datagram.
#include "bench/live_bench.h"
#include "common/live/live_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double seconds = 60;
    long values = 100000, columns = 10, lines = 10, ring = 100000;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args.at(i);
        const QString& v = args.at(i + 1);
        if (a == "--seconds") seconds = v.toDouble();
        else if (a == "--values") values = v.toLong();
        else if (a == "--columns") columns = v.toLong();
        else if (a == "--lines") lines = v.toLong();
        else if (a == "--ring") ring = v.toLong();
    }
    const long rowsPerSecond = values / columns;
    const long datagramsPerSecond = rowsPerSecond / lines;

    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    vortane::live::LiveSource source(
        vortane::live::parseSourceDescription(QStringLiteral("udp:%1").arg(port)), ring);
    source.start();
    if (source.status().state != vortane::live::SourceState::Running) {
        std::fprintf(stderr, "%s\n", qPrintable(source.statusText()));
        return 1;
    }
    const long long dropsBefore = bench::udpReceiveBufferErrors();

    // The sender: a thread of its own with a plain socket, paced by the clock.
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
        const auto start = std::chrono::steady_clock::now();
        while (sending.load()) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long long due = (long long)(elapsed * double(datagramsPerSecond));
            while (sent.load() < due) {
                datagram.clear();
                for (long l = 0; l < lines; ++l, ++row) {
                    for (long c = 0; c < columns; ++c) {
                        if (c > 0)
                            datagram += '\t';
                        datagram += std::to_string(row % 100000);
                        datagram += '.';
                        datagram += std::to_string(c);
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
    // A page on its own timer, reading the newest values in place.
    double checksum = 0;
    QTimer page;
    page.setInterval(40);
    QObject::connect(&page, &QTimer::timeout, [&] {
        const vortane::live::RingView view = source.table().newest(2000);
        const auto [a, b] = view.runs(0);
        for (double v : a)
            checksum += v;
        for (double v : b)
            checksum += v;
    });
    long fullKiB = 0;
    QTimer report;
    report.setInterval(5000);
    QObject::connect(&report, &QTimer::timeout, [&] {
        const long kib = bench::residentKiB();
        if (fullKiB == 0 && source.table().rowCount() >= ring)
            fullKiB = kib;
        std::printf("t=%5.1f s  rows stored %lld  kept %lld  resident %ld KiB\n",
                    double(clock.elapsed()) / 1000, (long long)source.table().appendedCount(),
                    (long long)source.table().rowCount(), kib);
        std::fflush(stdout);
    });
    beat.start();
    page.start();
    report.start();
    QTimer::singleShot(int(seconds * 1000), [&] {
        sending.store(false);
        sender.join();
        // What the socket still holds is read before the count.
        QTimer::singleShot(500, &app, &QCoreApplication::quit);
    });
    app.exec();
    const long endKiB = bench::residentKiB();
    const long long drops = bench::udpReceiveBufferErrors() - dropsBefore;
    const auto& st = source.status();
    std::printf("\nsent %lld datagrams (%ld lines of %ld values each) in %.0f s\n", sent.load(),
                lines, columns, seconds);
    std::printf("delivered by the socket %lld, refused by the kernel's buffer %lld\n",
                (long long)st.datagrams, drops);
    std::printf("rows stored %lld (delivered x lines = %lld), malformed %lld\n",
                (long long)source.table().appendedCount(), (long long)st.datagrams * lines,
                (long long)st.malformed);
    std::printf("event-loop lateness over %zu beats: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                beat.lateness().size(), bench::percentile(beat.lateness(), 0.5),
                bench::percentile(beat.lateness(), 0.99), bench::percentile(beat.lateness(), 1.0));
    std::printf("resident memory: when the ring of %ld rows was full %ld KiB, at the end %ld KiB\n",
                ring, fullKiB, endKiB);
    std::printf("(checksum %g)\n", checksum);
    return 0;
}
