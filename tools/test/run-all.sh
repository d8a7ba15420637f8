#!/usr/bin/env bash
# Runs every suite, keeps going past a failing one, and ends with the summed line.
set -uo pipefail
cd "$(dirname "$0")/../.."
out=build/results
rm -rf "$out"; mkdir -p "$out"
expected=()

run() { echo; echo "=== $1"; shift; "$@"; }

expected+=(unit.json)
run "interface unit tests" npx vitest run --config app/frontend/vitest.config.ts \
  --reporter=default --reporter=json --outputFile.json="$PWD/$out/unit.json"

expected+=(host.xml)
run "host tests" ctest --test-dir build --output-on-failure --timeout 300 --output-junit "$PWD/$out/host.xml"

for suite in tools/test/suites.d/*.sh; do
  [ -e "$suite" ] || continue
  name=$(basename "$suite" .sh)
  expected+=("$name.json")
  run "$name" bash "$suite" "$PWD/$out/$name.json"
done

echo
node tools/test/sum-results.mjs "$out" "${expected[@]}"
