// Writes general_format.txt: values and the text FloatToStr gives them with the comma separator,
// one case per line as "<value in hexadecimal floating point>\t<text>". The table was written
// once by the version whose output the suite keeps; a later FloatToStr must give the same bytes.
//   g++ -std=c++20 -I../../.. make_general_format.cpp ../../../build/common/libvortane_common.a \
//       ../../../build/bin/libVTNUM.so $(pkg-config --cflags --libs Qt6Core) -o make_general_format
//   ./make_general_format > general_format.txt
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<long double> cases;

void add(long double v) {
    cases.push_back(v);
}
void addDouble(double v) {
    add(static_cast<long double>(v));
}
void addWithNeighbours(double v, int steps) {
    double up = v, down = v;
    addDouble(v);
    for (int k = 0; k < steps; ++k) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        addDouble(up);
        addDouble(down);
    }
}
double fromBits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
int shortestDigits(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    int n = 0;
    for (char* p = buf; p < r.ptr && *p != 'e'; ++p)
        n += *p >= '0' && *p <= '9';
    return n;
}

} // namespace

int main() {
    std::mt19937_64 random(503);
    // Zeros, small integers, the limits of the double.
    for (double v : {0.0, -0.0, 1.0, -1.0, 2.0, 10.0, 100.0, 0.5, 0.1, 0.2, 0.3, 1.5, -2.5})
        addDouble(v);
    for (double v :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon()})
        addWithNeighbours(v, 3);
    // Every power of ten of the double range, with its neighbours, both signs.
    for (int e = -323; e <= 308; ++e) {
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        addWithNeighbours(p, 1);
        addDouble(-p);
    }
    // Powers of two.
    for (int e = -1074; e <= 1023; e += 7)
        addDouble(std::ldexp(1.0, e));
    // The edges of the fixed notation: 0.0001 and 1e15, and what rounds onto them.
    for (double v : {0.0001, 0.00009999999999999995, 0.000099999999999999, 1e15, 999999999999999.0,
                     999999999999999.4, 999999999999999.5, 999999999999999.6, 99999999999999.95,
                     9.999999999999995e14, 9.9999999999999949e14, 0.00099999999999999995})
        addWithNeighbours(v, 4);
    // Ties at the sixteenth significant digit: 16-digit integers ending in 5, and their halves.
    for (int k = 0; k < 250; ++k) {
        const std::uint64_t n = 100000000000000ULL + random() % 800000000000000ULL;
        const double tie = static_cast<double>(n * 10 + 5);
        addDouble(tie);
        addDouble(tie / 2);
        addDouble(-tie * 1024);
        addDouble(tie / 1024);
    }
    for (std::uint64_t n : {100000000000000ULL, 100000000000001ULL, 123456789012345ULL,
                            900719925474099ULL, 999999999999999ULL})
        addDouble(static_cast<double>(n * 10 + 5));
    // Values whose shortest exact text has 15, 16 and 17 digits.
    int wanted[18] = {};
    while (wanted[15] < 400 || wanted[16] < 400 || wanted[17] < 400) {
        const double v =
            fromBits((random() & 0x000FFFFFFFFFFFFFULL) | ((1023ULL + random() % 80 - 40) << 52));
        const int d = shortestDigits(v);
        if (d >= 15 && wanted[d] < 400) {
            ++wanted[d];
            addDouble(v);
        }
    }
    // Any bit pattern, and decimal fractions as measured data has them.
    for (int k = 0; k < 1500; ++k) {
        const double v = fromBits(random());
        if (std::isfinite(v))
            addDouble(v);
    }
    for (int k = 0; k < 1500; ++k) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 30) - 15);
        addDouble(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                  1009.0 * scale);
    }
    // Extended values that are no double: the extended path keeps its own bytes.
    for (long double v :
         {1.0L / 3, 2.0L / 3, 0.1L, 0.7L, 1e4000L, -1e-4000L, 1e15L - 0.5L,
          std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
          std::numeric_limits<long double>::denorm_min(), 100000000000000.5L, 1000000000000000.5L,
          0.00009999999999999999L})
        add(v);
    for (int k = 0; k < 600; ++k) {
        long double v = std::ldexp(static_cast<long double>(random()) / 18446744073709551616.0L,
                                   static_cast<int>(random() % 200) - 100);
        add(k % 2 ? -v : v);
    }

    std::set<std::string> seen;
    for (long double v : cases) {
        char hex[64];
        auto r = std::to_chars(hex, hex + sizeof hex, v, std::chars_format::hex);
        std::string key(hex, r.ptr);
        if (!seen.insert(key).second)
            continue;
        std::printf("%s\t%s\n", key.c_str(),
                    vortane::FloatToStr(v, QChar(u',')).toStdString().c_str());
    }
    return 0;
}
