// Constructions whose arrays cannot fit the memory are refused before they start, with what they
// need: by the system's free memory (pinned here) and by an address-space limit (a child process
// under setrlimit), never by an allocation failure that escapes.
#include "analysis/construction_memory.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/vortane_error.h"
#include "common/workbook/memory_check.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <functional>
#include <new>
#include <sys/resource.h>

namespace an = vortane::analysis;
using vortane::Error;

namespace {

an::AnalysisState stateOf(std::size_t n) {
    an::AnalysisState s;
    TArray values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = static_cast<double>(i % 17);
    s.ColumnValues = std::move(values);
    s.ValueCount = n;
    s.PointIndex = n + 1;
    return s;
}

// The address space this process has mapped (VmSize).
std::uint64_t mappedNow() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

class ConstructionMemory : public ::testing::Test {
protected:
    void TearDown() override { vortane::workbook::setFreeMemoryForTests(std::nullopt); }
};

} // namespace

TEST_F(ConstructionMemory, TheEstimatesCountEveryArrayAndSaturateForAHugeDeclaredCount) {
    // A spline of 10^7 values: 8 coefficient and system arrays and the 4 coefficients of each of
    // its N - 1 intervals; its 50 x (N - 1) sub-points are computed where they are read.
    EXPECT_EQ(an::splineMemory(10'000'000), 8ull * 8 * 10'000'000 + 4ull * 8 * 9'999'999);
    EXPECT_LT(an::splineMemory(10'000'000), 1ull << 30);
    EXPECT_EQ(an::lsmMemory(1000), 16'000u);
    EXPECT_EQ(an::splineMemory(std::size_t(-1)), std::uint64_t(-1));
    EXPECT_EQ(an::lsmMemory(std::size_t(-1)), std::uint64_t(-1));
}

TEST_F(ConstructionMemory, ASmoothingThatDoesNotFitTheFreeMemoryIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(an::AnalysisState&)> run;
        std::uint64_t need;
        const char* name;
    };
    const Case cases[] = {
        {"spline", [](an::AnalysisState& s) { an::spline(s); }, an::splineMemory(100'000),
         "the spline of 100000 values"},
        {"least squares", [](an::AnalysisState& s) { an::mnk(s, 3); }, an::lsmMemory(100'000),
         "the least-squares fit of 100000 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        an::AnalysisState s = stateOf(100'000);
        vortane::workbook::setFreeMemoryForTests(c.need - 1);
        try {
            c.run(s);
            ADD_FAILURE() << "constructed";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Not enough memory to construct %1: it needs %2, and %3 are "
                                     "free. Choose a shorter column or clear the charts.")
                          .arg(QLatin1String(c.name), vortane::workbook::memoryText(c.need),
                               vortane::workbook::memoryText(c.need - 1)));
        }
        EXPECT_TRUE(s.SplineValues.empty());
        EXPECT_TRUE(s.LsmValues.empty());
        EXPECT_TRUE(s.SplineA.empty());
        EXPECT_EQ(s.PointIndex, 100'001u);
        // With just enough, the same construction runs.
        vortane::workbook::setFreeMemoryForTests(c.need);
        EXPECT_NO_THROW(c.run(s));
    }
}

TEST_F(ConstructionMemory, UnderAnAddressSpaceLimitALongSplineIsRefusedNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps its own allocator and shadow memory: an address-space "
                    "limit measures them, not the program";
#endif
    // 8 x 10^6 values need 768 MB for the spline; the child may map 512 MB more than it has.
    // Without the estimate the allocation fails with std::bad_alloc (exit 3) or the child aborts.
    EXPECT_EXIT(
        {
            an::AnalysisState s = stateOf(8'000'000);
            rlimit limit{};
            const std::uint64_t held = mappedNow();
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(held + (std::uint64_t(512) << 20));
            if (held == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
                std::_Exit(4);
            int code = 5;
            try {
                an::spline(s);
                code = 2;
            } catch (const Error& e) {
                code = e.message().startsWith(QLatin1String("Not enough memory to construct the "
                                                            "spline of 8000000 values"))
                           ? 0
                           : 6;
            } catch (const std::bad_alloc&) {
                code = 3;
            }
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}
