#!/usr/bin/env bash
# The host under AddressSanitizer and UndefinedBehaviorSanitizer, shortened for CI: every host test,
# the real-window tests that cross the host's memory hand-overs with GLib, GTK and WebKit, and a
# 16-file soak. `make sanitize` runs it all at length.
# Usage: sanitize.sh <results.json>
set -uo pipefail
out="$1"
cd "$(dirname "$0")/../../.."
# The window tests' results are written to <results.json> itself; the host tests', the soak's and the
# count of sanitizer reports beside it, where the summing finds them too.
exec bash tools/test/sanitize.sh short "$(dirname "$out")"
