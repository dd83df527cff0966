#!/usr/bin/env bash
# Installs a build for a user of a temporary home folder, as ./run.sh does, once with the default XDG
# folders and once with XDG_DATA_HOME and XDG_CONFIG_HOME elsewhere; checks that vetusweep-cli runs from
# ~/.local/bin, that its manual page and completions are where man, bash and zsh look, and that the
# manifest names them; starts the installed program so that it writes its settings; then runs
# scripts/uninstall.sh twice and checks that the home folder holds what it held before, less only empty
# folders the install made as parents of its files.
# Usage: user_install_test.sh CMAKE BUILD_FOLDER SOURCE_FOLDER VERSION
set -euo pipefail
cmake_command=$1 build=$2 source=$3 version=$4

work=$(mktemp -d /tmp/vetusweep-user-install-XXXXXX)
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "user_install_test: $*" >&2
    exit 1
}

# Every entry under the home folder: "f" for files and links, "d" for folders.
listing() {
    find "$1" -mindepth 1 \( -type d -printf 'd %P\n' -o -printf 'f %P\n' \) | sort
}

# Starts the installed program without a display, waits for its single-instance socket, and ends it as
# logging out does: it then writes settings.dat.
run_program() {
    local folder=$1 runtime=$2
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$folder/vetusweep" >"$work/program.log" 2>&1 &
    program_pid=$!
    for _ in $(seq 200); do
        [[ -S "$runtime/Vetusweep" ]] && break
        sleep 0.1
    done
    [[ -S "$runtime/Vetusweep" ]] || fail "the installed program did not start: $(cat "$work/program.log")"
    kill -TERM "$program_pid"
    wait "$program_pid" || fail "the installed program ended with $? on SIGTERM: $(cat "$work/program.log")"
    program_pid=""
    [[ -f "$folder/settings.dat" ]] || fail "the program wrote no $folder/settings.dat"
}

check_user_install() {
    local home=$1 data=$2 config=$3
    local folder="$home/.local/opt/vetusweep" cli="$home/.local/bin/vetusweep-cli"
    local page="$data/man/man1/vetusweep-cli.1"
    local bash_completion="$data/bash-completion/completions/vetusweep-cli"
    local zsh_completion="$data/zsh/site-functions/_vetusweep-cli"
    local runtime="$work/runtime"
    [[ -d $runtime ]] || mkdir -m 700 "$runtime"

    # Files of others in the folders the install shares, which must outlive the uninstall.
    mkdir -p "$home/.local/bin" "$data/applications" "$config/autostart" "$data/man/man1"
    printf '#!/bin/sh\n' >"$home/.local/bin/other-tool"
    printf '[Desktop Entry]\nName=Other\n' >"$data/applications/other.desktop"
    printf '[Desktop Entry]\nName=Other\n' >"$config/autostart/Other.desktop"
    printf '.TH OTHER 1\n' >"$data/man/man1/other.1"
    listing "$home" >"$work/before"

    "$cmake_command" --install "$build" --prefix "$folder" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the install into $home failed"; }

    [[ -x "$folder/vetusweep" ]] || fail "no program $folder/vetusweep"
    [[ ! -e "$folder/bin" ]] || fail "vetusweep-cli went into the prefix's layout, not ~/.local/bin"
    [[ "$(PATH="$home/.local/bin:/usr/bin:/bin" vetusweep-cli --version)" == "vetusweep-cli $version" ]] ||
        fail "vetusweep-cli --version from ~/.local/bin did not print 'vetusweep-cli $version'"
    cmp -s "$source/tools/cli/vetusweep-cli.1" "$page" || fail "no manual page $page"
    if command -v man >/dev/null; then
        man -l "$page" 2>&1 | grep -q "older-than" || fail "man -l $page shows no --older-than"
        # man-db looks in ~/.local/share/man because ~/.local/bin is in PATH.
        if [[ $data == "$home/.local/share" ]]; then
            [[ "$(env -u MANPATH PATH="$home/.local/bin:/usr/bin:/bin" man -w vetusweep-cli)" == "$page" ]] ||
                fail "man -w vetusweep-cli does not find $page"
        fi
    fi
    cmp -s "$source/tools/cli/completions/vetusweep-cli.bash" "$bash_completion" ||
        fail "no bash completion $bash_completion"
    [[ "$(bash -c 'source "$1"; complete -p vetusweep-cli' - "$bash_completion")" == *_vetusweep_cli* ]] ||
        fail "$bash_completion sets no completion for vetusweep-cli"
    cmp -s "$source/tools/cli/completions/_vetusweep-cli" "$zsh_completion" ||
        fail "no zsh completion $zsh_completion"
    for file in "$cli" "$page" "$bash_completion" "$zsh_completion" "$data/applications/vetusweep.desktop"; do
        sed 's|/\./|/|g' "$build/install_manifest.txt" | grep -qxF "$file" ||
            fail "install_manifest.txt does not list $file"
    done

    run_program "$folder" "$runtime"
    # What the settings page's "Start at login" writes.
    printf '[Desktop Entry]\nType=Application\nName=Vetusweep\nExec="%s"\n' "$folder/vetusweep" \
        >"$config/autostart/Vetusweep.desktop"

    "$source/scripts/uninstall.sh" >"$work/uninstall" 2>&1 || { cat "$work/uninstall" >&2; fail "uninstall.sh failed"; }
    for file in "$folder/settings.dat" "$cli" "$page" "$config/autostart/Vetusweep.desktop"; do
        grep -qxF "Removed $file" "$work/uninstall" || fail "uninstall.sh did not say it removed $file"
    done
    "$source/scripts/uninstall.sh" >"$work/again" 2>&1 || { cat "$work/again" >&2; fail "a second uninstall.sh failed"; }
    grep -q "nothing to remove" "$work/again" || fail "a second uninstall.sh removed more: $(cat "$work/again")"

    listing "$home" >"$work/after"
    comm -13 <(grep '^f' "$work/before") <(grep '^f' "$work/after") >"$work/left"
    [[ ! -s "$work/left" ]] || fail "left after uninstall.sh: $(cat "$work/left")"
    comm -23 "$work/before" "$work/after" >"$work/lost"
    [[ ! -s "$work/lost" ]] || fail "uninstall.sh removed what it did not install: $(cat "$work/lost")"
    [[ ! -e "$folder" && ! -e "$data/vetusweep" ]] || fail "the installation folder or $data/vetusweep is left"
    # The rest that is new can only be empty parents the install made, such as ~/.local/share/icons.
    comm -13 "$work/before" "$work/after" | while read -r _ entry; do
        [[ -z "$(find "$home/$entry" -mindepth 1 -not -type d)" ]] || fail "left after uninstall.sh: $entry"
    done
}

unset DESTDIR VETUSWEEP_INSTALLER_RECORDS
home="$work/home one"
mkdir -p "$home"
HOME=$home XDG_DATA_HOME="" XDG_CONFIG_HOME="" check_user_install "$home" "$home/.local/share" "$home/.config"

home="$work/home two"
mkdir -p "$home"
HOME=$home XDG_DATA_HOME="$home/xdg data" XDG_CONFIG_HOME="$home/xdg config" \
    check_user_install "$home" "$home/xdg data" "$home/xdg config"
