# Shared locations of the build scripts. Sourced, never run.
VT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The cache of cross-built dependencies lives outside the checkout and is shared by all checkouts.
# Its name carries a version: bump it when the set of dependencies or their options change.
VT_CACHE=${VT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vanteron-deps-1}
VT_PREFIX=$VT_CACHE/prefix
export VT_ROOT VT_CACHE VT_PREFIX
