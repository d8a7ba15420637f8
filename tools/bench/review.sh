#!/usr/bin/env bash
# Main-thread time of one confirm (C) and of opening the review, on a 300-page document with 1,000
# rows in the built page. Figures are printed beside their targets, never asserted.
set -uo pipefail
# A private network namespace when the machine allows it: nothing else then answers on 1431 or on the
# engine port, so the document is read with the engine offline as the benchmark means it to be.
if [ -z "${VELMO_E2E_NETNS:-}" ] && command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  exec unshare -n env VELMO_E2E_NETNS=1 sh -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/../.."
if [ ! -f app/frontend/dist/index.html ]; then
  npm run build || exit 1
fi
VELMO_E2E_BENCH=review npx vitest run --config app/frontend/vitest.e2e.config.ts --reporter=verbose --silent=false e2e/bench/reviewDecision.ts
