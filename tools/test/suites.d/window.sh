#!/usr/bin/env bash
# The real-window suite: builds the host's test build (WebDriver allowed, the test model pin) in its
# own build folder and drives its window under Xvfb. The interface is already built by now.
# Usage: window.sh <results.json>
set -euo pipefail
out="$1"
cd "$(dirname "$0")/../../.."

build=build-window-test
pin=$(node tests/window/fake-model.mjs)
cmake -S . -B "$build" -G Ninja -DVELMO_ALLOW_AUTOMATION=ON -DVELMO_BUILD_TESTS=OFF -DVELMO_DEV_URL= \
  -DVELMO_MODEL_PIN="$pin" >/dev/null
cmake --build "$build" -j2

export VELMO_WINDOW_BINARY="$PWD/$build/src/platform/gtk/velmora-red"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/window/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out"
