#!/usr/bin/env bash
# Builds the host benchmark on request and prints its figures (hashing a 2 GiB file against sha256sum).
# BUILD_DIR picks the build folder (default build); VELMO_BENCH_HASH_BYTES the file size.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DVELMO_BUILD_WINDOW=OFF >/dev/null
fi
cmake --build "$build" --target host_bench -j2
exec "$build/bench/host/host_bench" "$@"
