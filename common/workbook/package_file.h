// Internal to the workbook writer: the file the workbook library packs the workbook into. The
// packing of a large sheet takes seconds and polls nothing; a cancel meanwhile closes this file
// to writes from another thread, so that the library's next write fails and the packing ends.
#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vortane {
class AtomicFile;
}

namespace vortane::workbook {

/// Memory that can be sealed against writes (Linux memfd), named for the library by a path of
/// its open descriptor; where the system has none, the target's temporary file itself (then a
/// cancel waits for the packing to end).
class PackageFile {
public:
    explicit PackageFile(const AtomicFile& target);
    ~PackageFile();
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    /// The name the library writes the package to.
    const QByteArray& path() const { return path_; }
    /// Makes every later write fail (safe from any thread; nothing when it cannot).
    void interrupt();
    /// Copies the package into the target's temporary file (unless it was written there);
    /// throws Error for a failed write, Cancelled when the work is cancelled meanwhile.
    void moveInto(AtomicFile& target);

private:
    int memory_ = -1;
    QByteArray path_;
};

/// While it lives, watches the calling thread's cancel flag from a thread of its own and
/// interrupts the package when the flag is set.
class CancelWatch {
public:
    explicit CancelWatch(PackageFile& package);
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;
};

} // namespace vortane::workbook
