// VTNUM: the suite's small library of text clean-up, extrema and scaling functions.
// Plain C++ without Qt; texts are UTF-8. Linked at load time by the workstation and the converter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#if defined(VTNUM_BUILDING)
#define VTNUM_EXPORT __declspec(dllexport)
#else
#define VTNUM_EXPORT __declspec(dllimport)
#endif
#else
#define VTNUM_EXPORT __attribute__((visibility("default")))
#endif

/// A dynamic, zero-based array of values.
using TArray = std::vector<double>;
/// A dynamic array of value arrays.
using TMatr = std::vector<TArray>;

/// The text with every blank (space) removed; an empty result marks the end of a column.
VTNUM_EXPORT std::string ProbelDel(std::string_view text);

/// The text with every decimal mark ('.' or ',') written as the given decimal separator.
/// The workstation passes the user's regional separator; the default is the comma.
VTNUM_EXPORT std::string TchkVZpt(std::string_view text, char decimalSeparator = ',');

/// The largest absolute value among the first count elements; 0 for an empty range.
VTNUM_EXPORT double Maxa(const TArray& values, std::size_t count);

/// The largest of the first count elements; 0 for an empty range.
VTNUM_EXPORT double Maxm(const TArray& values, std::size_t count);

/// The smallest of the first count elements; 0 for an empty range.
VTNUM_EXPORT double Mina(const TArray& values, std::size_t count);

/// values[index] / scale, so that with scale = Maxa every element lands in -1..1.
/// A zero or non-finite scale, or an index out of range, gives 0: the point lies on the middle
/// line.
VTNUM_EXPORT double Normir(const TArray& values, std::size_t index, double scale);

/// values[index] placed on -1..1 between the bounds (lower to -1, upper to 1).
/// Equal or non-finite bounds, or an index out of range, give 0: the point lies on the middle line.
VTNUM_EXPORT double NormirMM(const TArray& values, std::size_t index, double upper, double lower);
