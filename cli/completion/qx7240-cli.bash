# bash completion for qx7240-cli
# Commands first, then each command's options, lists and files or folders.

_qx7240_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="compile gsdml check dump diff export-csv import-csv map probe"

    # The command is the first word after the program that is not an option.
    local i command="" operand=0
    for ((i = 1; i < cword; i++)); do
        if [[ -z $command ]]; then
            [[ ${words[i]} != -* ]] && command=${words[i]}
        elif [[ ${words[i]} != -* && ! ${words[i - 1]} =~ ^--(format|serial|read|write|values)$ ]]; then
            ((operand++))
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    if [[ $prev == --format ]]; then
        COMPREPLY=($(compgen -W "text csv json" -- "$cur"))
        return
    fi

    case $prev in
        --serial)
            # a serial port: a device file, or a pseudo-terminal typed by hand
            _filedir
            return
            ;;
        --read | --write | --values)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options="--json --help"
        case $command in
            check) options+=" --strict" ;;
            import-csv) options+=" --append" ;;
            map) options+=" --format --strict" ;;
            probe) options+=" --serial --read --write --values --yes" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        compile | check | map | dump | diff | probe)
            _filedir -d
            ;;
        gsdml)
            if ((operand == 0)); then
                _filedir -d
            else
                _filedir xml
                [[ -z $cur ]] && COMPREPLY+=(-)
            fi
            ;;
        export-csv | import-csv)
            case $operand in
                0) _filedir -d ;;
                1) COMPREPLY=($(compgen -W "read write" -- "$cur")) ;;
                *) _filedir csv ;;
            esac
            ;;
    esac
} &&
    complete -F _qx7240_cli qx7240-cli

# ex: filetype=sh
