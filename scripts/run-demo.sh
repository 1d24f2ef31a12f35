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
exec "$build/bin/malvorin" "$demo"
