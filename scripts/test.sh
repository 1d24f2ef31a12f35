#!/usr/bin/env bash
# Builds and runs every test with the offscreen platform.
# With --sanitize (what CI runs): then builds the suite again in build-asan/ with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test there as well; any sanitizer report (a memory
# fault, a leak, undefined behaviour) fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=false
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=true ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
bash scripts/build.sh
build="${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
if $sanitize; then
  echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  BUILD_DIR=build-asan bash scripts/build.sh --sanitize
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
fi
