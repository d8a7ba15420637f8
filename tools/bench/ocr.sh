#!/usr/bin/env bash
# OCR on generated scans: word recall and names against the source, and the host's OCR path timed
# beside the `tesseract` program on the same page images. Figures only.
# BUILD_DIR picks the build folder (default build); VELMO_OCR_PAGES the number of pages read for
# accuracy (default 30; the first ten are timed); VELMO_OCR_SEED repeats a corpus (default: a fresh one).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DVELMO_BUILD_WINDOW=OFF >/dev/null
fi
cmake --build "$build" --target ocr_pages -j2 >/dev/null
VELMO_OCR_READER="$PWD/$build/bench/host/ocr_pages" \
  exec npx vitest run --config tests/eval/ocr/vitest.config.ts --reporter=verbose --silent=false
