// Long work that the user may stop: the busy dialog's Cancel button and Ctrl+C on the command line
// set a flag that the readers and writers poll; the work then ends with Cancelled and leaves
// everything as it was before it started.
#pragma once

#include "common/vortane_error.h"

#include <atomic>

namespace vortane {

/// The message of work the user stopped.
inline constexpr char CancelledText[] = "Cancelled";

/// Thrown from long work the user stopped.
class Cancelled : public Error {
public:
    Cancelled() : Error(QString::fromLatin1(CancelledText)) {}
};

/// Installs a cancel flag for the work on this thread while it lives (the previous one comes
/// back at its end). Threads the work starts install the same flag (currentCancelFlag()).
class CancelScope {
public:
    explicit CancelScope(const std::atomic<bool>* flag);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

/// The flag installed on this thread; null when nothing can stop its work.
const std::atomic<bool>* currentCancelFlag();

/// Whether the work on this thread has been asked to stop.
inline bool cancelRequested() {
    const std::atomic<bool>* flag = currentCancelFlag();
    return flag && flag->load(std::memory_order_relaxed);
}

/// Throws Cancelled when the work on this thread has been asked to stop. Cheap enough for a
/// reader to call every few thousand cells.
inline void throwIfCancelled() {
    if (cancelRequested())
        throw Cancelled();
}

} // namespace vortane
