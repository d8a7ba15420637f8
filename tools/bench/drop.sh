#!/usr/bin/env bash
# Builds the drop benchmark on request and prints its figures (the manifest of 100,000 dropped files).
# BUILD_DIR picks the build folder (default build); VELMO_BENCH_DROP_FILES the number of files.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DVELMO_BUILD_WINDOW=OFF >/dev/null
fi
cmake --build "$build" --target drop_bench -j2
exec "$build/bench/host/drop_bench" "$@"
