#!/usr/bin/env bash
# The real-window suite: builds the host's test build (WebDriver allowed, the test model pin) in its
# own build folder and drives its window under Xvfb. The interface is built again for it with the
# test pin, so host and page agree on the fingerprint as they do in a real build.
# Usage: window.sh <results.json>
set -euo pipefail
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
