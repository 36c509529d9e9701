#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the cross compiler's view of the headers.
set -euo pipefail
build=${1:?build folder}
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
sysroot=/usr/i686-w64-mingw32
gccinc=$(i686-w64-mingw32-g++-posix -print-file-name=include)
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet \
  --extra-arg=--target=i686-w64-mingw32 --extra-arg=-isystem"$gccinc" 2>/dev/null
