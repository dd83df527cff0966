#!/usr/bin/env bash
# Installs what is missing, builds Vetusweep (Release) and runs it with the arguments given.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build/release" -j2 --target vetusweep-cli -- --quiet >&2
exec "$here/build/release/tools/cli/vetusweep-cli" "$@"
