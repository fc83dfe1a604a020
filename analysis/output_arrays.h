// Sizing the large result arrays of the smoothing routines.
#pragma once

#include "vtnum/vtnum.h"

#include <cstddef>

namespace vortane::analysis {

/// Sizes an array that is about to be overwritten completely: its old contents are not kept.
/// A large new array asks the system for huge pages, since touching tens of megabytes in small
/// pages for the first time costs more than computing the values that go into them.
void resizeForOverwrite(TArray& values, std::size_t count);

} // namespace vortane::analysis
