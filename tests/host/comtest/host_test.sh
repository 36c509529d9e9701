#!/usr/bin/env bash
# Registers the test library with regsvr32, drives it from a cscript script, unregisters it, and checks
# that HKEY_CLASSES_ROOT is afterwards exactly what it was before. Runs under the Wine rig.
#   host_test.sh LIBRARY SCRIPT
set -euo pipefail

library=$(winepath -w "${1:?library}")
script=$(winepath -w "${2:?script}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL $*" >&2
    exit 1
}
classes_root() { # the whole of HKEY_CLASSES_ROOT as text
    wine regedit /E "$(winepath -w "$1")" HKEY_CLASSES_ROOT >/dev/null 2>&1 || fail "regedit cannot export"
}
key_exists() { wine reg query "$1" >/dev/null 2>&1; }

clsid='{0DBE9D7B-1944-469D-9B5B-E5E8DB59641A}'
control='{5ACB24C6-1286-4378-9D56-20632874E4A8}'
libid='{09879858-74DA-4987-9A7D-81A5D425AB93}'
iid='{5C89EE63-6DE2-4773-A3B5-B78415EB0401}'
traces=("$clsid" "$control" "$libid" "$iid" ComTest.Echo ComTest.EchoControl)

wine regsvr32 /s /u "$library" >/dev/null 2>&1 || true # a clean start after an aborted run
# The script host registers its own type library when it first runs in a new prefix; let it do so
# before the registry is taken as it was.
echo 'WScript.Quit(0);' >"$work/warm.js"
wine cscript //nologo "$(winepath -w "$work/warm.js")" >/dev/null 2>&1 || true
classes_root "$work/before.reg"

wine regsvr32 /s "$library" || fail "regsvr32 returned $?"
for key in "HKCR\\CLSID\\$clsid\\InprocServer32" "HKCR\\CLSID\\$control\\Control" \
    "HKCR\\CLSID\\$control\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}" \
    "HKCR\\ComTest.Echo\\CurVer" "HKCR\\ComTest.Echo.1\\CLSID" "HKCR\\TypeLib\\$libid\\1.0\\0\\win32" \
    "HKCR\\Interface\\$iid"; do
    key_exists "$key" || fail "not registered: $key"
done

# cscript reports a script error with no exit code of its own: the script's last line must be OK.
output=$(wine cscript //nologo "$script" 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r') || true
printf '%s\n' "$output"
[ "$(printf '%s\n' "$output" | tail -n 1)" = OK ] || fail "the script did not finish with OK"

wine regsvr32 /s /u "$library" || fail "regsvr32 /u returned $?"
wine regsvr32 /s /u "$library" || fail "a second regsvr32 /u returned $?"
classes_root "$work/after.reg"
for trace in "${traces[@]}"; do
    ! iconv -f UTF-16LE -t UTF-8 "$work/after.reg" | grep -qiF "$trace" || fail "left in the registry: $trace"
done
cmp -s "$work/before.reg" "$work/after.reg" || {
    diff <(iconv -f UTF-16LE -t UTF-8 "$work/before.reg") <(iconv -f UTF-16LE -t UTF-8 "$work/after.reg") | head -20
    fail "HKEY_CLASSES_ROOT differs from before the registration"
}
echo "registered, called and unregistered without a trace"
