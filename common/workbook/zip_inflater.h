// Inflating a zip entry a few chunks ahead of its XML parser, for the readers of zipped
// workbooks (.xlsx, .ods).
#pragma once

#include "common/cancellation.h"

#include <zip.h>

#include <algorithm>
#include <new>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vortane::workbook {

/// An entry size for an Inflater that does not know it: the entry is inflated aside.
inline constexpr std::uint64_t kUnknownEntrySize = std::numeric_limits<std::uint64_t>::max();
/// Bytes the inflating thread hands over at a time.
inline constexpr int kInflateChunk = 256 * 1024;
/// Entries from this size on are inflated on a thread of their own.
inline constexpr std::uint64_t kInflateAside = std::uint64_t(1) << 20;

/// Inflates a zip entry on a thread of its own, a few chunks ahead of the parser: inflating and
/// parsing then overlap instead of taking turns. A small entry is inflated as it is read. Throws
/// Cancelled from next() when the user stops the read (the thread takes the caller's flag).
class Inflater {
public:
    Inflater(zip_file_t* file, std::uint64_t size) : file_(file), cancel_(currentCancelFlag()) {
        if (size >= kInflateAside)
            thread_ = std::thread([this] { run(); });
        else // one read more than the size finds the end
            buffer_.resize(static_cast<std::size_t>(size == 0 ? kInflateChunk : size + 1));
    }
    ~Inflater() {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    /// The next inflated chunk, empty at the end of the entry; false with `error` set when the
    /// entry cannot be inflated. Throws Cancelled when the user stops the read.
    bool next(std::vector<char>& chunk, std::string& error) {
        throwIfCancelled();
        if (!thread_.joinable()) {
            const zip_int64_t n = zip_fread(file_, buffer_.data(), buffer_.size());
            chunk.assign(buffer_.data(), buffer_.data() + std::max<zip_int64_t>(n, 0));
            if (n < 0)
                error = zip_file_strerror(file_);
            return n >= 0;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (!ready_.empty()) {
            chunk.swap(ready_.front());
            ready_.pop_front();
            changed_.notify_all();
            return true;
        }
        lock.unlock();
        throwIfCancelled(); // the inflating thread stopped for it: this is no end of the entry
        chunk.clear();
        error = error_;
        return error_.empty();
    }

private:
    void run() {
        const CancelScope scope(cancel_);
        for (;;) {
            if (cancelRequested()) {
                std::lock_guard lock(mutex_);
                finished_ = true; // the reading thread sees the flag itself
                changed_.notify_all();
                return;
            }
            std::vector<char> chunk;
            zip_int64_t n = 0;
            try {
                chunk.resize(kInflateChunk);
                n = zip_fread(file_, chunk.data(), kInflateChunk);
            } catch (const std::bad_alloc&) {
                std::lock_guard lock(mutex_);
                error_ = "not enough memory";
                finished_ = true;
                changed_.notify_all();
                return;
            }
            std::unique_lock lock(mutex_);
            if (n <= 0) {
                if (n < 0)
                    error_ = zip_file_strerror(file_);
                finished_ = true;
                changed_.notify_all();
                return;
            }
            chunk.resize(static_cast<std::size_t>(n));
            changed_.wait(lock, [this] { return ready_.size() < 4 || stop_; });
            if (stop_)
                return;
            ready_.push_back(std::move(chunk));
            changed_.notify_all();
        }
    }

    zip_file_t* file_;
    const std::atomic<bool>* cancel_;
    std::vector<char> buffer_; // read into by the parsing thread, for a small entry
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> ready_;
    bool finished_ = false;
    bool stop_ = false;
    std::string error_;
    std::thread thread_; // last: started once everything it uses exists
};

} // namespace vortane::workbook
