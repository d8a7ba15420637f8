#!/usr/bin/env bash
# Long use of one real window (tests/window/soak/): VELMO_SOAK_FILES files (200) in batches of
# VELMO_SOAK_BATCH (16), each reviewed and exported; the host and its web process alive at the end.
set -euo pipefail
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../.."
built=$(bash tools/test/build-window-test.sh)
eval "$built"
VELMO_WINDOW_SOAK=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=verbose --silent=false
