#!/usr/bin/env bash
# The Wine rig of one build folder: its own prefix (code page 936, Chinese fonts, Wine's own desktop)
# and its own Xvfb display, so that several checkouts and flavours can test at once.
#
#   wine.sh up BUILD            make the prefix if needed and start the display
#   wine.sh down BUILD          stop every Windows process of the prefix and the display
#   wine.sh run BUILD SECS CMD  run CMD under the rig; after SECS seconds it is killed
#   wine.sh env BUILD           print the environment for a shell (eval "$(wine.sh env build/checked)")
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/paths.sh"

verb=${1:?verb}
build=$(cd "${2:?build folder}" && pwd)
rig=$build/wine
mkdir -p "$rig"

die() {
  echo "wine.sh: $*" >&2
  exit 1
}

export WINEPREFIX=$rig/prefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$VT_CACHE/locale
{ export LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8; } 2>/dev/null

# Our Xvfb runs on display $1: the lock file of that display names our server's process.
display_alive() {
  local n=$1
  [ -f "$rig/xvfb.pid" ] && kill -0 "$(cat "$rig/xvfb.pid")" 2>/dev/null && [ -e "/tmp/.X$n-lock" ] &&
    [ "$(tr -d ' ' <"/tmp/.X$n-lock")" = "$(cat "$rig/xvfb.pid")" ]
}

current_display() { cat "$rig/display" 2>/dev/null || true; }

# A display number of our own, near one derived from the build folder. Another checkout may take the
# same number at the same moment: then our server dies at once and we try the next free number.
start_display() {
  local n
  n=$(current_display)
  [ -n "$n" ] && display_alive "$n" && return
  n=$((100 + $(printf '%s' "$build" | cksum | cut -d' ' -f1) % 800))
  for _ in $(seq 50); do
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$rig/xvfb.log" 2>&1 9>&- &
    echo $! >"$rig/xvfb.pid"
    for _ in $(seq 100); do
      if display_alive "$n" && [ -e "/tmp/.X11-unix/X$n" ]; then
        echo "$n" >"$rig/display"
        return
      fi
      kill -0 "$(cat "$rig/xvfb.pid")" 2>/dev/null || break
      sleep 0.05
    done
    kill "$(cat "$rig/xvfb.pid")" 2>/dev/null || true
    n=$((n + 1))
  done
  die "could not start a virtual display (see $rig/xvfb.log)."
}

make_prefix() {
  [ -f "$rig/.prefix-ready" ] && return
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || die "Wine could not make its prefix in $WINEPREFIX."
  local reg=$rig/setup.reg
  # Chinese fonts map to AR PL UMing (12 px wide at height -12, Latin 6 px); windows open inside
  # Wine's own desktop, which gives title bars, focus and input without a window manager.
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"宋体"="AR PL UMing CN"
"SimSun"="AR PL UMing CN"
"新宋体"="AR PL UMing CN"
"NSimSun"="AR PL UMing CN"
"微软雅黑"="AR PL UMing CN"
"Microsoft YaHei"="AR PL UMing CN"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""
REG
  iconv -f UTF-8 -t GBK "$reg" >"$reg.gbk"
  wine regedit /S "$(winepath -w "$reg.gbk")" >/dev/null 2>&1
  wineserver -w
  touch "$rig/.prefix-ready"
}

case $verb in
up)
  for tool in wine wineserver Xvfb; do
    command -v $tool >/dev/null || die "$tool is not installed; run 'make setup'."
  done
  [ -d "$LOCPATH/zh_CN.UTF-8" ] || die "the Chinese locale is missing from $LOCPATH; run 'make setup'."
  exec 9>"$rig/.lock"
  flock 9
  start_display
  export DISPLAY=:$(current_display)
  make_prefix
  ;;
down)
  wineserver -k 2>/dev/null || true
  if [ -f "$rig/xvfb.pid" ]; then
    kill "$(cat "$rig/xvfb.pid")" 2>/dev/null || true
    rm -f "$rig/xvfb.pid"
  fi
  ;;
run)
  secs=${3:?seconds}
  shift 3
  "$0" up "$build"
  export DISPLAY=:$(current_display)
  status=0
  timeout --kill-after=5 "$secs" "$@" || status=$?
  # 124: stopped by the time limit; 137: killed when it did not stop.
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "wine.sh: $(basename "$1") ${2:+$(basename "$2") }was stopped after $secs s: it hung (a box nobody answered?)" >&2
  fi
  exit $status
  ;;
env)
  "$0" up "$build"
  for v in WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES LOCPATH LC_ALL LANG; do
    printf 'export %s=%q\n' "$v" "${!v}"
  done
  printf 'export DISPLAY=:%s\n' "$(current_display)"
  ;;
*)
  echo "wine.sh: unknown verb $verb" >&2
  exit 2
  ;;
esac
