#!/usr/bin/env bash
# Writes every scenario's references anew from a build: the snapshots and
# files each script of tests/scenarios/ leaves, into
# tests/scenarios/expected/NAME/, which `make test` compares byte for byte.
# Use it when a change of the pictures or files is meant, and look at
# `git status` and `git diff --stat tests/scenarios/expected` before
# committing what changed.
#
#   tools/accept-scenarios.sh [BUILD_DIR]   (default build/test; `make accept`)
#
# The program is built first. The references of scripts that no longer
# exist go (git keeps the old ones); a script that fails its own checks is named and gets none. The
# runs on the jitter clock are then compared with the new references.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/test}
[[ -f $build/CTestTestfile.cmake ]] || { echo "no configured build in $build (make build-test)" >&2; exit 2; }
jobs=${JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" --target shortway

expected=$here/tests/scenarios/expected
rm -rf "$expected"
mkdir -p "$expected"

status=0
(cd "$build" && ACCEPT_SCENARIO_RESULTS=1 ctest -R '^scenario\.' -j "$jobs" --timeout 120 --output-on-failure) || status=$?
if (( status )); then
    echo "some scenarios failed their own checks and have no references now" >&2
fi
(cd "$build" && ctest -R '^scenario_jitter\.' -j "$jobs" --timeout 120 --output-on-failure) || {
    echo "the jitter-clock runs differ from the new references" >&2
    status=1
}
find "$expected" -type f -printf '%s\n' | awk -v dir="$expected" '{ n++; bytes += $1 } END { printf "references: %d files, %d bytes, in %s\n", n, bytes, dir }'
exit $status
