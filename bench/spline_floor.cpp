// spline_floor: the least a single-thread program must do to print a column's spline sub-points
// as `vortane column FILE C --spline` prints them: read the file in one piece, take the column's
// numbers (the data of bench/make_column.py: a header, then numbers with a point), solve the
// spline with the analysis core, and stream the 50 sub-points of each interval from its four
// coefficients, formatted as the suite formats numbers, through one buffer written in large
// blocks. bench/printing.py checks that its output is byte for byte that of the command.
//   spline_floor FILE.vsdb COLUMN
#include "analysis/analysis_state.h"
#include "analysis/spline.h"
#include "common/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: spline_floor FILE.vsdb COLUMN\n");
        return 2;
    }
    const int wanted = std::atoi(argv[2]);
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> file(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < file.size()) {
        const ssize_t n = ::read(fd, file.data() + got, file.size() - got);
        if (n <= 0)
            return 1;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);

    // Lines 1 and 2 are counts; then each column is a header line and its numbers.
    std::vector<double> values;
    int column = -1;
    std::size_t line = 0;
    const char* p = file.data();
    const char* const end = p + file.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!eol)
            eol = end;
        const char* last = eol > p && eol[-1] == '\r' ? eol - 1 : eol;
        if (line++ >= 2) {
            double v = 0;
            const auto [at, error] = std::from_chars(p, last, v);
            if (error != std::errc() || at != last) {
                if (++column > wanted)
                    break;
            } else if (column == wanted) {
                values.push_back(v);
            }
        }
        p = eol + 1;
    }
    if (values.size() < 2)
        return 1;

    vortane::analysis::AnalysisState state;
    state.ValueCount = values.size();
    state.ColumnValues = std::move(values);
    vortane::analysis::SetSystem3D(state);
    state.ColumnValues = std::vector<double>(); // the coefficients are all the stream needs

    double step[vortane::analysis::SplineSubPoints];
    for (int s = 1; s <= vortane::analysis::SplineSubPoints; ++s)
        step[s - 1] = static_cast<double>(s) * 0.02;
    const QChar separator = vortane::decimalSeparator();
    std::string out;
    out.reserve((std::size_t{1} << 20) + 4096);
    const std::size_t n = state.ValueCount;
    for (std::size_t k = 1; k < n; ++k) {
        const double A = state.SplineA[k], B = state.Coefs[k], C = state.SplineC[k],
                     D = state.SplineD[k];
        const double left = static_cast<double>(k - 1), right = static_cast<double>(k);
        for (int s = 0; s < vortane::analysis::SplineSubPoints; ++s) {
            const double t = (step[s] + left) - right;
            vortane::appendFloatToStr(out, t * t * t * D + t * t * C + t * B + A, separator);
            out.push_back('\n');
        }
        if (out.size() >= (std::size_t{1} << 20)) {
            if (!writeAll(out.data(), out.size()))
                return 1;
            out.clear();
        }
    }
    return writeAll(out.data(), out.size()) ? 0 : 1;
}
