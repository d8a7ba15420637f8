#!/usr/bin/env bash
# The real-window suite: builds the host's test build (WebDriver allowed, the test model pin) in its
# own build folder and drives its window under Xvfb. The interface is built again for it with the
# test pin, so host and page agree on the fingerprint as they do in a real build.
# Usage: window.sh <results.json>
set -euo pipefail
# A private network namespace when the machine allows it, so the window's engine port is its own.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
out="$1"
cd "$(dirname "$0")/../../.."

build=build-window-test
pin=$(node tests/window/fake-model.mjs)
dist="$PWD/$build/dist"
VELMO_MODEL_PIN="$pin" npx vite build --config app/frontend/vite.config.ts --outDir "$dist" --emptyOutDir --logLevel warn
cmake -S . -B "$build" -G Ninja -DVELMO_ALLOW_AUTOMATION=ON -DVELMO_BUILD_TESTS=OFF -DVELMO_DEV_URL= \
  -DVELMO_MODEL_PIN="$pin" -DVELMO_DIST_DIR="$dist" >/dev/null
cmake --build "$build" -j2

export VELMO_WINDOW_BINARY="$PWD/$build/src/platform/gtk/velmora-red"
export VELMO_WINDOW_DIST="$dist"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out"
