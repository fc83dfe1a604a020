#!/usr/bin/env bash
# Runs live_window (the main window offscreen following a UDP stream) for a minute in both memory
# states, with the machine's load beside the figures.
#   bench/live_window.sh BUILD_DIR [live_window options]
set -euo pipefail
build=${1:?usage: live_window.sh BUILD_DIR [options]}
shift
for state in fresh recycled; do
    echo "== memory state: $state"
    uptime
    QT_QPA_PLATFORM=offscreen VORTANE_BENCH_MEMORY=$state "$build/bin/live_window" "$@"
    uptime
done
