// What the live benchmarks share: the process's resident memory, the kernel's count of UDP
// datagrams refused for a full receive buffer, percentiles, and the event loop's lateness as a
// timer of its own measures it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

/// The resident memory of this process, in KiB.
inline long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The kernel's count of UDP datagrams dropped for a full receive buffer (all sockets), or -1.
inline long long udpReceiveBufferErrors() {
    std::ifstream snmp("/proc/net/snmp");
    std::string line, header;
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::size_t p = 0;
        while (p <= s.size()) {
            const std::size_t q = s.find(' ', p);
            out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos)
                break;
            p = q + 1;
        }
        return out;
    };
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp:", 0) != 0)
            continue;
        if (header.empty()) {
            header = line;
            continue;
        }
        const std::vector<std::string> names = split(header), values = split(line);
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
            if (names[i] == "RcvbufErrors")
                return std::stoll(values[i]);
    }
    return -1;
}

/// The p-th quantile (0..1) of v, 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

/// A 10 ms timer noting how late each of its ticks comes: the event loop's lateness, in ms.
class LatenessBeat {
public:
    LatenessBeat() {
        clock_.start();
        beat_.setTimerType(Qt::PreciseTimer);
        beat_.setInterval(10);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            lateness_.push_back(double(std::max<qint64>(0, now - expected_)) / 1e6);
            expected_ = now + 10'000'000;
        });
    }
    void start() {
        expected_ = clock_.nsecsElapsed() + 10'000'000;
        beat_.start();
    }
    void stop() { beat_.stop(); }
    /// The lateness of every tick so far, in ms.
    const std::vector<double>& lateness() const { return lateness_; }

private:
    QElapsedTimer clock_;
    QTimer beat_;
    qint64 expected_ = 10'000'000;
    std::vector<double> lateness_;
};

} // namespace bench
