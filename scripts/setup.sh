#!/usr/bin/env bash
# Brings a Debian 12 machine to the point where the libraries build and the tests run:
# packages, the cross-built picture libraries and GoogleTest in a cache outside the checkout,
# and the Chinese locale. Every step is skipped when its result is already there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/paths.sh
. "$here/paths.sh"

say() { printf '%s\n' "$*" >&2; }
die() {
  say "setup: $*"
  exit 1
}

packages=(
  g++-mingw-w64-i686-posix mingw-w64-tools libz-mingw-w64-dev libwine-dev nasm cmake ninja-build ccache dpkg-dev
  wine wine64 wine32:i386 xvfb xauth locales fonts-arphic-uming fonts-wine googletest libfmt-dev
  imagemagick python3-xlwt miller clang-format clang-tidy
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    die "installing packages needs root or password-less sudo; install these first: ${missing[*]}"
  fi
}

install_packages() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  command -v apt-get >/dev/null || die "this machine has no apt-get; it must be Debian 12 (bookworm)."
  say "setup: installing ${#missing[@]} packages"
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  as_root apt-get update -qq || die "apt-get update failed; check the network and the package sources."
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null ||
    die "apt-get could not install: ${missing[*]}"
}

# Source packages come through a private apt state so that the machine's own set-up stays untouched.
# The deb-src entries are derived from the machine's deb entries (release suites only: the security
# suite's sources are not served).
fetch_sources() {
  local apt="$VT_CACHE/apt" src="$VT_CACHE/src"
  [ -f "$src/.fetched" ] && return
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  : >"$apt/sources.list.d/derived.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && !/-security/ {gsub(/Types:[^\n]*/,"Types: deb-src"); print}' \
      "$f" >>"$apt/sources.list.d/derived.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | grep -v -- '-security' | sed 's/^deb /deb-src /' \
      >"$apt/sources.list.d/derived.list" || true
  fi
  local opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources.list.d"
    -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq || die "could not read the source package lists."
  (cd "$src" && apt-get "${opts[@]}" source -qq --download-only libjpeg-turbo libpng1.6/bookworm tiff/bookworm) ||
    die "could not fetch the sources of libjpeg-turbo, libpng and libtiff."
  for dsc in "$src"/*.dsc; do
    (cd "$src" && dpkg-source -x --no-check "$(basename "$dsc")" >/dev/null)
  done
  touch "$src/.fetched"
}

cross_build() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  [ -f "$VT_PREFIX/.built-$name" ] && return
  say "setup: cross-building $name"
  local b="$VT_CACHE/build/$name"
  rm -rf "$b"; mkdir -p "$VT_CACHE/build"
  cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VT_ROOT/cmake/toolchain-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$VT_PREFIX" -DCMAKE_PREFIX_PATH="$VT_PREFIX" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    die "configuring $name failed; see $b.log"
  cmake --build "$b" --target install >>"$b.log" 2>&1 || die "building $name failed; see $b.log"
  touch "$VT_PREFIX/.built-$name"
}

build_dependencies() {
  mkdir -p "$VT_PREFIX"
  # {fmt} is used header-only, from a folder that holds nothing else.
  if [ ! -e "$VT_PREFIX/fmt-include/fmt" ]; then
    mkdir -p "$VT_PREFIX/fmt-include"
    cp -r /usr/include/fmt "$VT_PREFIX/fmt-include/"
  fi
  if [ ! -f "$VT_PREFIX/.built-googletest" ]; then
    cross_build googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF -DINSTALL_GTEST=ON \
      -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=OFF
  fi
  local need=0
  for n in libjpeg-turbo libpng libtiff; do [ -f "$VT_PREFIX/.built-$n" ] || need=1; done
  [ $need -eq 0 ] && return
  fetch_sources
  local src="$VT_CACHE/src"
  cross_build libjpeg-turbo "$(ls -d "$src"/libjpeg-turbo-*/ | head -1)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_SYSTEM_PROCESSOR=x86 -DREQUIRE_SIMD=OFF
  cross_build libpng "$(ls -d "$src"/libpng1.6-*/ | head -1)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DZLIB_ROOT=/usr/i686-w64-mingw32
  cross_build libtiff "$(ls -d "$src"/tiff-*/ | head -1)" -Djpeg=OFF -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
    -Dlerc=OFF -Dlibdeflate=OFF -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-docs=OFF -Dtiff-contrib=OFF -Dcxx=OFF \
    -DZLIB_ROOT=/usr/i686-w64-mingw32
}

build_locale() {
  [ -d "$VT_CACHE/locale/zh_CN.UTF-8" ] && return
  mkdir -p "$VT_CACHE/locale"
  localedef -i zh_CN -f UTF-8 "$VT_CACHE/locale/zh_CN.UTF-8" 2>/dev/null ||
    [ -d "$VT_CACHE/locale/zh_CN.UTF-8" ] || die "could not build the zh_CN.UTF-8 locale."
}

mkdir -p "$VT_CACHE" 2>/dev/null && [ -w "$VT_CACHE" ] ||
  die "cannot write the cache folder $VT_CACHE; set VT_CACHE to a folder of your own."
exec 9>"$VT_CACHE/.lock"
flock 9 # several checkouts may set up at once; the cache is built once
install_packages
build_dependencies
build_locale
