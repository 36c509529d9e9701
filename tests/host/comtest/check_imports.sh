#!/usr/bin/env bash
# Checks that a built library imports only libraries that Windows ships.
#   check_imports.sh LIBRARY...
set -euo pipefail

system='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|olepro32|comctl32|comdlg32|shell32|shlwapi|msvcrt|version|winspool\.drv|uxtheme|msimg32|imm32|winmm|ws2_32|rpcrt4|oleacc|urlmon|usp10)(\.dll)?$'
status=0
for library in "$@"; do
    imports=$(i686-w64-mingw32-objdump -p "$library" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | tr -d '\r')
    [ -n "$imports" ] || { echo "FAIL $library: no import table found"; status=1; continue; }
    while read -r dll; do
        if ! [[ $dll =~ $system ]]; then
            echo "FAIL $library imports $dll, which is not a system library"
            status=1
        fi
    done <<<"$imports"
    [ $status -ne 0 ] || echo "$(basename "$library") imports system libraries only:" $imports
done
exit $status
