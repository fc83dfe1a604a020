#!/usr/bin/env bash
# Runs live_udp for a minute (the figures in its output) with the machine's load beside them.
#   bench/live_udp.sh BUILD_DIR [live_udp options]
set -euo pipefail
build=${1:?usage: live_udp.sh BUILD_DIR [options]}
shift
uptime
"$build/bin/live_udp" "$@"
uptime
