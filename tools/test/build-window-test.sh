#!/usr/bin/env bash
# Builds the host's test build (WebDriver allowed, the test model pin) in build-window-test/, with the
# interface built again for it with the test pin, so host and page agree on the fingerprint as they do
# in a real build. Prints the variables the real-window tests and benchmarks read; run it as
#   built=$(bash tools/test/build-window-test.sh) && eval "$built"
# VELMO_WINDOW_BUILD (a folder) and VELMO_WINDOW_CMAKE_FLAGS build a variant elsewhere (the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${VELMO_WINDOW_BUILD:-build-window-test}
pin=$(node tests/window/fake-model.mjs)
dist="$PWD/$build/dist"
VELMO_MODEL_PIN="$pin" npx vite build --config app/frontend/vite.config.ts --outDir "$dist" --emptyOutDir --logLevel warn >&2
# shellcheck disable=SC2086  # the flags are words
cmake -S . -B "$build" -G Ninja -DVELMO_ALLOW_AUTOMATION=ON -DVELMO_BUILD_TESTS=OFF -DVELMO_DEV_URL= \
  -DVELMO_MODEL_PIN="$pin" -DVELMO_DIST_DIR="$dist" ${VELMO_WINDOW_CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j2 >&2

echo "export VELMO_WINDOW_BINARY='$PWD/$build/src/platform/gtk/velmora-red'"
echo "export VELMO_WINDOW_DIST='$dist'"
echo "export VELMO_DRAG_SOURCE='$PWD/$build/tools/drag-source/velmora-drag-source'"
