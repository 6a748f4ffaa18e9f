# bash completion for tarvex: the options, the command names (asked of the program itself,
# once a shell) and the startup, script and item files by their extensions.

_tarvex_files() {
    local ext
    for ext in tvinf tvsc tvvl tvmat LOG INI; do
        compgen -f -X "!*.$ext" -- "$1"
    done
    compgen -d -S / -- "$1"
}

_tarvex() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local i first=0
    COMPREPLY=()
    case $prev in
        -e | -p | --digits) return ;;  # an expression, a number of decimals or digits
        --init) mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
    esac
    # The options come first; "first" is the position of the first other word.
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -q | --quiet) ;;
            -e | -p | --digits) ((i++)) ;;
            *) first=$i; break ;;
        esac
    done
    if [[ -z ${_tarvex_command_names+set} ]]; then
        _tarvex_command_names=$("${COMP_WORDS[0]}" --commands 2>/dev/null)
    fi
    if ((first == 0)); then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "-q --quiet -e -p --digits --init --commands -h --help
                -V --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "$_tarvex_command_names" -- "$cur"
                                     _tarvex_files "$cur")
        fi
    elif ((COMP_CWORD == first + 1)) && [[ -e ${COMP_WORDS[first]} ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_tarvex_command_names" -- "$cur")
    else
        mapfile -t COMPREPLY < <(_tarvex_files "$cur")
    fi
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
    return 0
}
complete -F _tarvex tarvex
