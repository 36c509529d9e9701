#!/usr/bin/env bash
# Builds the benchmarks and runs each under the Wine rig; each prints its own rows of the table.
# A benchmark bench_NAME whose folder bench/NAME holds peer.py gets that script run first: it writes the
# fixtures and times the peer into a folder that the benchmark then reads (--dir).
set -euo pipefail
build=${1:?build folder}
shift
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
cmake --build "$build" --target bench_all
shopt -s nullglob
progs=("$build"/bench/*.exe)
if [ ${#progs[@]} -eq 0 ]; then
  echo "bench: there are no benchmarks yet."
  exit 0
fi
work=$(mktemp -d)
trap '"$here/wine.sh" down "$build"; rm -rf "$work"' EXIT
{ eval "$("$here/wine.sh" env "$build")"; } 2>/dev/null
export VT_SOURCE_DIR=$root
printf '%-58s %12s %14s %7s  %-12s %s\n' job ours against ratio target ""
for p in "${progs[@]}"; do
  name=$(basename "$p" .exe)
  name=${name#bench_}
  args=("$@")
  if [ -f "$root/bench/$name/peer.py" ]; then
    python3 "$root/bench/$name/peer.py" "$work/$name" "$@"
    args+=(--dir "$(winepath -w "$work/$name")")
  fi
  "$here/wine.sh" run "$build" 3600 wine "$p" "${args[@]}"
done
