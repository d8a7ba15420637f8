#!/usr/bin/env bash
# Benchmarks in the real window (the host's test build under Xvfb): a 200-page PDF read in the window
# beside pdftotext on the same file.
set -uo pipefail
# A private network namespace when the machine allows it, so the window's engine port is its own.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../.."

built=$(bash tools/test/build-window-test.sh) || exit 1
eval "$built"
VELMO_WINDOW_BENCH=1 xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=verbose --silent=false
