// The workstation's older names for the suite's message boxes, kept for code written against
// them (the benchmarks); new code uses the vortane:: names directly.
#pragma once

#include "ui/message_box.h"

namespace vortane::ws {

using vortane::applicationTitle;
using vortane::MessageKind;
using vortane::MessagePresenter;
using vortane::setMessagePresenter;
using vortane::showError;
using vortane::showMessage;

} // namespace vortane::ws
