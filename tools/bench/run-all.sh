#!/usr/bin/env bash
# Prints every benchmark's figures. Nothing here passes or fails on a time.
set -uo pipefail
cd "$(dirname "$0")/../.."

# pandoc is only the yardstick of the Word-reading benchmark.
command -v pandoc >/dev/null || { apt-get install -y -qq pandoc >/dev/null 2>&1 || echo "pandoc could not be installed; the Word benchmark prints its own time only"; }

echo "=== interface benchmarks"
npx vitest run --config app/frontend/vitest.bench.config.ts --reporter=verbose --silent=false

for script in tools/bench/*.sh; do
  case "$(basename "$script")" in run-all.sh) continue ;; esac
  echo; echo "=== $(basename "$script" .sh)"
  bash "$script"
done
