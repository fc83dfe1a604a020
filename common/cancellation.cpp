/*
 * Keeps one flag pointer for each thread, which nested scopes replace and put back in reverse
 * order of their creation.
 */
#include "common/cancellation.h"

namespace vortane {

namespace {

thread_local const std::atomic<bool>* installedFlag = nullptr;

} // namespace

CancelScope::CancelScope(const std::atomic<bool>* flag) : previous_(installedFlag) {
    installedFlag = flag;
}

CancelScope::~CancelScope() {
    installedFlag = previous_;
}

const std::atomic<bool>* currentCancelFlag() {
    return installedFlag;
}

} // namespace vortane
