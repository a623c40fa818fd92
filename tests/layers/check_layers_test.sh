#!/usr/bin/env bash
# Runs tools/check-layers.sh on a tiny tree, once per include written into
# one of its files, and checks it passes the allowed ones and names the
# others, however the include is spelt.
#
#   tests/layers/check_layers_test.sh [CHECKER]
set -uo pipefail
checker=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/check-layers.sh}
tree=$(mktemp -d) || exit 2
trap 'rm -rf "$tree"' EXIT

# FILE|EXPECT|TEXT: TEXT ("\n" for a new line) is appended to FILE of the
# tree; EXPECT is ok or the text the checker's complaint must hold.
cases=(
    'src/ui/draw.cpp|ok|#include "frame/platform/vga.h"'
    'src/ui/draw.cpp|ok|#include "draw.h"'
    'src/ui/draw.cpp|ok|#include "../ui/draw.h"'
    'src/ui/draw.cpp|ok|#include <vector>'
    'src/ui/draw.cpp|ok|#include <frame/platform/vga.h>'
    'src/ui/draw.cpp|ok|// #include "app/startup.h"'
    'web/src/host_web.cpp|ok|#include "frame/platform/vga.h"'
    'src/ui/draw.cpp|app is not below ui|#include "app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|#include "../app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|#include <app/startup.h>'
    'src/ui/draw.cpp|app is not below ui|#include <../src/app/startup.h>'
    'src/ui/draw.cpp|app is not below ui|#include "./../app/../app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|  #  include <app/startup.h> // hidden'
    'src/ui/draw.cpp|app is not below ui|%:include "app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|/* up */ #include "app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|#\\\ninclude "app/startup.h"'
    'src/ui/draw.cpp|app is not below ui|#include "@ROOT@/src/app/startup.h"'
    'src/ui/draw.cpp|no file of src/|#include "app/startupp.h"'
    'src/ui/draw.cpp|src/ does not include web/src|#include <../web/src/host_web.h>'
    'src/ui/draw.cpp|cannot be checked|#include STARTUP_HEADER'
    'src/frame/platform/vga.h|src/ does not include web/src|#include "../../../web/src/host_web.h"'
    'web/src/host_web.cpp|ui is not below web/src|#include "ui/draw.h"'
    'src/extra/new.cpp|folder extra has no layer|#include <vector>'
)

build_tree() {
    rm -rf "$tree/src" "$tree/web"
    mkdir -p "$tree/src/frame/platform" "$tree/src/ui" "$tree/src/app" "$tree/web/src"
    printf '#pragma once\n' >"$tree/src/frame/platform/vga.h"
    printf '#pragma once\n#include "frame/platform/vga.h"\n' >"$tree/src/ui/draw.h"
    printf '#include "ui/draw.h"\n' >"$tree/src/ui/draw.cpp"
    printf '#pragma once\n#include "ui/draw.h"\n' >"$tree/src/app/startup.h"
    printf '#include "app/startup.h"\n' >"$tree/src/main.cpp"
    printf '#pragma once\n' >"$tree/web/src/host_web.h"
    printf '#include "host_web.h"\n' >"$tree/web/src/host_web.cpp"
}

failures=0
build_tree
if ! out=$("$checker" "$tree" 2>&1); then
    echo "the tiny tree itself fails: $out"; failures=1
fi
for c in "${cases[@]}"; do
    file=${c%%|*}; rest=${c#*|}; expect=${rest%%|*}; text=${rest#*|}
    build_tree
    mkdir -p "$(dirname "$tree/$file")"
    printf '%b\n' "${text//@ROOT@/$tree}" >>"$tree/$file"
    status=0
    out=$("$checker" "$tree" 2>&1) || status=$?
    if [[ $expect == ok ]]; then
        [[ $status -eq 0 ]] || { echo "FAIL: $file: $text: refused: $out"; failures=$((failures + 1)); }
    elif [[ $status -ne 1 || $out != *"$file:"*"$expect"* ]]; then
        echo "FAIL: $file: $text: expected \"$expect\", got status $status: $out"
        failures=$((failures + 1))
    fi
done
if (( failures )); then echo "$failures of ${#cases[@]} cases failed"; exit 1; fi
echo "${#cases[@]} cases"
