#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR); uses ccache when it is installed.
# With --sanitize: the sanitizer build in build-asan/ (or $BUILD_DIR), every program and test
# built with AddressSanitizer and UndefinedBehaviorSanitizer, lightly optimised and without the
# benchmarks, so that it stays cheap to build.
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
build="${BUILD_DIR:-build}"
if [ "${1:-}" = --sanitize ]; then
  build="${BUILD_DIR:-build-asan}"
  # -g1 keeps the line tables the sanitizers' stacks need, without the size of full debug info.
  options+=(-DVEKT_SANITIZE=ON -DVEKT_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
elif [ -n "${1:-}" ]; then
  echo "usage: $0 [--sanitize]" >&2; exit 2
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja "${options[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
