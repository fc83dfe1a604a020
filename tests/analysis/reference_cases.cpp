/*
 * Parses the reference file into cases and rebuilds the input columns they were computed from. A
 * case carries a generator number and a length instead of its column, so a test passes these two
 * to the generator function, smooths the result and compares it with the stored points. Both
 * functions report trouble as non-fatal test failures, so the caller still gets a vector back.
 */
#include "tests/analysis/reference_cases.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vortane::analysis::test {

std::vector<ReferenceCase> loadReferenceCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(VORTANE_TEST_DATA "/analysis/reference.txt");
    EXPECT_TRUE(in) << "reference.txt is missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream head(line);
        ReferenceCase c;
        head >> c.kind >> c.name >> c.generator >> c.n;
        if (c.kind == "lsm")
            head >> c.degree;
        // Reads from the same stream as the outer loop and consumes the rows up to and including
        // "end", so the outer loop resumes at the next case's header.
        while (std::getline(in, line) && line != "end") {
            std::istringstream row(line);
            ReferencePoint p{};
            row >> p.index;
            // strtod reads every double the script wrote back exactly.
            std::string v, d;
            row >> v >> d;
            p.value = std::strtod(v.c_str(), nullptr);
            p.derivative = std::strtod(d.c_str(), nullptr);
            c.points.push_back(p);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

TArray column(int generator, std::size_t n) {
    TArray y(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto kk = static_cast<long long>(k);
        switch (generator) {
        case 1:
            // For k = 32 the square 1024 leaves 15, giving 15/1009 plus the ramp 96/n.
            y[k] = static_cast<double>((kk * kk) % 1009) / 1009.0 +
                   3.0 * static_cast<double>(kk) / static_cast<double>(n);
            break;
        case 2:
            y[k] = 1000.0 + static_cast<double>((kk * 37) % 101) / 101.0;
            break;
        case 3:
            y[k] = static_cast<double>((kk * kk * kk) % 17) - 8.0;
            break;
        default:
            ADD_FAILURE() << "unknown generator " << generator;
        }
    }
    return y;
}

} // namespace vortane::analysis::test
