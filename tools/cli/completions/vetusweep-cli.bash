# bash completion for vetusweep-cli: its options, their fixed values, and folders for the locations.

_vetusweep_cli_values() {
    case $1 in
    --format | -f) echo "table tsv csv null" ;;
    --stamp) echo "created modified accessed" ;;
    --date) echo "any is before after between" ;;
    --precision) echo "date datetime" ;;
    --size) echo "any more less between" ;;
    --unit) echo "B KB MB GB" ;;
    --on-error) echo "ask skip skip-all cancel" ;;
    --time-format) echo "local iso" ;;
    --type | -t) echo "all" ;;
    esac
}

_vetusweep_cli() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
    local options="--type --stamp --date --precision --from --to --older-than --newer-than --size
        --size-from --size-to --unit --exclude --format --time-format --delete --trash --yes --on-error
        --follow --one-file-system --read-ahead --help --version -t -e -f -0 -y -L -x -h -V"
    local -a replies
    local word
    # Once "--" has been typed, every word is a location.
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        if [[ $word == -- ]]; then
            mapfile -t COMPREPLY < <(compgen -d -- "$current")
            return
        fi
    done
    # bash splits "--format=csv" at the "=" into three words.
    if [[ $current == = ]]; then
        current=""
    elif [[ $previous == = && $COMP_CWORD -ge 2 ]]; then
        previous=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    case $previous in
    --from | --to | --size-from | --size-to | --older-than | --newer-than | --exclude | -e | --read-ahead)
        COMPREPLY=()
        return
        ;;
    esac
    local values
    values=$(_vetusweep_cli_values "$previous")
    if [[ -n $values ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$values" -- "$current")
        return
    fi
    if [[ $current == --*=* ]]; then
        values=$(_vetusweep_cli_values "${current%%=*}")
        mapfile -t replies < <(compgen -W "$values" -- "${current#*=}")
        COMPREPLY=("${replies[@]/#/${current%%=*}=}")
        return
    fi
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return
    fi
    mapfile -t COMPREPLY < <(compgen -d -- "$current")
}

complete -o filenames -F _vetusweep_cli vetusweep-cli
