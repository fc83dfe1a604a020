#include "common/workbook/package_file.h"

#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/interface_language.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vortane::workbook {

PackageFile::PackageFile(const AtomicFile& target) {
#if defined(__linux__) && defined(MFD_ALLOW_SEALING) && defined(F_SEAL_WRITE)
    memory_ = ::memfd_create("vortane-workbook", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (memory_ >= 0) {
        // The library opens files by name; the descriptor's own name reopens the same memory.
        path_ = "/proc/self/fd/" + QByteArray::number(memory_);
        if (::access(path_.constData(), W_OK) == 0)
            return;
        ::close(memory_);
        memory_ = -1;
    }
#endif
    path_ = QFile::encodeName(target.temporaryPath());
}

PackageFile::~PackageFile() {
    if (memory_ >= 0)
        ::close(memory_);
}

void PackageFile::interrupt() {
#if defined(__linux__) && defined(F_SEAL_WRITE)
    if (memory_ >= 0)
        (void)::fcntl(memory_, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW);
#endif
}

void PackageFile::moveInto(AtomicFile& target) {
    if (memory_ < 0)
        return;
    if (::lseek(memory_, 0, SEEK_SET) != 0)
        throw target.error(systemErrorText(errno));
    std::vector<char> buffer(1 << 20);
    for (;;) {
        throwIfCancelled();
        const ssize_t n = ::read(memory_, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw target.error(systemErrorText(errno));
        }
        if (n == 0)
            return;
        target.write(buffer.data(), static_cast<std::size_t>(n));
    }
}

CancelWatch::CancelWatch(PackageFile& package) {
    const std::atomic<bool>* flag = currentCancelFlag();
    if (!flag)
        return;
    watcher_ = std::thread([this, flag, &package] {
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (flag->load(std::memory_order_relaxed)) {
                package.interrupt();
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(10));
        }
    });
}

CancelWatch::~CancelWatch() {
    if (!watcher_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

} // namespace vortane::workbook
