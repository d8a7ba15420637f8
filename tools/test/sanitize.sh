#!/usr/bin/env bash
# The host built with AddressSanitizer and UndefinedBehaviorSanitizer, and tested so: its unit tests,
# then the real-window tests and the long-use soak against the sanitized window. A report from either
# sanitizer (a bad or double free, a use after free, a read past a buffer, undefined arithmetic) ends
# the program where it happens and is kept in a log; any log left counts as a failure.
# Usage: sanitize.sh full|short [results folder]
#   full:  every host test, every real-window test, the soak at full length (make sanitize)
#   short: every host test, the window tests that cross the host's memory hand-overs with GLib, GTK
#          and WebKit (scheme responses and posted bodies, drops, bridge replies), a 16-file soak (CI)
set -uo pipefail
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../.."
mode=${1:?usage: sanitize.sh full|short [results folder]}
out=${2:-build-sanitize/results}
mkdir -p "$out"
out=$(cd "$out" && pwd)
logs="$PWD/build-sanitize/reports"
rm -rf "$logs"; mkdir -p "$logs"

# The build tools run sanitized too; what they leave unfreed at exit is not the app's.
export ASAN_OPTIONS="detect_leaks=0"
cmake -S . -B build-sanitize -G Ninja -DVELMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build build-sanitize || exit 1
built=$(VELMO_WINDOW_BUILD=build-window-sanitize VELMO_WINDOW_CMAKE_FLAGS="-DVELMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo" \
  bash tools/test/build-window-test.sh) || exit 1
eval "$built"

# GLib 2.74 hands out its objects from slices of its own, where AddressSanitizer cannot see a use
# after the last unref; from malloc it can.
export G_SLICE=always-malloc G_DEBUG=gc-friendly

status=0
echo "=== host tests, sanitized"
# The host's own code frees all it takes: leaks count here.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$logs/asan-host" UBSAN_OPTIONS="print_stacktrace=1:log_path=$logs/ubsan-host" \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600 --output-junit "$out/sanitize-host.xml" || status=1

# The window: GTK, fontconfig and WebKit keep caches for the life of the process, so leaks are not
# looked for; every other report stops the window.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1:log_path=$logs/asan-window"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan-window"
if [ "$mode" = full ]; then
  files=()
  soak_files=${VELMO_SOAK_FILES:-200}
else
  files=(tests/window/window.test.ts tests/window/export.test.ts tests/window/bridgeDepth.test.ts
         tests/window/drop.test.ts tests/window/ocr.test.ts)
  soak_files=16
fi
echo "=== real-window tests, sanitized host"
xvfb-run -a -s "-screen 0 1600x1000x24" npx vitest run --config tests/window/vitest.config.ts \
  --reporter=default --reporter=json --outputFile.json="$out/sanitize.json" "${files[@]}" || status=1
echo "=== soak of $soak_files files, sanitized host"
VELMO_WINDOW_SOAK=1 VELMO_SOAK_FILES=$soak_files xvfb-run -a -s "-screen 0 1600x1000x24" npx vitest run \
  --config tests/window/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out/sanitize-soak.json" || status=1

reports=$(find "$logs" -type f | wc -l)
for report in "$logs"/*; do
  [ -f "$report" ] || continue
  echo "=== sanitizer report $(basename "$report")"; cat "$report"
done
echo "{\"numPassedTests\":$((reports == 0)),\"numFailedTests\":$reports}" > "$out/sanitize-reports.json"
[ "$reports" -eq 0 ] || status=1
echo "sanitizer reports: $reports"
exit $status
