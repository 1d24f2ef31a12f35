#!/usr/bin/env bash
# Builds the suite, creates a fresh demo database in demo/ and opens the stand-in host window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh
build="${BUILD_DIR:-build}"
demo="$PWD/demo"
rm -rf "$demo"
export WINDIR="$demo"
mkdir -p "$demo"
"$build/bin/malvorin" init "$demo"
# Vekt finds the host by its X11 window: on a Wayland desktop the windows go through XWayland.
if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec "$build/bin/malvorin" "$demo"
