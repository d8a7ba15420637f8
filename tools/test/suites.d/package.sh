#!/usr/bin/env bash
# The Debian package: built from the host build with Debian's tools, installed with dpkg on this
# machine, its app started under Xvfb until its window shows, then purged.
# Usage: package.sh <results.json>
set -euo pipefail
# A private network namespace when the machine allows it: the started app probes the engine port.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
out="$1"
cd "$(dirname "$0")/../../.."

build=build
[ -x "$build/src/platform/gtk/velmora-red" ] || make --no-print-directory build
deb=$(bash tools/package/build-deb.sh "$build" "$build/deb")
export VELMO_DEB="$PWD/$deb"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx vitest run --config tests/package/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$out"
