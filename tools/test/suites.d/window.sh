#!/usr/bin/env bash
# The real-window suite: the host's test build (tools/test/build-window-test.sh) driven under Xvfb.
# Usage: window.sh <results.json>
set -euo pipefail
# A private network namespace when the machine allows it, so the window's engine port is its own.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
out="$1"
cd "$(dirname "$0")/../../.."

built=$(bash tools/test/build-window-test.sh)
eval "$built"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out"
