#!/usr/bin/env bash
# Installs a build into a temporary prefix whose name holds a blank, twice (a reinstall replaces what the
# first left), and checks what the install step left: the program, the installer record, the launcher
# entry with its quoted Exec, the icons, vetusweep-cli with its manual page and completions in the
# prefix's own layout, and the install manifest naming them.
# Usage: install_test.sh CMAKE BUILD_FOLDER PRODUCT_CODE ICON_FOLDER
set -euo pipefail
cmake_command=$1 build=$2 product_code=$3 icons=$4

work=$(mktemp -d /tmp/vetusweep-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix="$work/opt dir"
data="$work/data"

fail() {
    echo "install_test: $*" >&2
    exit 1
}

for run in first second; do
    env -u DESTDIR -u VETUSWEEP_INSTALLER_RECORDS XDG_DATA_HOME="$data" \
        "$cmake_command" --install "$build" --prefix "$prefix" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the $run install failed"; }
done

[[ -f "$prefix/vetusweep" && -x "$prefix/vetusweep" ]] || fail "no executable $prefix/vetusweep"
cmp -s "$build/src/startup/VSWP.chm" "$prefix/VSWP.chm" || fail "no help file $prefix/VSWP.chm beside the program"

record="$data/vetusweep/installer/$product_code"
[[ -f "$record" ]] || fail "no installer record $record"
grep -qxF "InstallLocation=$prefix/" "$record" || fail "record without InstallLocation=$prefix/: $(cat "$record")"

launcher="$data/applications/vetusweep.desktop"
[[ -f "$launcher" ]] || fail "no launcher entry $launcher"
grep -qxF "Exec=\"$prefix/vetusweep\"" "$launcher" || fail "launcher without the quoted Exec: $(cat "$launcher")"
grep -qxF "Icon=vetusweep" "$launcher" || fail "launcher without Icon=vetusweep"

for size in 16 32 48 64 128; do
    icon="$data/icons/hicolor/${size}x${size}/apps/vetusweep.png"
    cmp -s "$icons/200-$size.png" "$icon" || fail "icon $icon missing or not 200-$size.png"
done

# A prefix other than the per-user default keeps its layout, whatever HOME is.
cli="$prefix/bin/vetusweep-cli"
page="$prefix/share/man/man1/vetusweep-cli.1"
completions=("$prefix/share/bash-completion/completions/vetusweep-cli" "$prefix/share/zsh/site-functions/_vetusweep-cli")
[[ -x "$cli" ]] || fail "no executable $cli"
"$cli" --version | grep -q '^vetusweep-cli [0-9]' || fail "$cli --version printed no version"
[[ -f "$page" && -f "${completions[0]}" && -f "${completions[1]}" ]] || fail "no manual page or completions under $prefix/share"

# The program is listed as <prefix>/./vetusweep: its destination is the prefix itself.
for file in "$prefix/vetusweep" "$prefix/VSWP.chm" "$record" "$launcher" "$data/icons/hicolor/16x16/apps/vetusweep.png" \
    "$cli" "$page" "${completions[@]}"; do
    sed 's|/\./|/|g' "$build/install_manifest.txt" | grep -qxF "$file" || fail "install_manifest.txt does not list $file"
done
