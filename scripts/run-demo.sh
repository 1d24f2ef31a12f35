#!/usr/bin/env bash
# Builds the suite and opens the stand-in host window on the demo folder demo/. The demo is
# created only when it is missing, so what was entered in it stays from one run to the next;
# `bash scripts/run-demo.sh --reset` deletes it first and starts from a fresh demo.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  ""|--reset) ;;
  *) echo "Uso: bash scripts/run-demo.sh [--reset]" >&2; exit 2 ;;
esac
bash scripts/setup-deps.sh
bash scripts/build.sh
build="${BUILD_DIR:-build}"
export DEMO_DIR="${DEMO_DIR:-$PWD/demo}"
bash scripts/prepare-demo.sh "$@"
export WINDIR="$DEMO_DIR"
# Vekt finds the host by its X11 window: on a Wayland desktop the windows go through XWayland.
if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec "$build/bin/malvorin" "$DEMO_DIR"
