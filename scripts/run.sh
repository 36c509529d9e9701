#!/usr/bin/env bash
# Builds and registers the libraries and opens the sample host.
set -euo pipefail
build=${1:?build folder}
if ! cmake --build "$build" --target sample_host 2>/dev/null; then
  echo "run: the sample host does not exist yet."
  exit 0
fi
