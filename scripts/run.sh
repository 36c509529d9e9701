#!/usr/bin/env bash
# Builds and registers the libraries and opens the sample host with the sample cards.
#   run.sh BUILD
# On a desktop (DISPLAY set) the host's window opens for the user. Without one, the build folder's
# virtual display is used and everything runs unattended: the sample card import through the control
# and the sample transfer through the server; their results are printed and a picture of the host's
# window is saved as BUILD/run/sample_host.png.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:?build folder}
user_display=${DISPLAY:-}

cmake --build "$build" --target VanteronOCX QORTransport sample_host
"$here/wine.sh" up "$build"
eval "$("$here/wine.sh" env "$build")"
bin=$(cd "$build/bin" && pwd)
wine regsvr32 /s "$(winepath -w "$bin/VanteronOCX.ocx")" || { echo "run: regsvr32 VanteronOCX.ocx failed" >&2; exit 1; }
wine regsvr32 /s "$(winepath -w "$bin/QORTransport.dll")" || { echo "run: regsvr32 QORTransport.dll failed" >&2; exit 1; }
cards=$(winepath -w "$root/examples/cards")

if [ -n "$user_display" ]; then
  DISPLAY=$user_display wine "$bin/sample_host.exe" "$cards"
  exit 0
fi

out=$(cd "$build" && mkdir -p run && cd run && pwd)
log=$out/sample_host.txt
rm -f "$log" "$out/sample_host.png"
echo "== the sample card import"
wine "$bin/sample_host.exe" "$cards" /unattended >"$log" 2>/dev/null &
host=$!
# The host says "shown" once the cards are loaded and verified, and stays a few seconds for the picture.
for _ in $(seq 120); do
  grep -q '^shown' "$log" 2>/dev/null && break
  kill -0 "$host" 2>/dev/null || break
  sleep 0.25
done
if grep -q '^shown' "$log" 2>/dev/null; then
  import -window root "$out/sample_host.png"
fi
status=0
wait "$host" || status=$?
grep -v '^shown' "$log"
[ -f "$out/sample_host.png" ] && echo "picture: $out/sample_host.png"
[ $status -eq 0 ] || { echo "run: the sample card import did not hand over the valid rows" >&2; exit 1; }

echo "== the sample transfer"
mkdir -p "$out/transfer"
wine cscript //nologo "$(winepath -w "$root/examples/transfer.js")" "$(winepath -w "$out/transfer")" 2>/dev/null |
  iconv -f GBK -t UTF-8 | tr -d '\r'
ls "$out/transfer"
