#!/usr/bin/env bash
# Browser tests of the interface: the built page in preview, Chromium headless, the engine stand-in.
# Usage: browser.sh <results.json>
set -uo pipefail
# Run in a private network namespace when the machine allows it: the preview server, the engine
# stand-in and the browser then have a loopback of their own, free of anything else on 1431 or 49331.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../../.."
out=${1:?usage: browser.sh <results.json>}
if [ ! -f app/frontend/dist/index.html ]; then
  npm run build || exit 1
fi
npx vitest run --config app/frontend/vitest.e2e.config.ts --reporter=default --reporter=json --outputFile.json="$out"
