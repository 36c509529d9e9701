#!/usr/bin/env bash
# Builds the benchmarks and runs each under the Wine rig; each prints its own rows of the table.
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target bench_all
shopt -s nullglob
progs=("$build"/bench/*.exe)
if [ ${#progs[@]} -eq 0 ]; then
  echo "bench: there are no benchmarks yet."
  exit 0
fi
trap '"$here/wine.sh" down "$build"' EXIT
printf '%-58s %12s %14s %7s  %-12s %s\n' job ours against ratio target ""
for p in "${progs[@]}"; do
  "$here/wine.sh" run "$build" 3600 wine "$p" "$@"
done
