#!/usr/bin/env bash
# Prints every benchmark's figures. Nothing here passes or fails on a time.
set -uo pipefail
cd "$(dirname "$0")/../.."

echo "=== interface benchmarks"
npx vitest run --config app/frontend/vitest.bench.config.ts --reporter=verbose --silent=false

for script in tools/bench/*.sh; do
  case "$(basename "$script")" in run-all.sh) continue ;; esac
  echo; echo "=== $(basename "$script" .sh)"
  bash "$script"
done
