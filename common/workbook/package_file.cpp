#include "common/workbook/package_file.h"

#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/interface_language.h"

#include <QFile>

#include <xlsxwriter/third_party/zip.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

#include <dlfcn.h>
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
        // If the path cannot be opened for writing, the memory is given back; -1 then tells
        // interrupt, moveInto and the destructor that they have nothing to do.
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
    // Seals belong to the memory, not to one descriptor, so writes through the library's own
    // descriptor fail too; reading still works.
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
    // Fetched here because the watcher thread would otherwise ask for its own flag.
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
        // Under the mutex, done_ cannot change between the watcher's test and its wait, which
        // would lose the wake-up.
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

} // namespace vortane::workbook

// The deflate level of the parts the workbook library packs. The library packs every part at
// zlib's default level and offers no setting for it; at that level deflating the sheet takes
// half of a large save. Its call that opens a part is taken here (the program's own definition
// comes before the zip library's) and passed on with a faster level.
namespace {

using OpenPart = int (*)(zipFile, const char*, const zip_fileinfo*, const void*, uInt, const void*,
                         uInt, const char*, int, int, int, int, int, int, const char*, uLong, uLong,
                         uLong, int);

} // namespace

extern "C" __attribute__((visibility("default"))) int zipOpenNewFileInZip4_64(
    zipFile file, const char* filename, const zip_fileinfo* zipfi, const void* extrafield_local,
    uInt size_extrafield_local, const void* extrafield_global, uInt size_extrafield_global,
    const char* comment, int method, int level, int raw, int windowBits, int memLevel, int strategy,
    const char* password, uLong crcForCrypting, uLong versionMadeBy, uLong flagBase, int zip64) {
    static const auto next =
        reinterpret_cast<OpenPart>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    if (next == nullptr)
        return ZIP_INTERNALERROR;
    // The fastest level packs a sheet of numbers about a fifth larger than the default, in
    // under half the time (bench/printing.py).
    if (method == Z_DEFLATED && level == Z_DEFAULT_COMPRESSION)
        level = Z_BEST_SPEED;
    return next(file, filename, zipfi, extrafield_local, size_extrafield_local, extrafield_global,
                size_extrafield_global, comment, method, level, raw, windowBits, memLevel, strategy,
                password, crcForCrypting, versionMadeBy, flagBase, zip64);
}
