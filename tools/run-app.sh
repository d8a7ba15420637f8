#!/usr/bin/env bash
# Opens the app's window; without a display, says how to use the developer preview instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the app from a desktop session, or use the developer preview: make preview" >&2
  exit 1
fi
exec build/src/velmora-red
