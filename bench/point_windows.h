// What the animation benchmarks share: the process's processor time, and the stretches of an
// animation (from one point or tick to another) whose wall and processor time they report.
#pragma once

#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstddef>

namespace bench {

/// The processor time this process used so far (user and system), in seconds.
inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

/// A stretch of an animation from point (or tick) `from` to `to`: where it was really entered
/// and left (several steps can run in one timer event), and the wall and processor time between.
struct PointWindow {
    std::size_t from, to;
    std::size_t atFrom = 0, atTo = 0;
    double wallFrom = 0, wallTo = 0, cpuFrom = 0, cpuTo = 0;
    bool started = false, done = false;

    /// The animation stands at point `at` now, `wall` running since it started.
    void observe(std::size_t at, const QElapsedTimer& wall) {
        if (!started && at >= from) {
            started = true;
            atFrom = at;
            wallFrom = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
            cpuFrom = cpuSeconds();
        }
        if (started && !done && at >= to) {
            done = true;
            atTo = at;
            wallTo = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
            cpuTo = cpuSeconds();
        }
    }
};

} // namespace bench
