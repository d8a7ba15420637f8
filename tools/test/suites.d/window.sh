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

# A second window whose pin was never set: it keeps the placeholder, as a build from an unprepared
# tree does. Only the executable is built.
nopin_build=build-window-nopin
placeholder=$(printf '0%.0s' $(seq 64))
nopin_dist="$PWD/$nopin_build/dist"
VELMO_MODEL_PIN="$placeholder" npx vite build --config app/frontend/vite.config.ts --outDir "$nopin_dist" --emptyOutDir --logLevel warn
cmake -S . -B "$nopin_build" -G Ninja -DVELMO_ALLOW_AUTOMATION=ON -DVELMO_BUILD_TESTS=OFF -DVELMO_DEV_URL= \
  -DVELMO_MODEL_PIN="$placeholder" -DVELMO_DIST_DIR="$nopin_dist" >/dev/null
cmake --build "$nopin_build" -j2 --target velmora-red
export VELMO_WINDOW_NOPIN_BINARY="$PWD/$nopin_build/src/platform/gtk/velmora-red"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out"
