#!/usr/bin/env bash
# The bash completion of qx7240-cli offers exactly the commands and, for
# each command, exactly the options that the program's help lists, and the
# values of the operands and options that take fixed words.
# Usage: check_completion.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1
cli=$2/cli/qx7240-cli
failures=0

# Stand-ins for the helpers of the bash-completion package.
_init_completion()
{
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY+=("<files${1:+ $1}>"); }
complete() { :; }

# shellcheck source=/dev/null
source "$src/cli/completion/qx7240-cli.bash"

# The words offered for a command line whose last word is being completed.
offered()
{
    COMP_WORDS=(qx7240-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _qx7240_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

expect()
{
    local want=$1
    shift
    local got
    got=$(offered "$@")
    if [[ $got != "$want" ]]; then
        echo "qx7240-cli $*<TAB>: expected '$want', got '$got'"
        failures=$((failures + 1))
    fi
}

# The commands: the first word of each line after "Commands:" in --help.
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | grep -oP '^  \K[a-z-]+' | sort | paste -sd' ')
[[ -n $commands ]] || { echo "no commands found in --help"; exit 1; }
expect "$commands" ""
expect "--help --version" "--"

for command in $commands; do
    options=$("$cli" "$command" --help | sed -n '/^Options:/,/^$/p' | grep -oP -- '--[a-z-]+' | sort -u | paste -sd' ')
    expect "$options" "$command" "--"
done

expect "csv json text" map p --format ""
expect "read write" export-csv p ""
expect "<files csv>" import-csv p read ""
expect "- <files xml>" gsdml p ""
expect "<files -d>" check ""
expect "<files -d>" diff a ""
expect "<files -d>" probe ""
expect "<files>" probe p --serial ""
expect "" probe p --serial /dev/ttyS0 --read ""
expect "<files -d>" probe --serial /dev/ttyS0 --read 1 ""

if ((failures)); then
    exit 1
fi
echo "completion matches --help"
