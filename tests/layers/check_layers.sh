#!/usr/bin/env bash
# Checks the one-way rule of the source layers by the #include lines:
#   platform <- foundation <- cores (comm access image gsdml update advanced modbus converter)
#   <- widgets and the cores' ui/ folders <- shell <- main.cpp
# and that no mutable process-wide state (extern or static variables that
# are not const) is declared under src/.
# Usage: check_layers.sh SOURCE_ROOT
set -u
root="${1:-$(dirname "$0")/../..}"
cd "$root/src" || exit 2
failures=0

# Reports every quoted include of the files in $1 (a find expression's
# folder list) whose path does not start with one of the allowed prefixes.
check() {
    local what="$1" allowed="$2"
    shift 2
    local file line path prefix ok
    while IFS= read -r file; do
        while IFS= read -r line; do
            path="${line#*\"}"
            path="${path%%\"*}"
            ok=0
            for prefix in $allowed; do
                [[ "$path" == "$prefix"* ]] && ok=1
            done
            if ((!ok)); then
                echo "layer rule: $file ($what) includes \"$path\""
                failures=$((failures + 1))
            fi
        done < <(grep -E '^#include "' "$file")
    done < <(find "$@" -name '*.h' -o -name '*.cpp' | sort)
}

cores="comm access image gsdml update advanced modbus converter"
check platform "platform/" platform
check foundation "platform/ foundation/" foundation
for core in $cores; do
    [[ -d "$core" ]] || continue
    allowed="platform/ foundation/"
    for other in $cores; do allowed="$allowed $other/"; done
    check "core $core" "$allowed" $(find "$core" -path "$core/ui" -prune -o -type f -print)
    # A core never reaches a window header of any folder.
    if grep -rnE '^#include "[a-z]+/ui/|^#include "(widgets|shell)/|^#include <(QtWidgets|QWidget|QDialog)' \
        --include='*.h' --include='*.cpp' --exclude-dir=ui "$core"; then
        echo "layer rule: core $core includes a window header"
        failures=$((failures + 1))
    fi
done
check widgets "platform/ foundation/ widgets/" widgets
for core in $cores; do
    [[ -d "$core/ui" ]] || continue
    allowed="platform/ foundation/ widgets/ $core/"
    for other in $cores; do allowed="$allowed $other/"; done
    # ui folders may not include one another or the shell
    check "$core/ui" "$allowed" "$core/ui"
    if grep -rnE "^#include \"[a-z]+/ui/" "$core/ui" | grep -v "#include \"$core/ui/"; then
        echo "layer rule: $core/ui includes another subsystem's window"
        failures=$((failures + 1))
    fi
done

# Mutable process-wide state: extern variables, and static variables that
# are neither const nor constexpr (functions and casts are fine).
state=$(grep -rnP '\bextern\b|\bstatic\b(?!_)(?!\s+(const|constexpr|inline)\b)' --include='*.h' --include='*.cpp' . \
    | grep -vP '\bstatic\s+[\w:<>,\s\*&]+\s+\w+\s*\(')
if [[ -n "$state" ]]; then
    echo "process-wide mutable state:"
    echo "$state"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures layer or state rule(s) broken"
    exit 1
fi
echo "layers and state: OK"
