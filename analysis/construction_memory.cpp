#include "analysis/construction_memory.h"

#include "analysis/analysis_state.h"
#include "common/vortane_error.h"
#include "common/workbook/memory_check.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <limits>
#include <sys/resource.h>

namespace vortane::analysis {

namespace {

constexpr std::uint64_t unbounded = std::numeric_limits<std::uint64_t>::max();

// The address space the program holds now (VmSize), or nothing when it cannot be told.
std::uint64_t addressSpaceInUse() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("VmSize:")) {
            bool ok = false;
            const qulonglong kb = line.mid(7).trimmed().split(' ').value(0).toULongLong(&ok);
            return ok ? std::uint64_t(kb) * 1024 : 0;
        }
    }
    return 0;
}

// An address-space limit makes allocation fail long before the system runs short.
std::uint64_t addressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return unbounded;
    const std::uint64_t used = addressSpaceInUse();
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    return cap > used ? cap - used : 0;
}

// Saturating products: a declared count near the end of size_t must not wrap to a small need.
std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > unbounded / a)
        return unbounded;
    return a * b;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return b > unbounded - a ? unbounded : a + b;
}

} // namespace

std::uint64_t constructionFreeMemory() {
    return std::min(workbook::freeMemory(), addressSpaceLeft());
}

std::uint64_t splineMemory(std::size_t n) {
    // The sub-points are computed where they are read: only their intervals' coefficients stay.
    const std::uint64_t intervals = n > 1 ? n - 1 : 0;
    return plus(times(8 * sizeof(double), n), times(sizeof(SplineInterval), intervals));
}

std::uint64_t lsmMemory(std::size_t n) {
    return times(2 * sizeof(double), n);
}

void ensureConstructionFits(std::uint64_t bytes, const QString& what) {
    const std::uint64_t free = constructionFreeMemory();
    if (bytes > free)
        throw Error(QCoreApplication::translate(
                        "Analysis", "Not enough memory to construct %1: it needs %2, and %3 are "
                                    "free. Choose a shorter column or clear the charts.")
                        .arg(what, workbook::memoryText(bytes), workbook::memoryText(free)));
}

} // namespace vortane::analysis
