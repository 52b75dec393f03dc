#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in host on the sample database
# (created in the user's data folder on first run). Extra arguments go to orvek-host, e.g.
#   bash scripts/run-host.sh --database /tmp/otherdb
# Without a display, run it under a virtual X server: xvfb-run -a bash scripts/run-host.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build_dir "$root/scripts/build.sh"
exec "$build_dir/host/orvek-host" "$@"
