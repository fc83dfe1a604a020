/*
 * Adapts spline samples to the source interface a chart reads: the factory copies them into an
 * immutable shared object, and both size and range reads are forwarded to that copy.
 */
#include "plots/spline_source.h"

namespace vortane::plots {

namespace {

class SplineValueSource final : public ValueSource {
public:
    explicit SplineValueSource(analysis::SplineSamples samples) : samples_(std::move(samples)) {}
    std::size_t size() const override { return samples_.size(); }
    void fill(std::size_t first, std::size_t count, double* out) const override {
        samples_.fill(first, count, out);
    }

private:
    analysis::SplineSamples samples_;
};

} // namespace

SharedSource splineSource(const analysis::SplineSamples& samples) {
    return std::make_shared<const SplineValueSource>(samples);
}

} // namespace vortane::plots
