#!/usr/bin/env bash
# Removes Vetusweep for the user running it: every file the install step and the program wrote, found
# through the same XDG folders, and the folders of Vetusweep's own that this leaves empty. Shared
# folders such as ~/.local/bin are never removed, only Vetusweep's files in them. Says what it removes;
# running it again finds nothing more to remove and succeeds.
set -euo pipefail

if [[ -z ${HOME:-} ]]; then
    echo "uninstall.sh: HOME is not set" >&2
    exit 1
fi
# The XDG rules ignore a relative path.
data=$HOME/.local/share
[[ ${XDG_DATA_HOME:-} == /* ]] && data=$XDG_DATA_HOME
config=$HOME/.config
[[ ${XDG_CONFIG_HOME:-} == /* ]] && config=$XDG_CONFIG_HOME
records=$data/vetusweep/installer
removed=0

remove_file() {
    if [[ -e $1 || -L $1 ]]; then
        rm -f -- "$1"
        echo "Removed $1"
        removed=$((removed + 1))
    fi
}

# Only an empty folder goes: anything the user put there stays.
remove_empty_folder() {
    if [[ -d $1 && ! -L $1 ]] && rmdir -- "$1" 2>/dev/null; then
        echo "Removed $1/"
        removed=$((removed + 1))
    fi
}

# What an install into a folder of its own holds: the program and its help file, the settings the
# program wrote beside them, and, for an install with a prefix, vetusweep-cli in the prefix's layout. The
# prefix's bin/ and share/ may be shared, so only the folder itself goes, when it is left empty.
remove_installation_folder() {
    local folder=${1%/}
    local file
    for file in vetusweep VSWP.chm settings.dat bin/vetusweep-cli share/man/man1/vetusweep-cli.1 \
        share/bash-completion/completions/vetusweep-cli share/zsh/site-functions/_vetusweep-cli; do
        remove_file "$folder/$file"
    done
    remove_empty_folder "$folder"
    if [[ -d $folder ]]; then
        echo "Kept $folder/: it holds other files"
    fi
}

# The installation folders the installer records name, else the default one.
folders=()
if [[ -d $records ]]; then
    for record in "$records"/*; do
        [[ -f $record ]] || continue
        location=$(sed -n 's/^InstallLocation=//p' "$record" | head -n 1)
        [[ -n $location ]] && folders+=("$location")
    done
fi
[[ ${#folders[@]} -gt 0 ]] || folders=("$HOME/.local/opt/vetusweep")
for folder in "${folders[@]}"; do
    remove_installation_folder "$folder"
done

remove_file "$HOME/.local/bin/vetusweep-cli"
remove_file "$data/man/man1/vetusweep-cli.1"
remove_file "$data/bash-completion/completions/vetusweep-cli"
remove_file "$data/zsh/site-functions/_vetusweep-cli"
remove_file "$data/applications/vetusweep.desktop"
for size in 16 32 48 64 128; do
    remove_file "$data/icons/hicolor/${size}x${size}/apps/vetusweep.png"
done
remove_file "$config/autostart/Vetusweep.desktop"
if [[ -d $records ]]; then
    for record in "$records"/*; do
        [[ -f $record ]] && remove_file "$record"
    done
fi
remove_empty_folder "$records"
remove_empty_folder "$data/vetusweep"

if [[ $removed -eq 0 ]]; then
    echo "Vetusweep is not installed here: nothing to remove"
else
    echo "Vetusweep is removed"
fi
