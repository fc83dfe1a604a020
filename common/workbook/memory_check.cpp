/*
 * Compares what a read needs with the memory that is free and throws MemoryShortage when it does
 * not fit. The free figure comes from a pinned value if one is set, otherwise from the system,
 * asked anew on each call. The pin is shared by the whole process.
 */
#include "common/workbook/memory_check.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <limits>
#include <unistd.h>

namespace vortane::workbook {

namespace {

std::atomic<std::uint64_t> pinned{0};
std::atomic<bool> isPinned{false};

std::uint64_t systemFreeMemory() {
    // MemAvailable counts the caches the system gives back on demand, unlike "free" memory.
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        while (!info.atEnd()) {
            const QByteArray line = info.readLine();
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                // The number stands before its unit, so "8192 kB" gives 8192.
                const qulonglong kb = line.mid(13).trimmed().split(' ').value(0).toULongLong(&ok);
                if (ok)
                    return std::uint64_t(kb) * 1024;
            }
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return std::uint64_t(pages) * std::uint64_t(pageSize);
    // With no figure to be had, the largest value lets ensureFreeMemory pass every request.
    return std::numeric_limits<std::uint64_t>::max();
}

} // namespace

std::uint64_t freeMemory() {
    if (isPinned.load())
        return pinned.load();
    return systemFreeMemory();
}

void setFreeMemoryForTests(std::optional<std::uint64_t> bytes) {
    // Stored before the flag, so a thread that sees a first pin also sees its figure.
    pinned = bytes.value_or(0);
    isPinned = bytes.has_value();
}

void ensureFreeMemory(std::uint64_t bytes) {
    const std::uint64_t free = freeMemory();
    if (bytes > free)
        throw MemoryShortage{bytes, free, false};
}

QString memoryText(std::uint64_t bytes) {
    constexpr double kb = 1024.0, mb = kb * 1024, gb = mb * 1024;
    const auto b = static_cast<double>(bytes);
    if (b >= gb)
        return QCoreApplication::translate("Memory", "%1 GB").arg(b / gb, 0, 'f', 1);
    if (b >= mb)
        return QCoreApplication::translate("Memory", "%1 MB").arg(qRound64(b / mb));
    // Never shows 0: an empty size reads "1 KB", and 1536 bytes round to "2 KB".
    return QCoreApplication::translate("Memory", "%1 KB")
        .arg(std::max<qint64>(qRound64(b / kb), 1));
}

} // namespace vortane::workbook
