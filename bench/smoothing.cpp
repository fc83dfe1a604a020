// smoothing: the analysis core's smoothing of a generated column, timed inside the process.
//   smoothing lsm N DEGREE [OUT]    least squares: mnk on N values
//   smoothing spline N [OUT]        natural cubic spline: 50 sub-points per interval
// The column is the one smoothing_ref.py builds from the same integer formula, so the two
// programs work on identical doubles. OUT receives the values, then the derivatives, as raw
// float64, for smoothing_ref.py compare. Prints the time of the smoothing and the point count.
#include "analysis/lsm.h"
#include "analysis/spline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TArray makeColumn(std::size_t n) {
    TArray y(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto kk = static_cast<long long>(k);
        y[k] = static_cast<double>((kk * kk) % 1009) / 1009.0 +
               3.0 * static_cast<double>(kk) / static_cast<double>(n);
    }
    return y;
}

bool writeRaw(const char* path, const TArray& a, const TArray& b) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(a.data(), sizeof(double), a.size(), f) == a.size() &&
              std::fwrite(b.data(), sizeof(double), b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    const bool lsm = argc >= 4 && std::strcmp(argv[1], "lsm") == 0;
    const bool spl = argc >= 3 && std::strcmp(argv[1], "spline") == 0;
    if (!lsm && !spl) {
        std::fprintf(stderr, "usage: smoothing lsm N DEGREE [OUT] | smoothing spline N [OUT]\n");
        return 2;
    }
    const std::size_t n = std::strtoull(argv[2], nullptr, 10);
    const char* out = lsm ? (argc > 4 ? argv[4] : nullptr) : (argc > 3 ? argv[3] : nullptr);

    vortane::analysis::AnalysisState s;
    s.ColumnValues = makeColumn(n);
    s.ValueCount = n;
    try {
        const auto t0 = std::chrono::steady_clock::now();
        if (lsm)
            vortane::analysis::mnk(s, std::atoi(argv[3]));
        else
            vortane::analysis::spline(s);
        const auto t1 = std::chrono::steady_clock::now();
        const std::size_t points = lsm ? s.LsmValues.size() : s.SplinePointCount;
        std::printf("%s: %zu values, %zu points, %.4f s\n", argv[1], n, points,
                    std::chrono::duration<double>(t1 - t0).count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "smoothing: %s\n", e.what());
        return 1;
    }
    if (out && !(lsm ? writeRaw(out, s.LsmValues, s.LsmDerivatives)
                     : writeRaw(out, s.SplineValues.toArray(), s.SplineDerivatives.toArray()))) {
        std::fprintf(stderr, "smoothing: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
