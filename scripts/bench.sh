#!/usr/bin/env bash
# Builds the benchmarks and runs each under the Wine rig; each prints its own rows of the table.
set -euo pipefail
build=${1:?build folder}
cmake --build "$build" --target bench_all
shopt -s nullglob
progs=("$build"/bench/*.exe "$build"/bench/*/*.exe)
[ ${#progs[@]} -eq 0 ] && { echo "bench: there are no benchmarks yet."; exit 0; }
for p in "${progs[@]}"; do
  "$(dirname "$0")/wine.sh" run "$build" 3600 wine "$p" "${BENCH_ARGS[@]:-}"
done
"$(dirname "$0")/wine.sh" down "$build"
