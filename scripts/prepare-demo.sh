#!/usr/bin/env bash
# Prepares the demo folder ($DEMO_DIR, by default demo/) for the stand-in host: it is created
# (database, settings file, folders, the installer's parameter rows) only when it is missing, so
# that what a user entered stays from one run to the next. With --reset the folder is deleted
# first and the demo starts again fresh. Needs the built programs in ${BUILD_DIR:-build}/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") reset=0 ;;
  --reset) reset=1 ;;
  *) echo "Uso: bash scripts/prepare-demo.sh [--reset]" >&2; exit 2 ;;
esac
build="${BUILD_DIR:-build}"
demo="${DEMO_DIR:-$PWD/demo}"
export WINDIR="$demo"
if [ "$reset" = 1 ] && [ -e "$demo" ]; then
  # Only a folder this script made is thrown away: DEMO_DIR pointing elsewhere by mistake must
  # not cost the user a folder of their own.
  if [ ! -f "$demo/ZQ000.INI" ]; then
    echo "No se reinicia $demo: no es una carpeta de demostración (le falta ZQ000.INI)." >&2
    exit 1
  fi
  rm -rf "$demo"
fi
if [ ! -f "$demo/ZQ000.MDB" ] || [ ! -f "$demo/ZQ000.INI" ]; then
  mkdir -p "$demo"
  "$build/bin/malvorin" init "$demo"
fi
