#!/usr/bin/env bash
# Browser benchmarks in the built page (Chromium): every file under app/frontend/e2e/bench (queue progress, review
# decisions, a 200-page PDF read to set beside the real window's figure).
set -uo pipefail
# Run in a private network namespace when the machine allows it: the preview server, the engine
# stand-in and the browser then have a loopback of their own, free of anything else on 1431 or 49331.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../.."
if [ ! -f app/frontend/dist/index.html ]; then
  npm run build || exit 1
fi
VELMO_E2E_BENCH=1 npx vitest run --config app/frontend/vitest.e2e.config.ts --reporter=verbose --silent=false
