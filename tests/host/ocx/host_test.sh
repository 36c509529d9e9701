#!/usr/bin/env bash
# Registers the control with regsvr32 from a folder of its own, drives it from a cscript script by late
# binding, and unregisters it. Runs under the Wine rig.
#   host_test.sh LIBRARY SCRIPT CARDS_FOLDER
set -euo pipefail

work=$(mktemp -d)
cp "${1:?library}" "$work/VanteronOCX.ocx"
library=$(winepath -w "$work/VanteronOCX.ocx")
trap 'wine regsvr32 /s /u "$library" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL $*" >&2
    exit 1
}

wine regsvr32 /s "$library" || fail "regsvr32 returned $?"
wine reg query 'HKCR\Vanteron.VanteronView\CLSID' >/dev/null 2>&1 || fail "the ProgID is not registered"
wine reg query 'HKCR\CLSID\{13C9C48C-94FE-4073-9772-692432785B1C}\Control' >/dev/null 2>&1 ||
    fail "the class is not registered as a control"

# cscript reports a script error with no exit code of its own: the script's last line must be OK.
output=$(wine cscript //nologo "$(winepath -w "${2:?script}")" "$(winepath -w "${3:?cards}")" 2>/dev/null |
    iconv -f GBK -t UTF-8 | tr -d '\r') || true
printf '%s\n' "$output"
[ "$(printf '%s\n' "$output" | tail -n 1)" = OK ] || fail "the script did not finish with OK"

wine regsvr32 /s /u "$library" || fail "regsvr32 /u returned $?"
! wine reg query 'HKCR\Vanteron.VanteronView' >/dev/null 2>&1 || fail "the ProgID is left in the registry"
echo "registered, driven by late binding and unregistered"
