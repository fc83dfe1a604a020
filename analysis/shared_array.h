// A value array of the analysis state that the charts can show in place: handing it to a curve
// shares it instead of copying it, and the state's next writing goes to an array of its own, so a
// curve on screen keeps what it was given while the state moves on to the next column.
#pragma once

#include "vtnum/vtnum.h"
#include "analysis/output_arrays.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace vortane::analysis {

/// A TArray with shared, copy-on-write storage: reads see the values, writes never reach a share
/// handed out before them. For one thread.
class SharedArray {
public:
    /// Elements, read only through iterators.
    using value_type = double;
    /// Read-only iteration.
    using const_iterator = TArray::const_iterator;
    /// Iteration never writes: the same as const_iterator.
    using iterator = const_iterator;

    /// An empty array.
    SharedArray() = default;
    /// An array holding values.
    SharedArray(TArray values) : values_(std::make_shared<TArray>(std::move(values))) {}
    /// Replaces the values; a share handed out before keeps the old ones.
    SharedArray& operator=(TArray values) {
        if (values_ && values_.use_count() == 1)
            *values_ = std::move(values);
        else
            values_ = std::make_shared<TArray>(std::move(values));
        return *this;
    }

    /// The values.
    const TArray& get() const { return values_ ? *values_ : none(); }
    /// The values to change in place; they are copied first while a share is out.
    TArray& edit() {
        if (!values_)
            values_ = std::make_shared<TArray>();
        else if (values_.use_count() > 1)
            values_ = std::make_shared<TArray>(*values_);
        return *values_;
    }
    /// The values to overwrite completely: while a share is out they start empty instead of
    /// being copied.
    TArray& overwrite() {
        if (!values_ || values_.use_count() > 1)
            values_ = std::make_shared<TArray>();
        return *values_;
    }
    /// The values for a reader that keeps them (a curve on screen): they never change for it.
    std::shared_ptr<const TArray> share() const {
        return values_ ? values_ : std::make_shared<const TArray>();
    }

    /// Read access where a const TArray is expected.
    operator const TArray&() const { return get(); }
    /// Write access where a TArray is expected (see edit()).
    operator TArray&() & { return edit(); }
    /// The values taken out, leaving the array empty: moved, or copied while a share is out.
    operator TArray() && {
        TArray values;
        if (values_ && values_.use_count() == 1)
            values = std::move(*values_);
        else if (values_)
            values = *values_;
        values_.reset();
        return values;
    }

    /// The number of values.
    std::size_t size() const { return get().size(); }
    /// Whether there are none.
    bool empty() const { return get().empty(); }
    /// The values in memory, read only.
    const double* data() const { return get().data(); }
    /// The values in memory, to write (see edit()).
    double* data() { return edit().data(); }
    /// Value i, read only.
    const double& operator[](std::size_t i) const { return get()[i]; }
    /// The first value.
    const double& front() const { return get().front(); }
    /// The last value.
    const double& back() const { return get().back(); }
    /// The first value's position.
    const_iterator begin() const { return get().begin(); }
    /// The position after the last value.
    const_iterator end() const { return get().end(); }

    /// Equal values.
    friend bool operator==(const SharedArray& a, const TArray& b) { return a.get() == b; }
    /// Equal values.
    friend bool operator==(const SharedArray& a, const SharedArray& b) {
        return a.get() == b.get();
    }

private:
    static const TArray& none() {
        static const TArray nothing;
        return nothing;
    }

    std::shared_ptr<TArray> values_;
};

/// resizeForOverwrite for a shared array: a share out keeps its values and costs no copy.
inline void resizeForOverwrite(SharedArray& values, std::size_t count) {
    resizeForOverwrite(values.overwrite(), count);
}

} // namespace vortane::analysis
