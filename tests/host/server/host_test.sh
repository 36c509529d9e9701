#!/usr/bin/env bash
# Puts the transfer server alone into an empty folder, registers it with regsvr32, runs the example
# script against it, and checks the GBK file that the script had written and the engine library that
# the server unpacked beside itself. Runs under the Wine rig.
#   host_test.sh LIBRARY SCRIPT
set -euo pipefail

work=$(mktemp -d)
trap 'wine regsvr32 /s /u "$(winepath -w "$work/bin/QORTransport.dll")" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL $*" >&2
    exit 1
}

mkdir "$work/bin" "$work/out"
cp "${1:?library}" "$work/bin/QORTransport.dll"
library=$(winepath -w "$work/bin/QORTransport.dll")

wine regsvr32 /s "$library" || fail "regsvr32 returned $?"
wine reg query 'HKCR\Transport.DataTrans\CLSID' >/dev/null 2>&1 || fail "the ProgID is not registered"

# cscript reports a script error with no exit code of its own: the script's last line must be OK.
output=$(wine cscript //nologo "$(winepath -w "${2:?script}")" "$(winepath -w "$work/out")" 2>/dev/null |
    iconv -f GBK -t UTF-8 | tr -d '\r') || true
printf '%s\n' "$output"
[ "$(printf '%s\n' "$output" | tail -n 1)" = OK ] || fail "the script did not finish with OK"

[ -f "$work/bin/PLENVO.DLL" ] || [ -f "$work/bin/Plenvo.dll" ] || fail "the text engine was not unpacked"
ls "$work/bin" | grep -qi '\.tmp$' && fail "a temporary file was left beside the server"
expected=$(printf '编号|名称|数量\r\nA001|办公桌|11\r\nA003|東芝笔记本|7' | iconv -f UTF-8 -t GBK | od -An -tx1)
actual=$(od -An -tx1 "$work/out/inventory.txt")
[ "$expected" = "$actual" ] || fail "inventory.txt is not the expected GBK text"

wine regsvr32 /s /u "$library" || fail "regsvr32 /u returned $?"
! wine reg query 'HKCR\Transport.DataTrans' >/dev/null 2>&1 || fail "the ProgID is left in the registry"
echo "registered, transferred and unregistered"
