#!/usr/bin/env bash
# Installs what the program needs and this machine lacks, builds Vetusweep (Release), installs it and
# runs it. With arguments it runs the command-line front end vetusweep-cli with them instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
install_folder="$HOME/.local/opt/vetusweep"

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
if [[ $# -gt 0 ]]; then
    cmake --build "$here/build/release" -j2 --target vetusweep-cli -- --quiet >&2
    exec "$here/build/release/tools/cli/vetusweep-cli" "$@"
fi
cmake --build "$here/build/release" -j2 --target vetusweep vetusweep-register vetusweep-cli -- --quiet >&2
# The prefix is given so that a build folder configured before the per-user default installs there too.
cmake --install "$here/build/release" --prefix "$install_folder" >/dev/null
exec "$install_folder/vetusweep"
