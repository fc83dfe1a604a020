// Shared pieces of the command-line subcommands.
#pragma once

#include "common/table_kind.h"
#include "common/table_store.h"
#include "plots/command_options.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vortane::cli {

/// Output streams of a subcommand (UTF-8, LF line ends).
struct Io {
    QTextStream& out;
    QTextStream& err;
};

/// A subcommand: its name, a one-line usage, and the routine (arguments after the name).
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, Io& io);
};

// The options the subcommands share, with the plot request that the workstation reads too.
using plots::SmoothingOptions;
using plots::tableKindFor;
using plots::takeAsOption;
using plots::takeInteger;
using plots::takeSmoothingOptions;
using plots::UsageError;

/// Standard output refused what a command wrote (a full disk, a closed descriptor): the reason,
/// as the system words it.
struct OutputError {
    QString reason;
};

/// Writes the bytes to standard output. Throws OutputError when they cannot be written.
void writeOutput(std::string_view bytes);

/// Flushes standard output. Throws OutputError when what it holds cannot be written.
void flushOutput();

/// The processors this process may run on (as taskset or a container gives them).
unsigned usableProcessors();

/// Text made a piece at a time, its room grown as needed and kept from piece to piece.
class PieceText {
public:
    /// Room for `count` more bytes; end() with the end of what was written there.
    char* room(std::size_t count) {
        if (bytes_.size() - size_ < count)
            bytes_.resize(std::max(2 * bytes_.size(), size_ + count));
        return bytes_.data() + size_;
    }
    /// Takes the bytes written at room() up to `end`.
    void end(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.data()); }
    /// Empties the text, keeping its room.
    void clear() { size_ = 0; }
    /// The text.
    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::string bytes_;
    std::size_t size_ = 0;
};

/// Makes pieces 0..count-1 with make(index, piece) on up to `threads` threads and hands them to
/// take(piece) on this thread in their order; a few pieces ahead of the one taken are made
/// meanwhile, so memory stays a few megabytes whatever the count. What `make` or `take` throws
/// ends the work and is thrown on.
template <typename Piece, typename Make, typename Take>
void inOrder(std::size_t count, unsigned threads, const Make& make, const Take& take) {
    if (threads <= 1 || count <= 1) {
        Piece text;
        for (std::size_t i = 0; i < count; ++i) {
            make(i, text);
            take(text);
        }
        return;
    }
    struct Slot {
        Piece text;
        std::size_t chunk = 0;
        bool ready = false;
    };
    const std::size_t slotCount = std::size_t{2} * threads;
    std::vector<Slot> ring(slotCount);
    std::mutex mutex;
    std::condition_variable made, freed;
    std::size_t next = 0;  // the next chunk a thread takes up
    std::size_t taken = 0; // chunks handed on: their slots may be made again
    bool stop = false;
    std::exception_ptr failure; // what a thread's making threw (memory running out)
    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            freed.wait(lock, [&] { return stop || next >= count || next < taken + slotCount; });
            if (stop || next >= count)
                return;
            const std::size_t chunk = next++;
            Slot& slot = ring[chunk % slotCount];
            lock.unlock();
            try {
                make(chunk, slot.text);
            } catch (...) {
                lock.lock();
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                made.notify_all();
                freed.notify_all();
                return;
            }
            lock.lock();
            slot.chunk = chunk;
            slot.ready = true;
            made.notify_all();
        }
    };
    std::vector<std::thread> pool;
    struct Joiner {
        std::vector<std::thread>& pool;
        std::mutex& mutex;
        std::condition_variable& freed;
        bool& stop;
        ~Joiner() {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            freed.notify_all();
            for (std::thread& t : pool)
                t.join();
        }
    } joiner{pool, mutex, freed, stop};
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = ring[i % slotCount];
        {
            std::unique_lock lock(mutex);
            made.wait(lock, [&] { return failure || (slot.ready && slot.chunk == i); });
            if (failure)
                std::rethrow_exception(failure);
        }
        take(slot.text);
        {
            std::lock_guard lock(mutex);
            slot.ready = false;
            ++taken;
        }
        freed.notify_all();
    }
}

/// The text with its control characters (C0, DEL, C1) written as escapes ("\n", "\t", "\r",
/// "\x1b"), for echoing a file name or a stored value: a name cannot move the cursor, recolour
/// the terminal or begin a line of its own.
QString printable(const QString& text);

/// Reads a table with the reader that kind names ("vsdb", "txt", "workbook", "csv", "ods"), or by
/// the file's extension when kind is empty; what the read noticed goes to `err` as warnings.
/// Throws vortane::Error or UsageError.
void readTableAs(const QString& kind, const QString& path, TableStore& table, QTextStream& err);

/// Reads a table with the reader of kind; a file that holds no table (empty, blanks only, no cell
/// with text) is refused with the message the windows show. What the read noticed (formula cells
/// without a stored result) goes to `err` as a warning line. Throws vortane::Error.
void readTableOfKind(TableKind kind, const QString& path, TableStore& table, QTextStream& err);

// Subcommands, each defined in its own file.
int runTable(const QStringList& args, Io& io);
int runConvert(const QStringList& args, Io& io);
int runColumn(const QStringList& args, Io& io);
int runPlot(const QStringList& args, Io& io);
int runEmbed(const QStringList& args, Io& io);
int runCurve(const QStringList& args, Io& io);
int runEval(const QStringList& args, Io& io);
int runSettings(const QStringList& args, Io& io);
int runRecord(const QStringList& args, Io& io);

} // namespace vortane::cli
