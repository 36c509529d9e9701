#!/usr/bin/env bash
# Checks the four shipped libraries from outside: each imports only libraries that Windows ships,
# exports exactly the names that its hosts call, and carries a version resource.
#   check_libraries.sh FOLDER_OF_THE_LIBRARIES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
status=0

com="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer"
engine="Append ConfigCheckSucceed ConfigFina ConfigFirst ConfigInit ConfigIsBOF ConfigIsEOF ConfigLast ConfigNext
ConfigPort ConfigPrevious ConfigUpdate DataCount EngineDiscription EngineFina EngineGetName EngineGetOptions
EngineGetType EngineInit EngineSetEvent EngineSetOptions FieldFindbyName FieldGetCount FieldGetName FieldGetProc
FieldGetType FieldIsEmpty FieldSetCount FieldSetName FieldSetType IsEof MoveFirst MoveNext Post"
declare -A wanted=(
    [VanteronOCX.ocx]="$com"
    [QORTransport.dll]="$com GetDataTrans"
    [Plenvo.dll]="$engine EngineEstablished"
    [CePlenvo.dll]="$engine"
)

sorted() { tr ' \n' '\n\n' | sed '/^$/d' | LC_ALL=C sort; }

for name in VanteronOCX.ocx QORTransport.dll Plenvo.dll CePlenvo.dll; do
    library=$bin/$name
    [ -f "$library" ] || { echo "FAIL $name was not built"; status=1; continue; }
    bash "$here/../comtest/check_imports.sh" "$library" || status=1

    # The export table lists "[ordinal] name" lines between its header and the next section.
    exports=$(i686-w64-mingw32-objdump -p "$library" |
        sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[\s*[0-9]*\] //p' | sorted)
    expected=$(sorted <<<"${wanted[$name]}")
    if [ "$exports" != "$expected" ]; then
        echo "FAIL $name exports other names than its hosts call:"
        diff <(echo "$expected") <(echo "$exports") | sed -n 's/^</  missing:/p; s/^>/  extra:/p'
        status=1
    else
        echo "$name exports $(wc -l <<<"$exports") names, exactly those its hosts call"
    fi

    # grep reads to the end (no -q): quitting at the first match would stop strings with SIGPIPE, which
    # pipefail takes for a failure.
    if ! strings -el "$library" | grep '^FileDescription$' >/dev/null; then
        echo "FAIL $name has no version resource"
        status=1
    fi
done
exit $status
