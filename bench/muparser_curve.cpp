// The yardstick of `vortane curve`: the same sampling of an interval with muParser, a library that
// compiles a formula to byte code, each value printed with printf's %.15g on its own line after
// the formula (as `vortane curve` prints its values with 15 significant digits).
//   muparser_curve FORMULA FROM TO STEP     (FORMULA in muParser's syntax: 2*sin(x^2)+log10(x))
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: muparser_curve FORMULA FROM TO STEP\n");
        return 2;
    }
    const double from = std::strtod(argv[2], nullptr);
    const double to = std::strtod(argv[3], nullptr);
    const double step = std::strtod(argv[4], nullptr);
    if (!(step > 0) || to < from) {
        std::fprintf(stderr, "muparser_curve: a positive step and FROM <= TO are needed\n");
        return 2;
    }
    try {
        mu::Parser parser;
        double x = 0;
        parser.DefineVar("x", &x);
        parser.SetExpr(argv[1]);
        const long long count = static_cast<long long>(std::floor((to - from) / step)) + 1;
        std::printf("%s\n", argv[1]);
        for (long long i = 0; i < count; ++i) {
            x = from + static_cast<double>(i) * step;
            std::printf("%.15g\n", parser.Eval());
        }
    } catch (const mu::ParserError& e) {
        std::fprintf(stderr, "muparser_curve: %s\n", e.GetMsg().c_str());
        return 1;
    }
    return 0;
}
