#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With CI=true it also builds
# and runs the tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

BUILD_DIR=$root/build "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"

if [ "${CI:-}" = "true" ] || [ "${SANITIZE:-}" = "1" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  BUILD_DIR=$root/build-sanitize BUILD_TYPE=Debug "$root/scripts/build.sh" -DORVEK_SANITIZE=ON
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$(nproc)"
fi
