#!/usr/bin/env bash
# Opens the app's window; without a display, says how to use the developer preview instead.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${BUILD_DIR:-build}/src/platform/gtk/velmora-red"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the app from a desktop session, or use the developer preview: make preview" >&2
  exit 1
fi
if [ ! -x "$app" ]; then
  echo "The app is not built ($app is missing). Build it first: make build" >&2
  exit 1
fi
exec "$app"
