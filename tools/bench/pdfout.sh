#!/usr/bin/env bash
# The redacted PDF writer timed beside pdftoppm + img2pdf and the `tesseract` program on a 20-page
# text PDF, and its size against the original. Figures only. BUILD_DIR picks the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DVELMO_BUILD_WINDOW=OFF >/dev/null
fi
cmake --build "$build" --target pdfout_pages -j2 >/dev/null
VELMO_PDFOUT_WRITER="$PWD/$build/bench/host/pdfout_pages" \
  exec npx vitest run --config tests/eval/pdfout/vitest.config.ts --reporter=verbose --silent=false
