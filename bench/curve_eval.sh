#!/usr/bin/env bash
# The curve maker's evaluator: evaluations per second of CalcExpr and of the compiled formula for
# the three standard formulas over 100,000 points beside the same formulas in muParser, the
# whole-command time of `vortane curve` over 100,001 points, a 100,000-point construction on the
# "Creation" tab with the number of times its gauge was painted, the comparison of the compiled
# evaluator with the previous one on 10^6 random formulas (curve_compare) and `vortane curve` over
# 10^6 points beside a muParser driver in both memory states (curve_speed.py).
# Usage: bench/curve_eval.sh [BUILD_DIR]   (needs bench/setup: libmuparser-dev)
# (bench/curve_speed.py BUILD_DIR RUNS OTHER_VORTANE times another build's vortane beside them.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
bench/setup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target curve_eval curve_construct vortane >/dev/null

for i in 1 2 3; do "$build/bin/curve_eval" both 100000; echo; done
for f in 'x^2' '2sin x^2+3x(x+1)-log x'; do
  /usr/bin/time -f "vortane curve '$f' over 100001 points: %e s wall, %M KB peak" \
    "$build/bin/vortane" curve "$f" 1 100001 1 >/dev/null
done
QT_QPA_PLATFORM=offscreen "$build/bin/curve_construct" 100000 'x^2' 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/curve_construct" 100000 '2sin x^2+3x(x+1)-log x' 2>/dev/null
# The compiled evaluator against the previous one on a million random formulas, then the whole
# `vortane curve` over 10^6 points beside muParser in both memory states.
cmake --build "$build" -j "$(nproc)" --target curve_compare muparser_curve >/dev/null
"$build/bin/curve_compare" 1000000
/usr/bin/python3 bench/curve_speed.py "$build" 5
