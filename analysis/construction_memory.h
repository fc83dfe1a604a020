// Whether the arrays a construction is about to make fit the memory the machine can still give:
// a construction that cannot fit is refused with what it needs before it starts, as reads are.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace vortane::analysis {

/// The memory a construction may still take: what the system has free, or less when the
/// program's address space is limited (ulimit -v) and nearer its end.
std::uint64_t constructionFreeMemory();

/// Bytes the spline of n values makes: its four coefficient arrays, the four of its system and
/// the coefficients of its intervals, from which its sub-points are computed.
std::uint64_t splineMemory(std::size_t n);
/// Bytes the least-squares fit of n values makes: the fit and its derivative.
std::uint64_t lsmMemory(std::size_t n);

/// Throws vortane::Error ("Not enough memory to construct <what>: it needs …, and … are free")
/// when bytes exceed constructionFreeMemory().
void ensureConstructionFits(std::uint64_t bytes, const QString& what);

} // namespace vortane::analysis
