#!/usr/bin/env bash
# clang-tidy over the project's own sources, seeing the headers as the cross compiler does.
set -euo pipefail
build=${1:?build folder}
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
args=(--extra-arg=--target=i686-w64-mingw32 --extra-arg=-nostdinc++ --extra-arg=-Wno-unknown-warning-option
  --extra-arg=-Wno-unused-command-line-argument)
while read -r dir; do
  args+=(--extra-arg=-isystem"$dir")
done < <(echo | i686-w64-mingw32-g++-posix -E -x c++ - -v 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search list/p' | sed '1d;$d;s/^ *//' | grep -v -E 'gcc/i686-w64-mingw32/[^/]+/include(-fixed)?$')
# Only our own findings count; clang-tidy's summary lines go to stderr.
printf '%s\0' "${files[@]}" | xargs -0 -P "${JOBS:-$(nproc)}" -n 8 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
  "${args[@]}" 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed|^Use -header-filter' >&2)
